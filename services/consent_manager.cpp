/*
 * Updates the consent information, shows the form if one is required, and then calls InitDone. A
 * failed update skips the form but still calls InitDone, so startup goes on.
 */
#include "services/consent_manager.h"

#include "engine/base/log.h"
#include "platform/platform.h"

using MaybeError = std::optional<std::string>;

void ConsentManager::CheckGDPR() {
  Platform::Consent& consent = *Platform::Get().consent;
  Log::Info("aaaaa ConsentInformation {}", NameOf(consent.Status()));
  consent.Update({.underAgeOfConsent = false}, WhileAlive(*this, [this](const MaybeError& error) {
                   if (!error) return ShowForm();
                   if (InitDone) InitDone();
                   Log::Error("{}", *error);
                 }));
}

void ConsentManager::ShowForm() {
  Platform::Get().consent->ShowFormIfRequired(WhileAlive(*this, [this](const MaybeError& error) {
    if (error) Log::Error("{}", *error);
    // Called on error too. Whether ads can be requested is just logged, not passed on.
    if (InitDone) InitDone();
    if (!error && Platform::Get().consent->CanRequestAds()) Log::Info("Ads can be requested");
  }));
}
