/*
 * Repeats a rewarded ad request while no ad is available, then reports why none came.
 * ShowAdPatiently raises the waiting overlay and starts KeepAsking on the UiController, not on the
 * owner, so an inactive owner doesn't hold it up.
 */
#include "shell_ui/rewards/patient_ad.h"

#include "services/ads/ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::UI {
namespace {

constexpr int kTries = 4;
constexpr float kSecondsBetweenTries = 0.5f;

void Apologise(std::string message, std::initializer_list<const char*> events) {
  PopupDialogCanvas::Instance()->Show(std::move(message));
  for (const char* event : events) Analytics::LogEventByName(event);
}

// On unscaled time, since the level list may have stopped the game's.
Routine KeepAsking(Ref<Entity> owner, std::string placement, std::function<void()> onRewarded) {
  auto status = RewardAdStatus::NoVideoNoInterstitialReward;
  // The tries come at about 0, 0.5, 1 and 1.5 seconds, and a last wait follows the fourth. The
  // owner is checked before each, as it may go during a wait.
  for (int tries = 0; tries < kTries && owner; ++tries) {
    status = AdManager::Instance()->ShowAdsReward(*owner, onRewarded, placement, false);
    if (status != RewardAdStatus::NoVideoNoInterstitialReward) break;
    co_await WaitUnscaled{kSecondsBetweenTries};
  }
  // Hidden before the owner check, or the overlay would stay up when the owner has gone.
  WaitingCanvas::Instance()->Hide();
  if (!owner) co_return;
  if (status == RewardAdStatus::NoInternet) {
    Apologise("No Internet!", {"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"});
  } else if (status == RewardAdStatus::NoVideoNoInterstitialReward) {
    Apologise("No Video!", {"Monetize_no_reward", "Monetize_no_reward_no_interstitial"});
  }
}

}  // namespace

void ShowAdPatiently(Entity& owner, std::string placement, std::function<void()> onRewarded) {
  WaitingCanvas::Instance()->Show();
  UiController::Instance()->Start(KeepAsking(owner, std::move(placement), std::move(onRewarded)));
}

}  // namespace Pelquin::UI
