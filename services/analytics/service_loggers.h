#pragma once

#include <array>

#include "platform/reporting.h"
#include "services/analytics/analytic_service.h"

namespace Brisol::Analytics::Runtime {

// The back-end that only writes to the log.
class DefaultService : public BaseServiceLogger {
 public:
  void GetInstallId(Identified done) override;
  void SubscribeAds(const AdsParam& adsParam, const ExtraParams& extraParams) override;
  void SubscribeCustom(const CustomParam& customParam) override;
  void SubscribeUserProperties(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& userId) override;
};

}  // namespace Brisol::Analytics::Runtime

namespace Brisol::Extensions::Telemetry {

using Analytics::Runtime::AdsParam;
using Analytics::Runtime::CustomParam;
using Analytics::Runtime::ExtraParams;

// The back-end that sends to the analytics service, with names and texts in lower case.
class TelemetryService : public Analytics::Runtime::BaseServiceLogger, public Entity {
 public:
  Event<> OnInitialized;

  void Initialize(Started done) override;
  void GetInstallId(Identified done) override;
  // Throws std::out_of_range for an action that it has no event for.
  void SubscribeAds(const AdsParam& adsParam, const ExtraParams& extraParams) override;
  void SubscribeCustom(const CustomParam& customParam) override;
  void SubscribeUserProperties(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& userId) override;

 private:
  void LogAdAction(std::string_view event, const AdsParam& ad, const ExtraParams& extraParams);
  void LogAdImpression(const AdsParam& ad, const ExtraParams& extraParams);
  void AddFromExtra(const ExtraParams& extraParams);
  void Send(std::string_view event) const;

  std::vector<Platform::EventParameter> _parameters;
};

// Revenue is also reported in sums over every 3, 5 and 10 impressions, banners aside. The sums outlive the
// run.
namespace TelemetryAdsPref {
inline constexpr std::array Thresholds{3, 5, 10};
int AdsThresholdCount();
void SetAdsThresholdCount(int count);
float GetRevenueInThreshold(int threshold);
void SetRevenueInThreshold(int threshold, float revenue);
}  // namespace TelemetryAdsPref

}  // namespace Brisol::Extensions::Telemetry
