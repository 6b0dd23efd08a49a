#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"

// The second network's app-open ad. The one that the game shows is the mediation service's.
class AppOpenAdManager {
 public:
  static AppOpenAdManager& Instance();

  bool IsShowAds = true;  // cleared once an interstitial or a video has been shown

  bool IsAdAvailable() const { return appOpenAd && loaded_; }
  void LoadAd();
  void LoadAd(const std::string& unit);
  // Loads one instead when none is held.
  void ShowAdIfAvailable();

 private:
  std::unique_ptr<Platform::NetworkAd> appOpenAd;
  bool loaded_ = false;
  bool isShowingAd = false;
};
