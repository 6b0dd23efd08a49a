/*
 * Starts the analytics back-ends and passes user properties and events on to them. Initialize
 * starts the attribution service, then the loggers; when the last one reports success,
 * OnLoggersStarted opens the gate _canExecute and sends the user properties, the session start and
 * the identifiers. The setters and log methods go through FanOut, which drops what comes before
 * that instead of queueing it.
 */
#include "services/analytics/analytic_service.h"

#include "engine/base/log.h"
#include "engine/scene/while_alive.h"
#include "services/analytics/user_properties.h"

namespace Brisol::Analytics::Runtime {

void BaseServiceLogger::Initialize(Started done) {
  Initialized = true;
  done(std::nullopt);
}

AnalyticService& AnalyticService::AddService(std::unique_ptr<BaseServiceLogger> logger) {
  _loggers.push_back(std::move(logger));
  return *this;
}

void AnalyticService::Initialize() {
  _attributionService.Initialize();
  // The full count is set before the first start, since a logger may call back at once, as the
  // base Initialize does. With three loggers it goes 3, 2, 1, 0; an error leaves it above 0 for
  // good.
  const auto waiting = std::make_shared<int>(Count(_loggers));
  // With no loggers no callback would ever come, so the start is declared here.
  if (_loggers.empty()) OnLoggersStarted();
  for (const auto& logger : _loggers) {
    logger->Initialize(WhileAlive(*this, [this, waiting](const std::optional<std::string>& error) {
      if (error) return Log::Error("{}", *error);
      if (--*waiting == 0) OnLoggersStarted();
    }));
  }
}

void AnalyticService::OnLoggersStarted() {
  // Must come first, or FanOut would drop the three reports below.
  _canExecute = true;
  InitializeUserProperties();
  LogSessionStarted();
  LogServiceId();
}

void AnalyticService::InitializeUserProperties() {
  SetUserId(UserIdController::UserId());
  SetUserProperty("days_playing", std::to_string(LoginDaysController::GetDaysPLaying(GetCurrentDateUtc())));
  SetUserProperty("install_version", InstallVersionController::GetVersion());
  SetUserProperty("level_reach", std::to_string(LevelReachController::GetLevelReach()));
  SetUserProperty("user_type", UserTypeController::GetUserType());
  OnInitializedUserProperties();
  OnInitializeUserProperties();
}

void AnalyticService::LogServiceId() {
  // The back-ends may answer in any order; the event lists them in theirs.
  const auto ids = std::make_shared<std::vector<std::optional<ExtraParam>>>(_loggers.size());
  for (int i = 0; i < Count(_loggers); ++i) {
    // `i` is captured by value so that each answer finds its slot. If the second of two back-ends
    // answers first, the slots are {empty, B} and nothing is sent; the first then completes {A,
    // B}.
    _loggers[i]->GetInstallId(WhileAlive(*this, [this, ids, i](const std::optional<ExtraParam>& installId) {
      // The slot stays empty, so attribution_info is not sent for the other back-ends either.
      if (!installId) return Log::Error("A back-end has no install identifier");
      (*ids)[i] = installId;
      if (!std::ranges::all_of(*ids, [](const auto& id) { return id.has_value(); })) return;

      ExtraParams body{{"attribution_id", _attributionService.AttributionId()},
                       {"brisol_id", UserIdController::UserId()}};
      for (const auto& id : *ids) body.push_back(*id);
      LogCustomEvent({"attribution_info", body});
    }));
  }
}

void AnalyticService::FanOut(const std::function<void(BaseServiceLogger&)>& call) {
  if (!_canExecute) return;
  for (const auto& logger : _loggers) call(*logger);
}

void AnalyticService::SetUserId(const std::string& userId) {
  FanOut([&](BaseServiceLogger& logger) { logger.SetUserId(userId); });
}

void AnalyticService::SetUserProperty(const std::string& key, const std::string& value) {
  FanOut([&](BaseServiceLogger& logger) { logger.SubscribeUserProperties(key, value); });
}

void AnalyticService::LogCustomEvent(const CustomParam& customParam) {
  FanOut([&](BaseServiceLogger& logger) { logger.SubscribeCustom(customParam); });
}

void AnalyticService::LogAdsEvent(const AdsParam& adsParam, const ExtraParams& extraParams) {
  FanOut([&](BaseServiceLogger& logger) { logger.SubscribeAds(adsParam, extraParams); });
}

void AdsHelper::LogAdImpression(AnalyticService& service, const std::string& location, AdsType adsType,
                                const std::string& platform, const std::string& network, double valueInUSD) {
  service.LogAdsEvent({.ActionType = AdsActionType::AdImpression,
                       .AdsType = adsType,
                       .AdsSDK = network,
                       .Platform = platform,
                       .ValueInUSD = valueInUSD,
                       .Placement = location});
}

}  // namespace Brisol::Analytics::Runtime
