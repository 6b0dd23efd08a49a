/*
 * Starts the attribution service with the constructor's keys and hands it a receiver that lives in
 * the persistent scene, so results that arrive after a scene change still reach the log. The
 * platform's service is looked up again on every call, and no pointer to it is kept here.
 */
#include "services/analytics/attribution_service.h"

#include "engine/scene/scene.h"
#include "platform/platform.h"
#include "services/analytics/user_properties.h"

namespace Brisol::Analytics::Runtime {

namespace {
Platform::Attribution& Service() { return *Platform::Get().attribution; }
}  // namespace

void AttributionObject::OnConversionData(const std::string& data) {
  Service().Log("didReceiveConversionData", data);
}

void AttributionObject::OnConversionDataFailed(const std::string& error) {
  Service().Log("didReceiveConversionDataWithError", error);
}

void AttributionObject::OnAppOpenAttribution(const std::string& data) {
  Service().Log("onAppOpenAttribution", data);
}

void AttributionObject::OnAppOpenAttributionFailed(const std::string& error) {
  Service().Log("onAppOpenAttributionFailure", error);
}

// The user id is set before Start, so the service already knows the player when it begins to run.
void AttributionService::Initialize() {
  Service().SetDebug(_isDebug);
  Service().Initialize(_devKey, _appID, CreateAttributionObject());
  Service().SetCustomerUserId(UserIdController::UserId());
  Service().Start();
}

std::string AttributionService::AttributionId() const { return Service().InstallId(); }

AttributionObject& AttributionService::CreateAttributionObject() {
  return Scenes::Persistent().Add("AttributionObject").With<AttributionObject>();
}

}  // namespace Brisol::Analytics::Runtime
