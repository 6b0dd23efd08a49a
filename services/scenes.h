#pragma once

#include "engine/scene/scene.h"
#include "services/consent_manager.h"

namespace Pelquin {

// The ad facade, the banners, analytics and the consent check. All of them outlive the splash scene.
ConsentManager& AddSplashServices(Scene& splash);

// The countdown before an in-game interstitial, and the notification console.
void AddMasterServices(Scene& master);

}  // namespace Pelquin
