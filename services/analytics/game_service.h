#pragma once

#include <memory>

#include "core/singleton.h"
#include "platform/ads.h"
#include "services/analytics/analytic_service.h"

// Starts the analytics library and the attribution service and, when they are ready, the remote
// configuration.
class GameService : public Singleton<GameService> {
 public:
  static constexpr SingletonAttribute kSingleton{"GameService", true};

  bool TelemetryInitialized = false;      // stays false for the run if a back-end cannot start
  bool IsLoadRemoteConfigSucces = false;  // the fetch has ended, well or not
  bool IsShowDebugAttribution = false;

  void OnStart() override;
  void InitInfo();

  void LogAdsImpression(const Platform::AdInfo& adInfo, Brisol::Analytics::Runtime::AdsType adsType);

 private:
  void OnLibraryReady();

  std::unique_ptr<Brisol::Analytics::Runtime::AnalyticService> _analyticService;
};
