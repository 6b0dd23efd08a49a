/*
 * Reports what paid ad impressions earn to three receivers: the attribution service gets each one
 * passed to SendEvent, telemetry gets a running total per ad format once it is large or old
 * enough, and the collection endpoint gets a form. The totals and their start moments live in
 * Store, the two identifiers in per-run state that Init fills. The three routes do not call each
 * other, so the caller decides which an impression takes.
 */
#include "services/analytics/analytics_revenue_ads.h"

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/storage/store.h"
#include "platform/platform.h"
#include "services/remote_config.h"

namespace AnalyticsRevenueAds {

namespace {

constexpr double kSecondsADay = 86400;
constexpr const char* kCollectionPath = "/api/telemetry_analystic";

struct Identifiers {
  std::string AttributionID;
  std::string TelemetryID;
};

// Days count from the start of the day, not from the moment itself: with 1 day, a start at 18:00
// is over at midnight, six hours later. Text that cannot be parsed counts as over, so that
// SendEventThreshold sends and writes a readable start.
bool IsWindowOver(const std::string& start) {
  if (start.empty()) return false;
  const std::optional<Clock::Moment> moment = Clock::Parse(start);
  const int days = BrisolRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1);
  return !moment || Clock::SecondsSince(Clock::StartOfDay(*moment)) >= days * kSecondsADay;
}

}  // namespace

void SendEvent(const ImpressionData& data) { SendEventRevenueAF(data); }

void SendEventRevenueAF(const ImpressionData& data) {
  Platform::TextPairs parameters{{"country", data.CountryCode}, {"ad_unit", data.AdUnitIdentifier}};
  // An empty format is left out; the other parameters go even when empty.
  if (!data.AdFormat.empty()) parameters.emplace_back("ad_type", data.AdFormat);
  parameters.emplace_back("placement", data.Placement);
  Platform::Get().attribution->LogAdRevenue(
      {.network = data.NetworkName, .revenue = data.Revenue, .parameters = parameters});
}

void SendRevAOA(float rev) {
  Platform::Get().attribution->LogAdRevenue(
      {.network = "appopenads", .source = Platform::RevenueSource::SecondNetwork, .revenue = rev});
}

void Init() {
  PerRun<Identifiers>().AttributionID = Platform::Get().attribution->InstallId();
  // This identifier arrives by callback, so a server report sent before it carries an empty
  // telemetry_id.
  GetAnalyticsInstanceId([](const std::string& id) { PerRun<Identifiers>().TelemetryID = id; });
}

void GetAnalyticsInstanceId(std::function<void(const std::string& id)> done) {
  Platform::Get().telemetry->GetInstallationId(std::move(done));
}

void SendEventThreshold(const ImpressionData& data, AdFormat type) {
  const std::string totalKey = fmt::format("revenueAd{}", NameOf(type));
  const std::string startKey = fmt::format("time_login_check_rev{}", NameOf(type));
  const std::string now = Clock::Format(Clock::Now());
  // Includes this impression. With the default limit of 1, a stored 0.75 and 0.20 more give 0.95,
  // which is only saved; another 0.10 gives 1.05, which is sent whole.
  const double total = Store::GetFloat(totalKey) + data.Revenue;
  // A missing start reads as now, so with a window of a day or more only the amount can then
  // trigger the event.
  if (!IsWindowOver(Store::GetString(startKey, now)) &&
      total < BrisolRemoteConfig::GetFloatConfig("min_value_revenue", 1)) {
    return Store::SetFloat(totalKey, total);
  }

  // The value covers the impressions added up since the last send, while source, unit, placement
  // and country are those of the latest one.
  Platform::Get().telemetry->LogEvent("ad_impression_threshold", {{"ad_platform", "mediation"},
                                                                  {"ad_source", data.NetworkName},
                                                                  {"ad_unit_name", data.AdUnitIdentifier},
                                                                  {"currency", "USD"},
                                                                  {"value", total},
                                                                  {"placement", data.Placement},
                                                                  {"country_code", data.CountryCode},
                                                                  {"ad_format", data.AdFormat}});
  // The whole total has been sent, so the next one starts from 0 and not from the excess over the
  // limit.
  Store::SetFloat(totalKey, 0);
  Store::SetString(startKey, now);
}

void SendEventServer(const ImpressionData& data, AdFormat) {
  const Platform::Settings& settings = Platform::Get().settings;
  // An empty endpoint switches this report off.
  if (settings.collectionEndpoint.empty()) return;
  const Platform::Web::Form form{{"platform", "0"},
                                 {"packagename", settings.packageId},
                                 {"ad_platform", "mediation"},
                                 {"ad_source", data.NetworkName},
                                 {"ad_unit_name", data.AdUnitIdentifier},
                                 {"ad_format", data.AdFormat},
                                 {"currency", "USD"},
                                 {"value", fmt::format("{}", data.Revenue)},
                                 {"attribution_id", PerRun<Identifiers>().AttributionID},
                                 {"telemetry_id", PerRun<Identifiers>().TelemetryID}};
  Platform::Get().web->PostForm(
      settings.collectionEndpoint + kCollectionPath, form, [](const auto& response) {
        if (response.Ok()) return Log::Info("SendAnalystic Done");
        Log::Info("SendAnalystic ex{}", response.error);
        Log::Problem(fmt::format("The collection endpoint: {}; the report is dropped", response.error));
      });
}

}  // namespace AnalyticsRevenueAds
