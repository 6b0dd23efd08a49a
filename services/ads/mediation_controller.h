#pragma once

#include "platform/ads.h"
#include "services/ads/mediation_manager.h"

namespace Pelquin {

namespace TypeAds {
enum Flag { Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };
}

// Talks to the ads mediation service: keeps an ad of each format loaded, swaps the views at the bottom of the
// screen, pays the facade's pending reward and reports every paid impression.
class MediationController : public IMediationManager {
 public:
  int TypeAdsUse = 0;  // the TypeAds flags of the formats to set up; the app-open ad always is

  void Init() override;
  void OnPause(bool paused) override;

  bool IsLoadInterstitial() override;
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  bool IsLoadRewardedAd() override;
  void LoadRewardedAd() override;
  void ShowRewardedAd(const std::string& placement) override;
  void HideBanner() override;
  bool ShowBanner() override;
  void SetInterBackup() override { isBackupInter = true; }
  bool IsShowingAds() override { return isAdsShowing; }
  void ShowAdIfReady() override;
  void ShowMRecVisibility(bool state) override;
  bool IsShowingMrec() override { return isMrecShowing; }

  float GetHeightBannerView();
  void ToggleBannerVisibility();

  // The game shows no rewarded interstitials: this format is at most loaded.
  void InitializeRewardedInterstitialAds();
  Platform::AdListener RewardedInterstitialListener();  // to subscribe, should the format be taken up
  bool IsRewardedInterstitialAdReady();
  void ShowRewardedInterstitialAd(const std::string& placement);

 private:
  void OnServiceReady();
  void InitializeAppOpenAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeMRecAds();

  void ShowFullScreen(Platform::AdFormat format, const std::string& placement);
  void RetryLater(Platform::AdFormat format, int& attempt);
  void OnInterstitialHidden();

  bool isBannerShowing = false;
  bool isMRecLoaded = false;
  bool isMrecShowing = false;
  bool isMrecWanted_ = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  int rewardedInterstitialRetryAttempt = 0;
  bool isAdsShowing = false;  // from the show of an interstitial or a video to its close or the next resume
  bool isBackupInter = false;
};

}  // namespace Pelquin
