/*
 * Drives the mediation service: Init starts it, OnServiceReady sets up the formats, and the
 * listeners keep a next full-screen ad loading after one closes or fails. Interstitials and
 * rewarded ads go out through ShowFullScreen, which raises isAdsShowing so that OnPause does not
 * take the return from an ad for a new visit. The reward is AdManager's onGetReward, run on a
 * video's reward event or, while isBackupInter is set, when an interstitial closes.
 * ShowMRecVisibility decides which of the rectangle and the two bottom banners is seen.
 */
#include "services/ads/mediation_controller.h"

#include "core/helper.h"
#include "engine/base/log.h"
#include "platform/platform.h"
#include "services/ads/ad_manager.h"
#include "services/ads/collapsible_banner_controller.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics_revenue_ads.h"
#include "services/analytics/game_service.h"

namespace Pelquin {

using Brisol::Analytics::Runtime::AdsType;
using Platform::AdFormat;

namespace {

constexpr int kMostDoublings = 6;  // retries wait 2, 4, ... 64 seconds

Platform::AdMediation& Service() { return *Platform::Get().ads; }
const std::string& UnitOf(AdFormat format) { return Platform::Get().settings.ads.For(format).unit; }
void Load(AdFormat format) { Service().Load(format, UnitOf(format)); }

// The value doubles as its own key: "clicked_video" is sent as the pair clicked_video,
// clicked_video.
void SendToAttribution(std::string_view event, const std::string& value) {
  Platform::Get().attribution->SendEvent(event, {{value, value}});
}

// The result captures copies, because the listener that holds it outlives the call. The country
// code is instead read at each payment.
auto RevenueReporter(std::string formatText, AdsType type) {
  return [=](const Platform::AdInfo& ad) {
    AnalyticsRevenueAds::SendEvent({.CountryCode = Service().CountryCode(),
                                    .NetworkName = ad.network,
                                    .AdUnitIdentifier = ad.unit,
                                    .Placement = ad.placement,
                                    .Revenue = ad.revenue,
                                    .AdFormat = formatText});
    GameService::Instance()->LogAdsImpression(ad, type);
  };
}

// Runs the reward registered last and does nothing if that is empty. The callback stays registered
// until the next registration replaces it.
void PayReward() {
  // A copy, since a reward may ask for the next rewarded ad.
  if (const AdManager::Action reward = AdManager::Instance()->onGetReward) reward();
}

}  // namespace

void MediationController::Init() {
  // The id is given before the start, so it is in place before any ad is loaded.
  Service().SetUserId(Platform::Get().attribution->InstallId());
  Service().Initialize(WhileAlive(*this, [this] { OnServiceReady(); }));
}

// The listeners hold `this` plainly: the controller lasts for the run, and no event comes after that.
void MediationController::OnServiceReady() {
  // App-open ads are set up whatever TypeAdsUse holds. The other formats are tested as bits of
  // that mask, and one left out is not set up at the start.
  InitializeAppOpenAds();
  Log::Info("The mediation service is initialised");
  if (TypeAdsUse & TypeAds::Inter) InitializeInterstitialAds();
  if (TypeAdsUse & TypeAds::Reward) InitializeRewardedAds();
  if (TypeAdsUse & TypeAds::Inter_Reward) InitializeRewardedInterstitialAds();
  if (TypeAdsUse & TypeAds::Banner) InitializeBannerAds();
  if (TypeAdsUse & TypeAds::MRec) InitializeMRecAds();
}

void MediationController::InitializeAppOpenAds() {
  Platform::AdListener on;
  // A failed load has no handler here; ShowAdIfReady asks again when it finds no ad.
  on.hidden = [] {
    Load(AdFormat::AppOpen);
    PelquinAdManager::InitCappingTime();
  };
  on.revenuePaid = RevenueReporter("", AdsType::AppOpen);
  Service().Listen(AdFormat::AppOpen, on);
  Load(AdFormat::AppOpen);
}

void MediationController::InitializeInterstitialAds() {
  Platform::AdListener on;
  // The count goes back to 0 so that the next run of failures starts from the 2 second wait again.
  on.loaded = [this] { interstitialRetryAttempt = 0; };
  on.loadFailed = [this](const std::string&) {
    RetryLater(AdFormat::Interstitial, interstitialRetryAttempt);
  };
  on.displayed = [] {
    SendToAttribution("event_interstitial_ad_impression", "event_interstitial_ad_impression");
  };
  on.displayFailed = [this](const std::string&) {
    // Left set, the mark would make the next ordinary interstitial pay the reward.
    isBackupInter = isAdsShowing = false;
    LoadInterstitial();
  };
  on.clicked = [this] {
    interstitialRetryAttempt = 0;
    SendToAttribution("event_interstitial_ad_clicked", "interstitial_ad_clicked");
  };
  on.hidden = [this] { OnInterstitialHidden(); };
  on.revenuePaid = RevenueReporter("interstitial", AdsType::Interstitial);
  Service().Listen(AdFormat::Interstitial, on);
  LoadInterstitial();
}

void MediationController::OnInterstitialHidden() {
  Log::Info("Interstitial dismissed");
  LoadInterstitial();
  // Both marks are cleared before the reward runs. A reward may open another ad and set them for
  // it, and clearing them afterwards would lose that ad's marks.
  isAdsShowing = false;
  if (std::exchange(isBackupInter, false)) PayReward();
  PelquinAdManager::RestartInterstitialClocks();
}

void MediationController::InitializeRewardedAds() {
  Platform::AdListener on;
  on.loaded = [this] {
    Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
  };
  on.loadFailed = [this](const std::string&) { RetryLater(AdFormat::Rewarded, rewardedRetryAttempt); };
  on.displayFailed = [this](const std::string&) {
    isAdsShowing = false;
    LoadRewardedAd();
  };
  on.clicked = [] { SendToAttribution("event_video_reward_clicked", "clicked_video"); };
  // A video pays on this event and not on closing, so one that closes without it gives nothing. It
  // also restarts the interstitial clocks, as a closed interstitial does.
  on.rewardReceived = [] {
    Log::Info("Rewarded ad received reward");
    PayReward();
    PelquinAdManager::RestartInterstitialClocks();
  };
  on.hidden = [this] {
    Log::Info("Rewarded ad dismissed");
    LoadRewardedAd();
    isAdsShowing = false;
  };
  on.revenuePaid = RevenueReporter("video_reward", AdsType::RewardedVideo);
  Service().Listen(AdFormat::Rewarded, on);
  LoadRewardedAd();
}

void MediationController::InitializeRewardedInterstitialAds() {
  if (!IsRewardedInterstitialAdReady()) Load(AdFormat::RewardedInterstitial);
}

Platform::AdListener MediationController::RewardedInterstitialListener() {
  Platform::AdListener on;
  on.loaded = [this] { rewardedInterstitialRetryAttempt = 0; };
  on.loadFailed = [this](const std::string& code) {
    Log::Info("Rewarded interstitial ad failed to load with error code: {}", code);
    RetryLater(AdFormat::RewardedInterstitial, rewardedInterstitialRetryAttempt);
  };
  on.displayFailed = [this](const std::string& code) {
    Log::Info("Rewarded interstitial ad failed to display with error code: {}", code);
    InitializeRewardedInterstitialAds();
  };
  on.rewardReceived = PayReward;
  on.hidden = [this] { InitializeRewardedInterstitialAds(); };
  return on;
}

void MediationController::InitializeBannerAds() {
  Platform::AdListener on;
  on.loaded = [] { Log::Info("Banner ad loaded"); };
  // A failed load is only logged, and no retry is scheduled here as it is for interstitials and
  // videos.
  on.loadFailed = [](const std::string& code) {
    Log::Info("Banner ad failed to load with error code: {}", code);
  };
  on.clicked = [] { Log::Info("Banner ad clicked"); };
  on.revenuePaid = RevenueReporter("banner", AdsType::Banner);
  Service().Listen(AdFormat::Banner, on);
  Service().CreateView(AdFormat::Banner, UnitOf(AdFormat::Banner));
  Service().SetBannerBackground(kBlack.WithAlpha(0));
  ShowBanner();
}

void MediationController::InitializeMRecAds() {
  Log::Info("init MREC-------------");
  Log::Info("------- density {}", Service().ScreenDensity());
  Platform::AdListener on;
  on.loaded = [this] {
    // Must be set before the call below. ShowMRecVisibility would otherwise find no rectangle
    // loaded and come back to InitializeMRecAds instead of hiding the banners.
    isMRecLoaded = true;
    Log::Info("MRecAdLoadedEvent");
    if (isMrecWanted_) ShowMRecVisibility(true);  // it appears by itself now, and must not lie on a banner
  };
  on.loadFailed = [this](const std::string&) {
    isMRecLoaded = false;
    Log::Info("MRecAdLoadFailedEvent");
  };
  on.clicked = [] { Log::Info("MRecAdClickedEvent"); };
  on.revenuePaid = RevenueReporter("mRecAds", AdsType::Unknown);
  Service().CreateView(AdFormat::MRec, UnitOf(AdFormat::MRec));
  Service().Listen(AdFormat::MRec, on);
}

// The count is raised first, so the first failure waits 1 << 1 = 2 seconds, the third 8, and the
// sixth and all later ones 64. The count is the caller's own member, which its loaded event
// resets; the delayed call needs only the format.
void MediationController::RetryLater(AdFormat format, int& attempt) {
  After(1 << std::min(++attempt, kMostDoublings), [format] { Load(format); });
}

void MediationController::OnPause(bool paused) {
  if (paused) return;
  // Coming back from one of our own ads or from a permission prompt is not a new visit.
  bool& isPausePermission = Utilities::Helper::IsPausePermission();
  // Before AdManager::Init there is no Mediation, and a resume must not ask the service for an ad.
  const bool started = static_cast<bool>(AdManager::Instance()->Mediation);
  if (started && !isAdsShowing && !isPausePermission) ShowAdIfReady();
  // Cleared on every resume, so that each mark excuses one return only. The permission mark is a
  // reference, so this resets the helper's own value.
  isAdsShowing = isPausePermission = false;
}

void MediationController::ShowFullScreen(AdFormat format, const std::string& placement) {
  // Without a ready ad the mark must stay down: no closing event would follow to clear it, and the
  // next real visit would go without its app-open ad.
  if (!Service().IsReady(format)) return;
  // Set ahead of Show, so that a display failure reported during the call can clear it without
  // being overwritten.
  isAdsShowing = true;
  Service().Show(format, placement);
}

bool MediationController::IsLoadInterstitial() { return Service().IsReady(AdFormat::Interstitial); }
void MediationController::LoadInterstitial() { Load(AdFormat::Interstitial); }
void MediationController::ShowInterstitial(const std::string& placement) {
  ShowFullScreen(AdFormat::Interstitial, placement);
}

bool MediationController::IsLoadRewardedAd() { return Service().IsReady(AdFormat::Rewarded); }
void MediationController::LoadRewardedAd() { Load(AdFormat::Rewarded); }
void MediationController::ShowRewardedAd(const std::string& placement) {
  ShowFullScreen(AdFormat::Rewarded, placement);
}

bool MediationController::IsRewardedInterstitialAdReady() {
  return Service().IsReady(AdFormat::RewardedInterstitial);
}
void MediationController::ShowRewardedInterstitialAd(const std::string& placement) {
  ShowFullScreen(AdFormat::RewardedInterstitial, placement);
}

// When none is ready this visit goes without, and the load serves a later one.
void MediationController::ShowAdIfReady() {
  if (Service().IsReady(AdFormat::AppOpen)) {
    Service().Show(AdFormat::AppOpen, "");
  } else {
    Load(AdFormat::AppOpen);
  }
}

void MediationController::HideBanner() { Service().SetViewVisible(AdFormat::Banner, false); }

bool MediationController::ShowBanner() {
  Service().SetViewVisible(AdFormat::Banner, true);
  return true;
}

void MediationController::ToggleBannerVisibility() {
  isBannerShowing = !isBannerShowing;
  Service().SetViewVisible(AdFormat::Banner, isBannerShowing);
}

// In banner units, not pixels. BlackBorderBanner scales it by the dpi and falls back to its own
// estimate when this is 0.
float MediationController::GetHeightBannerView() {
  Log::Info("bannerLayout ---- {}", Service().BannerHeight());
  return Service().BannerHeight();
}

void MediationController::ShowMRecVisibility(bool state) {
  const Ref<CollapsibleBannerController> collapsible = CollapsibleBannerController::Instance();
  Log::Info("On {} MREC", state ? "Show" : "Hide");
  Service().SetViewVisible(AdFormat::MRec, state);
  // The wish is kept even when nothing is loaded yet, so that the loaded event can finish the job.
  isMrecWanted_ = state;
  // A request for a rectangle that has not loaded leaves this false and takes the second branch:
  // the banners stay as they are until the load succeeds.
  isMrecShowing = state && isMRecLoaded;

  if (isMrecShowing) {
    AdManager::Instance()->HideBanner();
    if (collapsible) collapsible->HideBanner();
  } else if (state) {
    InitializeMRecAds();
  } else {
    // Only one bottom banner should return: the mediation one stays hidden once the second network
    // has loaded a view. The controller may be absent, hence the checks.
    if (!collapsible || !collapsible->isLoaded) AdManager::Instance()->ShowBanner();
    if (collapsible) collapsible->ShowBanner();
  }
}

}  // namespace Pelquin
