#pragma once

#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "engine/time/time.h"
#include "services/ads/reward_ad_status.h"

// The ad policy: every screen and mini-game asks here, and this decides whether an ad may be shown now.
namespace Pelquin::PelquinAdManager {

// Starts the ad system, once consent has been handled.
void Init();

// Forcing skips the display-level gate, never the capping clock.
void ShowInterstitial(const std::string& placement, bool isForceShow);
// In the middle of play: the game freezes for a countdown first. Each has a capping clock of its own.
void ShowInterstitialInGame(const std::string& placement);
void ShowInterstitialInGameFruit(const std::string& placement);

// Tells the player when there is no ad. `onRewarded` runs later, and only while `owner` is still there.
RewardAdStatus ShowAdsReward(Entity& owner, std::function<void()> onRewarded, const std::string& placement,
                             bool isAutoLog = true);

void LoadBannerCollab(bool isForceShow);
void ShowBannerMediation();
void HideBannerCollab();

// When each capping clock was last restarted; long ago until the splash ends.
struct CappingClocks {
  Clock::Moment cappedTime;
  Clock::Moment cappedTimeCollab;
  Clock::Moment cappedTimeNormalMode;
  Clock::Moment cappedTimeFruit;
};
CappingClocks& Clocks();

void InitCappingTime();            // restarts all four
void RestartInterstitialClocks();  // all but the collapsible banner's

bool IsCapping();
bool IsCappingNormal();
bool IsCappingFruit();
bool IsCappingCollab();

}  // namespace Pelquin::PelquinAdManager
