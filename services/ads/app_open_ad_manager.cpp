/*
 * Keeps one app-open ad of the second network, replacing it on each load. The ad's events write
 * loaded_ and isShowingAd, which decide whether ShowAdIfAvailable shows, loads or does nothing.
 * Closing an ad, or failing to present it, loads the next.
 */
#include "services/ads/app_open_ad_manager.h"

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "platform/platform.h"
#include "services/analytics/analytics_revenue_ads.h"

AppOpenAdManager& AppOpenAdManager::Instance() { return PerRun<AppOpenAdManager>(); }

// Reloads after a closed ad come through here too, so they use the unit from the settings even if
// the closed ad had another.
void AppOpenAdManager::LoadAd() { LoadAd(Platform::Get().settings.ads.secondAppOpen.unit); }

void AppOpenAdManager::LoadAd(const std::string& unit) {
  Log::Info("Loading the app open ad.");
  loaded_ = false;
  appOpenAd = Platform::Get().adNetwork->CreateAppOpenAd(unit);

  Platform::NetworkAdListener& on = appOpenAd->listener;
  on.loaded = [this] {
    Log::Info("App open ad loaded with response : {}", appOpenAd->ResponseInfo());
    loaded_ = true;
  };
  // No retry is made here: loaded_ stays false, and the next ShowAdIfAvailable loads again.
  on.loadFailed = [](const std::string& error) {
    Log::Error("app open ad failed to load an ad with error : {}", error);
  };
  on.fullScreenOpened = [this] {
    Log::Info("Displayed app open ad");
    isShowingAd = true;
  };
  on.fullScreenClosed = [this] {
    Log::Info("Closed app open ad");
    isShowingAd = false;
    LoadAd();
  };
  on.fullScreenFailed = [this](const std::string& error) {
    Log::Info("Failed to present the ad (reason: {})", error);
    LoadAd();
  };
  on.impressionRecorded = [] { Log::Info("Recorded ad impression"); };
  on.paid = [](int64_t micros, const std::string& currency) {
    Log::Info("Received paid event. (currency: {}, value: {}", currency, micros);
    // Micros are millionths: 3000 becomes 0.003. The currency is logged but not passed on.
    AnalyticsRevenueAds::SendRevAOA(micros / 1e6f);
  };
  appOpenAd->Load();
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (isShowingAd) return;
  if (IsAdAvailable()) {
    appOpenAd->Show();
  } else {
    LoadAd();
  }
}
