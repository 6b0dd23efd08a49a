#pragma once

#include <functional>
#include <string>

#include "services/ads/mediation_manager.h"
#include "services/ads/reward_ad_status.h"

namespace Pelquin {

namespace AdEnums {
enum ShowType { NO_AD, INTERSTITIAL, VIDEO_REWARD, BANNER, INTERSTITIAL_REWARD };
}

// The facade between the game and the mediation service. It shows what it is asked to: capping and level
// gates are PelquinAdManager's. It comes with the splash scene and lasts for the run.
class AdManager : public Component {
 public:
  using Action = std::function<void()>;

  static Ref<AdManager> Instance();

  Ref<IMediationManager> Mediation;  // empty before Init
  Action onOpening;
  Action onClosed;  // runs for an ad of type NO_AD
  Action onLeavingApplication;
  Action onGetReward;  // the pending reward, which the mediation controller runs

  void OnCreate() override;
  void Init();

  // Asks for a load when that kind of ad is not ready.
  bool IsInterstitialLoaded(AdEnums::ShowType type);
  // Whether a rewarded video is ready; if not, asks for an interstitial to stand in for it.
  bool IsReady();

  bool ShowAd(const std::string& placement, AdEnums::ShowType type);
  bool ShowAd(const std::string& placement, AdEnums::ShowType type, Action opened, Action closed,
              Action leavingApplication, Action getReward);
  void RegisterInterstitialListener(Action opened, Action closed, Action leavingApplication,
                                    Action getReward);

  // A video, or else an interstitial that pays when it closes. `onRewarded` runs only while `owner` is there.
  RewardAdStatus ShowAdsReward(Entity& owner, Action onRewarded, const std::string& placement,
                               bool isAutoLog = true);

  bool IsShowingAds() { return Mediation->IsShowingAds(); }
  bool HideBanner();
  bool ShowBanner();
  void ShowMREC(bool isActive);
  bool IsShowingMrec() { return Mediation && Mediation->IsShowingMrec(); }
  void ShowAOA() { Mediation->ShowAdIfReady(); }
};

}  // namespace Pelquin
