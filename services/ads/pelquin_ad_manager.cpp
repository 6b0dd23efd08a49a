/*
 * Decides whether an ad may appear now and leaves the showing to AdManager, UiTeaBreak or
 * CollapsibleBannerController. A capped request compares the seconds since one of the four moments
 * in Clocks() with an interval from remote config, and is dropped without telling the caller while
 * that interval lasts. Asking for an ad does not restart a clock here: that takes a call of
 * InitCappingTime or RestartInterstitialClocks.
 */
#include "services/ads/pelquin_ad_manager.h"

#include "core/player_data_manager.h"
#include "engine/base/log.h"
#include "services/ads/ad_manager.h"
#include "services/ads/collapsible_banner_controller.h"
#include "services/ads/ui_tea_break.h"
#include "services/analytics/analytics.h"
#include "services/remote_config.h"
#include "shell_ui/popup_dialog.h"

namespace Pelquin::PelquinAdManager {

namespace {

// The interval is read at every test, so that a remote value applies as soon as it is activated.
bool IsWithin(Clock::Moment stamp, std::string_view key, int defaultSeconds) {
  // The end is open: with 30 seconds, 29 still caps and 30 no longer does.
  return Clock::SecondsSince(stamp) < BrisolRemoteConfig::GetIntConfig(key, defaultSeconds);
}

// The caller works out `capping`, as the two in-game kinds differ only in their clock.
void ShowAfterCountdown(const std::string& placement, bool capping) {
  Log::Info("show inter ads");
  if (!capping) UiTeaBreak::Instance()->ShowTeaBreak(placement);
}

const char* Spelled(bool flag) { return flag ? "True" : "False"; }

}  // namespace

void Init() { AdManager::Instance()->Init(); }

void ShowInterstitial(const std::string& placement, bool isForceShow) {
  Log::Info("call show inter ads forceShow {}-- {}", Spelled(isForceShow), placement);
  const int firstLevel = BrisolRemoteConfig::GetIntConfig("config_level_show_inter_ad", 4);
  // With the default of 4, display level 3 is turned away and level 4 passes.
  if (!isForceShow && PlayerDataManager::Instance()->GetDisplayLevel() < firstLevel) return;
  if (IsCapping()) return;

  Log::Info("yeah show inter ads");
  AdManager::Instance()->ShowAd(placement, AdEnums::INTERSTITIAL);
  Analytics::LogEventByName(placement);  // marks the decision, also when no ad was ready
}

void ShowInterstitialInGame(const std::string& placement) {
  ShowAfterCountdown(placement, IsCappingNormal());
}

void ShowInterstitialInGameFruit(const std::string& placement) {
  ShowAfterCountdown(placement, IsCappingFruit());
}

RewardAdStatus ShowAdsReward(Entity& owner, std::function<void()> onRewarded, const std::string& placement,
                             bool isAutoLog) {
  const RewardAdStatus status =
      AdManager::Instance()->ShowAdsReward(owner, std::move(onRewarded), placement, isAutoLog);
  // The status still goes back unchanged, so a caller need not show a popup of its own for these
  // two.
  if (status == RewardAdStatus::NoVideoNoInterstitialReward)
    UI::PopupDialogCanvas::Instance()->Show("No Video!");
  if (status == RewardAdStatus::NoInternet) UI::PopupDialogCanvas::Instance()->Show("No Internet!");
  return status;
}

void LoadBannerCollab(bool isForceShow) {
  if (isForceShow) {
    Log::Error("load banner ads ForceShow");
  } else {
    Log::Error("load banner ads ForceShow {}", Spelled(IsCappingCollab()));
    if (IsCappingCollab()) return;
  }
  CollapsibleBannerController::Instance()->LoadBannerAd();
}

void ShowBannerMediation() {
  Log::Info("show banner mediation");
  AdManager::Instance()->ShowBanner();
}

// Takes down both kinds of banner, so the caller need not know which one was loaded.
void HideBannerCollab() {
  CollapsibleBannerController::Instance()->DestroyBannerView(false);
  AdManager::Instance()->HideBanner();
}

CappingClocks& Clocks() { return PerRun<CappingClocks>(); }

void InitCappingTime() {
  RestartInterstitialClocks();
  Clocks().cappedTimeCollab = Clock::Now();
}

// The three get one and the same moment, yet run out apart: with the defaults, 35 seconds later
// IsCapping and IsCappingNormal are false, while IsCappingFruit holds until 45.
void RestartInterstitialClocks() {
  Clocks().cappedTime = Clocks().cappedTimeNormalMode = Clocks().cappedTimeFruit = Clock::Now();
}

bool IsCapping() { return IsWithin(Clocks().cappedTime, "config_capping_time_inter_ads", 30); }

bool IsCappingNormal() {
  return IsWithin(Clocks().cappedTimeNormalMode, "config_capping_time_inter_ads_normal", 30);
}

bool IsCappingFruit() {
  return IsWithin(Clocks().cappedTimeFruit, "config_capping_time_inter_ads_fruit", 45);
}

bool IsCappingCollab() { return IsWithin(Clocks().cappedTimeCollab, "config_capping_time_collab_ads", 15); }

}  // namespace Pelquin::PelquinAdManager
