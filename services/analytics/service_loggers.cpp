/*
 * Implements two analytics back-ends: one writes events to the log, the other turns them into
 * named parameters for the telemetry service. In the second, an event is built in the shared
 * _parameters list: the Subscribe method clears it, AddFromExtra fills it, and Send passes it on
 * without emptying it. Ad impressions also feed a stored counter and stored revenue sums, which
 * carry on from one run to the next.
 */
#include "services/analytics/service_loggers.h"

#include <cctype>
#include <climits>

#include "engine/base/log.h"
#include "engine/storage/store.h"
#include "platform/platform.h"

namespace Brisol::Analytics::Runtime {

void DefaultService::GetInstallId(Identified done) {
  done(ExtraParam{"device_id", Platform::Get().device->UniqueId()});
}

void DefaultService::SubscribeAds(const AdsParam& ad, const ExtraParams&) {
  Log::Info(
      "Brisol Log Ads: ActionType:{} - AdsType:{} - AdsSDK:{} - Platform:{} - Value:{} - Placement:{} - "
      "Duration:{}",
      NameOf(ad.ActionType), NameOf(ad.AdsType), ad.AdsSDK, ad.Platform, ad.ValueInUSD, ad.Placement,
      ad.Duration);
}

void DefaultService::SubscribeCustom(const CustomParam& customParam) {
  Json body = Json::Object();
  for (const ExtraParam& extra : customParam.Body) {
    std::visit(
        [&](const auto& value) {
          // Tested at compile time, because the visitor must build for every alternative,
          // monostate included. One that does not convert to Json is left out of the logged body.
          if constexpr (std::is_convertible_v<decltype(value), Json>) body.Set(extra.ParamName, value);
        },
        extra.value);
  }
  Log::Info("Brisol Log First: EventName:{} - Body:{}", customParam.EventName, body.Dump());
}

void DefaultService::SubscribeUserProperties(const std::string& name, const std::string& value) {
  Log::Info("Brisol Set User Properties: {} - {}", name, value);
}

void DefaultService::SetUserId(const std::string& userId) { Log::Info("Brisol User Id: {}", userId); }

}  // namespace Brisol::Analytics::Runtime

