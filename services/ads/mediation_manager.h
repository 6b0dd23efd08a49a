#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Pelquin {

// What the ad facade needs of an ads mediation service.
class IMediationManager : public Component {
 public:
  virtual void Init() = 0;

  virtual bool IsLoadInterstitial() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  virtual bool IsLoadRewardedAd() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void ShowRewardedAd(const std::string& placement) = 0;

  virtual void HideBanner() = 0;
  virtual bool ShowBanner() = 0;

  virtual void SetInterBackup() = 0;  // the next interstitial pays the facade's pending reward when it closes
  virtual bool IsShowingAds() = 0;
  virtual void ShowAdIfReady() = 0;  // the app-open ad, or else a load of one
  virtual void ShowMRecVisibility(bool state) = 0;
  virtual bool IsShowingMrec() = 0;
};

}  // namespace Pelquin
