#pragma once

#include <string>

#include "engine/scene/component.h"
#include "platform/reporting.h"

namespace Brisol::Analytics::Runtime {

// Writes what the attribution service reports to that service's log.
class AttributionObject : public Component, public Platform::AttributionReceiver {
 public:
  void OnConversionData(const std::string& data) override;
  void OnConversionDataFailed(const std::string& error) override;
  void OnAppOpenAttribution(const std::string& data) override;
  void OnAppOpenAttributionFailed(const std::string& error) override;
};

// Starts the install-attribution service.
class AttributionService {
 public:
  AttributionService(std::string devKey, std::string appID, bool isDebug)
      : _devKey(std::move(devKey)), _appID(std::move(appID)), _isDebug(isDebug) {}

  void Initialize();
  std::string AttributionId() const;
  static AttributionObject& CreateAttributionObject();  // lasts for the run

 private:
  std::string _devKey;
  std::string _appID;
  bool _isDebug;
};

}  // namespace Brisol::Analytics::Runtime
