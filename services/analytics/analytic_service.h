/*
 * Defines what a back-end has to offer and the service that owns a list of them. Loggers are to be
 * added before Initialize, which counts them to know when all have started. A subclass of the
 * service can add user properties or change the source of the date through the protected methods.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "engine/time/time.h"
#include "services/analytics/attribution_service.h"
#include "services/analytics/params.h"

namespace Brisol::Analytics::Runtime {

// A back-end of the library.
class BaseServiceLogger {
 public:
  using Started = std::function<void(const std::optional<std::string>& error)>;
  using Identified = std::function<void(const std::optional<ExtraParam>& installId)>;

  virtual ~BaseServiceLogger() = default;

  // Set by the base Initialize; AnalyticService counts the callbacks and does not read it.
  bool Initialized = false;

  // An override has to call `done` exactly once, with nullopt for success: a second call would be
  // counted as another logger's start.
  virtual void Initialize(Started done);
  virtual void GetInstallId(Identified done) = 0;
  virtual void SubscribeAds(const AdsParam& adsParam, const ExtraParams& extraParams) = 0;
  virtual void SubscribeCustom(const CustomParam& customParam) = 0;
  virtual void SubscribeUserProperties(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
};

// The studio's analytics library: hands everything to each back-end, in the order they were added.
// It is silent until all of them have started, and for good if one cannot.
class AnalyticService : public Entity {
 public:
  explicit AnalyticService(AttributionService attributionService)
      : _attributionService(std::move(attributionService)) {}

  // Raised by InitializeUserProperties after the built-in properties and before the hook
  // OnInitializeUserProperties.
  Event<> OnInitializedUserProperties;

  // Takes ownership, and returns the service so that calls can be chained.
  AnalyticService& AddService(std::unique_ptr<BaseServiceLogger> logger);
  void Initialize();

  void SetUserId(const std::string& userId);
  void SetUserProperty(const std::string& key, const std::string& value);
  void LogCustomEvent(const CustomParam& customParam);
  void LogAdsEvent(const AdsParam& adsParam, const ExtraParams& extraParams = {});

  void InitializeUserProperties();
  void LogSessionStarted() { LogCustomEvent({"brisol_session_start"}); }
  void LogServiceId();

 protected:
  virtual void OnInitializeUserProperties() {}
  // The date from which days_playing is reckoned.
  virtual Clock::Moment GetCurrentDateUtc() const { return Clock::Now(); }

 private:
  void OnLoggersStarted();
  void FanOut(const std::function<void(BaseServiceLogger&)>& call);

  bool _canExecute = false;
  std::vector<std::unique_ptr<BaseServiceLogger>> _loggers;
  AttributionService _attributionService;
};

namespace AdsHelper {
void LogAdImpression(AnalyticService& service, const std::string& location, AdsType adsType,
                     const std::string& platform, const std::string& network, double valueInUSD);
}

}  // namespace Brisol::Analytics::Runtime