namespace Brisol::Extensions::Telemetry {

using namespace Analytics::Runtime;

namespace {

Platform::Telemetry& Service() { return *Platform::Get().telemetry; }

std::string Lower(std::string_view text) {
  std::string lower;
  // Read as unsigned char because std::tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  for (const unsigned char letter : text) lower += static_cast<char>(std::tolower(letter));
  return lower;
}

// Gives each threshold its own stored sum, for example "TelemetryAdsThreshold_3". A different
// format would lose the sums already saved.
std::string ThresholdKey(int threshold) { return fmt::format("TelemetryAdsThreshold_{}", threshold); }

}  // namespace

void TelemetryService::Initialize(Started done) {
  // The answer may come later, so the callback is tied to this object's life. OnInitialized fires
  // ahead of done, and on failure it does not fire at all: done gets the error text instead.
  Service().CheckDependencies(WhileAlive(*this, [this, done](bool available) {
    if (!available) return done("Could not resolve all the dependencies of the analytics service");
    OnInitialized();
    done(std::nullopt);
  }));
}

void TelemetryService::GetInstallId(Identified done) {
  Service().GetInstallationId([done](const std::string& id) {
    // An empty id is passed on as no id, so the caller does not take it for a real one.
    done(id.empty() ? std::nullopt : std::optional(ExtraParam{"installation_id", id}));
  });
}

void TelemetryService::SubscribeAds(const AdsParam& ad, const ExtraParams& extraParams) {
  // The list still holds the previous event's parameters, since Send does not empty it.
  _parameters.clear();
  const ExtraParam source{"source", ad.AdsSDK};
  const ExtraParam platform{"platform", ad.Platform};
  // Each case adds the parameters special to its action. LogAdAction then adds the placement, the
  // ad type and the caller's extras, which all actions but the impression share.
  switch (ad.ActionType) {
    case AdsActionType::ButtonClicked:
      AddFromExtra({{"status", std::string(NameOf(ad.Status))}});
      return LogAdAction("brisol_ad_button_clicked", ad, extraParams);
    case AdsActionType::Completed:
      AddFromExtra({source, platform, {"value", ad.ValueInUSD}, {"duration", ad.Duration}});
      // Pushed directly because AddFromExtra would turn the currency code into "usd".
      _parameters.push_back({"currency", "USD"});
      return LogAdAction("brisol_ad_hidden", ad, extraParams);
    case AdsActionType::ShowStart:
      AddFromExtra({source, platform});
      return LogAdAction("brisol_ad_displayed", ad, extraParams);
    case AdsActionType::RewardReceived:
      AddFromExtra({source, platform});
      return LogAdAction("brisol_ad_reward_received", ad, extraParams);
    case AdsActionType::AdImpression:
      return LogAdImpression(ad, extraParams);
    default:
      throw std::out_of_range("ActionType");
  }
}

void TelemetryService::LogAdAction(std::string_view event, const AdsParam& ad,
                                   const ExtraParams& extraParams) {
  AddFromExtra({{"location", ad.Placement}, {"type", std::string(NameOf(ad.AdsType))}});
  AddFromExtra(extraParams);
  Send(event);
}

// Relies on SubscribeAds having cleared the list. The three plain events go out first, with this
// impression's own revenue, because the threshold loop below overwrites "value".
void TelemetryService::LogAdImpression(const AdsParam& ad, const ExtraParams& extraParams) {
  AddFromExtra({{"location", ad.Placement},
                {"type", std::string(NameOf(ad.AdsType))},
                {"value", ad.ValueInUSD},
                {"source", ad.AdsSDK},
                {"platform", ad.Platform}});
  _parameters.push_back({"currency", "USD"});
  AddFromExtra(extraParams);
  Send("ad_impression");
  Send("ad_impression_retarget");
  Send("ad_impression_" + ad.Platform);
  // Banners stop here: they neither advance the counter nor add to the sums.
  if (ad.AdsType == AdsType::Banner) return;

  // Clamping before adding 1 keeps the sum from overflowing at INT_MAX, and a negative stored
  // count starts again at 1.
  const int count = std::clamp(TelemetryAdsPref::AdsThresholdCount(), 0, INT_MAX - 1) + 1;
  TelemetryAdsPref::SetAdsThresholdCount(count);
  // One counter serves all the thresholds. With 0.01 dollars an impression, the third one sends
  // 0.03 for threshold 3 and clears that sum, while the sums for 5 and 10 stay at 0.03. The tenth
  // impression reaches both 5 and 10.
  for (const int threshold : TelemetryAdsPref::Thresholds) {
    const double sum = TelemetryAdsPref::GetRevenueInThreshold(threshold) + ad.ValueInUSD;
    const bool reached = count % threshold == 0;
    // The sum already includes this impression. It is cleared when the threshold is reached, so
    // the next group starts from zero.
    TelemetryAdsPref::SetRevenueInThreshold(threshold, reached ? 0 : sum);
    if (!reached) continue;
    // Finds the first "value", which is the one added at the top of this method. The caller's
    // extras come after it, so an extra with the same name is left alone. Dereferencing the result
    // without a check depends on that entry being there.
    std::ranges::find(_parameters, "value", &Platform::EventParameter::name)->value = sum;
    Send(fmt::format("ad_impression_threshold_{}", threshold));
  }
}

void TelemetryService::SubscribeCustom(const CustomParam& customParam) {
  _parameters.clear();
  AddFromExtra(customParam.Body);
  Send(Lower(customParam.EventName));
}

void TelemetryService::SubscribeUserProperties(const std::string& name, const std::string& value) {
  Service().SetUserProperty(Lower(name), Lower(value));
}

void TelemetryService::SetUserId(const std::string& userId) { Service().SetUserId(userId); }

// Appends to the list without looking for duplicates. A parameter with no value matches none of
// the three types and is skipped. Texts are lowered as well as names, so RewardedVideo is sent as
// "rewardedvideo", while numbers keep their type.
void TelemetryService::AddFromExtra(const ExtraParams& extraParams) {
  for (const ExtraParam& extra : extraParams) {
    const std::string name = Lower(extra.ParamName);
    if (extra.ParamType() == ExtraParamType::String)
      _parameters.push_back({name, Lower(extra.StringValue())});
    if (extra.ParamType() == ExtraParamType::Number) _parameters.push_back({name, extra.LongValue()});
    if (extra.ParamType() == ExtraParamType::Double) _parameters.push_back({name, extra.DoubleValue()});
  }
}

void TelemetryService::Send(std::string_view event) const { Service().LogEvent(event, _parameters); }

int TelemetryAdsPref::AdsThresholdCount() { return Store::GetInt("TelemetryAdsThresholdCount"); }
void TelemetryAdsPref::SetAdsThresholdCount(int count) { Store::SetInt("TelemetryAdsThresholdCount", count); }
// Sums are stored as float, though LogAdImpression adds them up in double, so a sum is rounded
// each time it is saved.
float TelemetryAdsPref::GetRevenueInThreshold(int threshold) {
  return Store::GetFloat(ThresholdKey(threshold));
}
void TelemetryAdsPref::SetRevenueInThreshold(int threshold, float revenue) {
  Store::SetFloat(ThresholdKey(threshold), revenue);
}

}  // namespace Brisol::Extensions::Telemetry
