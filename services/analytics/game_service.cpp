/*
 * Builds the analytics service with its two back-ends, starts it, and begins the remote
 * configuration once the library reports that it is ready. A second GameService in a scene starts
 * nothing, because InitInfo runs just for the registered instance.
 */
#include "services/analytics/game_service.h"

#include "platform/platform.h"
#include "services/analytics/service_loggers.h"
#include "services/remote_config.h"

using namespace Brisol::Analytics::Runtime;

void GameService::OnStart() {
  // Asking for the instance is also what keeps this object across scene loads.
  if (Instance() == this) InitInfo();
}

void GameService::InitInfo() {
  const Platform::Settings& settings = Platform::Get().settings;
  _analyticService = std::make_unique<AnalyticService>(
      AttributionService(settings.attributionDevKey, settings.attributionAppId, IsShowDebugAttribution));
  // Added before Initialize, so that a back-end that gets ready at once is not missed.
  _analyticService->OnInitializedUserProperties.Add(*this, &GameService::OnLibraryReady);
  _analyticService->AddService(std::make_unique<DefaultService>())
      .AddService(std::make_unique<Brisol::Extensions::Telemetry::TelemetryService>())
      .Initialize();
  Platform::Get().attribution->StartAdRevenue();
}

void GameService::OnLibraryReady() {
  TelemetryInitialized = true;
  BrisolRemoteConfig::RemoteConfigInit();
  BrisolRemoteConfig::FetchData();
}

// An impression that comes before InitInfo has built the service is dropped, not queued.
void GameService::LogAdsImpression(const Platform::AdInfo& adInfo, AdsType adsType) {
  if (!_analyticService) return;
  AdsHelper::LogAdImpression(*_analyticService, adInfo.placement, adsType, "Mediation", adInfo.network,
                             adInfo.revenue);
}
