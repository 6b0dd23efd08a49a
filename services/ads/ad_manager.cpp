#include "services/ads/ad_manager.h"

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/scene/scene.h"
#include "platform/platform.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/analytics/analytics.h"

namespace Pelquin {

Ref<AdManager> AdManager::Instance() { return PerRun<Ref<AdManager>>(); }

void AdManager::OnCreate() {
  // A second manager destroys its own object and leaves the first one registered.
  if (Instance()) return Owner().Destroy();
  PerRun<Ref<AdManager>>() = this;
  Scenes::KeepAcrossLoads(Owner());
}

void AdManager::Init() {
  Mediation = Owner().Child(0).Get<IMediationManager>();
  Mediation->Init();
}

// More than a test: a missing ad is requested for a later try, and NO_AD runs onClosed on the spot
// and counts as loaded. BANNER and INTERSTITIAL_REWARD always give false, so ShowAd shows nothing
// for them.
bool AdManager::IsInterstitialLoaded(AdEnums::ShowType type) {
  switch (type) {
    case AdEnums::VIDEO_REWARD:
      if (Mediation->IsLoadRewardedAd()) return true;
      Mediation->LoadRewardedAd();
      return false;
    case AdEnums::INTERSTITIAL:
      if (Mediation->IsLoadInterstitial()) return true;
      Mediation->LoadInterstitial();
      return false;
    case AdEnums::NO_AD:
      if (onClosed) onClosed();
      return true;
    default:
      return false;
  }
}

bool AdManager::IsReady() {
  if (Mediation->IsLoadRewardedAd()) return true;
  Mediation->LoadInterstitial();
  return false;
}

bool AdManager::ShowAd(const std::string& placement, AdEnums::ShowType type) {
  if (!IsInterstitialLoaded(type)) {
    if (type == AdEnums::INTERSTITIAL) Analytics::LogEventByName("Monetize_no_interstitial");
    return false;
  }
  if (type == AdEnums::NO_AD) return true;

  if (type == AdEnums::VIDEO_REWARD) {
    Mediation->ShowRewardedAd(placement);
  } else {
    Mediation->ShowInterstitial(placement);
  }
  AppOpenAdManager::Instance().IsShowAds = false;
  return true;
}

bool AdManager::ShowAd(const std::string& placement, AdEnums::ShowType type, Action opened, Action closed,
                       Action leavingApplication, Action getReward) {
  // Registering comes first because NO_AD runs onClosed inside the call below.
  RegisterInterstitialListener(opened, closed, leavingApplication, getReward);
  return ShowAd(placement, type);
}

// Replaces all four callbacks together, so an empty argument clears the one set before.
void AdManager::RegisterInterstitialListener(Action opened, Action closed, Action leavingApplication,
                                             Action getReward) {
  onOpening = std::move(opened);
  onClosed = std::move(closed);
  onLeavingApplication = std::move(leavingApplication);
  onGetReward = std::move(getReward);
}

RewardAdStatus AdManager::ShowAdsReward(Entity& owner, Action onRewarded, const std::string& placement,
                                        bool isAutoLog) {
  const auto autoLog = [isAutoLog](std::string_view name) {
    if (isAutoLog) Analytics::LogEventByName(name);
  };
  if (!Platform::Get().device->IsReachable()) {
    autoLog("Monetize_reward_no_internet");
    autoLog("Monetize_interstitial_no_internet");
    return RewardAdStatus::NoInternet;
  }

  // With no video but an interstitial ready, the player gets the interstitial and the result is
  // ShowInterstitialReward. With neither, nothing is registered or shown.
  const bool isVideo = IsReady();
  if (!isVideo) {
    autoLog("Monetize_no_reward");
    if (!Mediation->IsLoadInterstitial()) {
      autoLog("Monetize_no_interstitial");
      autoLog("Monetize_no_reward_no_interstitial");
      return RewardAdStatus::NoVideoNoInterstitialReward;
    }
    // Must precede the show, so that the mediation side knows that closing this interstitial pays
    // the reward.
    Mediation->SetInterBackup();
  }

  const Action reward = WhileAlive(owner, [isVideo, placement, onRewarded] {
    if (!onRewarded) return;
    if (isVideo) Analytics::LogEventByName("vd_" + placement);
    onRewarded();
  });
  ShowAd(placement, isVideo ? AdEnums::VIDEO_REWARD : AdEnums::INTERSTITIAL, {}, {}, {}, reward);
  return isVideo ? RewardAdStatus::ShowVideoReward : RewardAdStatus::ShowInterstitialReward;
}

bool AdManager::HideBanner() {
  Mediation->HideBanner();
  return true;
}

bool AdManager::ShowBanner() {
  try {
    return Mediation->ShowBanner();
  } catch (const std::exception& error) {
    Log::Info("{}", error.what());
    return false;
  }
}

void AdManager::ShowMREC(bool isActive) {
  Log::Info("show mrec ---- {}", isActive ? "True" : "False");
  // Screens hide the rectangle as they are destroyed, also when the game quits before the ads have started.
  if (Mediation) Mediation->ShowMRecVisibility(isActive);
}

}  // namespace Pelquin
