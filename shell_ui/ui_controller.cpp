/*
 * Opens the shell's screens on request and times the end of the loading curtain. Callers reach it
 * through the GameManager; its calls show a screen, and some then hand that screen its data. Both
 * kinds of curtain share one timer, `closeLoading_`, so a new opening has to stop a close that is
 * still due.
 */
#include "shell_ui/ui_controller.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/level_list.h"
#include "shell_ui/loading_canvas.h"
#include "shell_ui/rewards/chest_popup.h"
#include "shell_ui/rewards/lucky_wheel.h"
#include "shell_ui/rewards/reward_popup.h"
#include "shell_ui/rewards/ui_lose.h"
#include "shell_ui/rewards/ui_win.h"
#include "shell_ui/shop/shop_character.h"

namespace Pelquin::UI {

Ref<UiController> UiController::Instance() {
  const auto game = GameManager::Instance();
  return game ? game->uiController : Ref<UiController>();
}

void UiController::Init() {
  PlayerDataManager& player = PlayerDataManager::Instance();
  ShopCharacter->Configure(player, player.DataTextureSkin);
  LuckyWheel->PayOwedSpin();
}

void UiController::OpenUiLose() { UiLose->Show(true, true); }
void UiController::OpenShopCharacter() { ShopCharacter->Show(true, true); }
void UiController::OpenLuckyWheel() { LuckyWheel->Show(true, true); }

void UiController::OpenUiWin(int gold) {
  UiWin->Show(true, true);
  UiWin->Init(gold);
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
  // Without this, Init would run again on a popup that is still showing a reward.
  if (PopupRewardEndGame->IsShow()) return;
  PopupRewardEndGame->Show(true, true);
  PopupRewardEndGame->Init(reward, type);
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
  PopupChestKey->Show(true, true);
  PopupChestKey->Init(reward);
}

void UiController::OpenChooseLevel(bool isActive) {
  UIChooseLevel->Show(isActive, false);
  PlayerDataManager& player = PlayerDataManager::Instance();
  // Once the flag is set, later openings log nothing. The event's name carries the level: level 12
  // gives play_more_game_at_12.
  if (!isActive || player.IsLogPlayMoreGame()) return;
  Analytics::LogEventByName(fmt::format("play_more_game_at_{}", player.GetDisplayLevel()));
  player.SetLogPlayMoreGame();
}

void UiController::OpenLoading(bool isLoading, int idlevel, std::function<void()> actDone) {
  if (!isLoading) return CloseLoadingSoon();
  // A close asked for less than 0.1 s ago would otherwise take away the new curtain.
  closeLoading_.Stop();
  Loading->OpenLoading(std::move(actDone), idlevel < 0 ? GameManager::Instance()->levelNow : idlevel);
}

void UiController::OpenLoadingChallenge(bool isLoading, int idlevel, std::function<void()> actDone) {
  if (!isLoading) return CloseLoadingSoon();
  closeLoading_.Stop();
  Loading->OpenLoadingChallenge(std::move(actDone), idlevel);
}

// Unscaled, so that a level or a list that stops time as it appears is not left behind the curtain.
void UiController::CloseLoadingSoon() {
  // A repeated request starts the wait anew: asked at 0 s and again at 0.05 s, the curtain goes
  // once, at 0.15 s.
  closeLoading_.Stop();
  closeLoading_ = AfterUnscaled(0.1f, [this] {
    // The mode is read when the wait ends, not when the close was asked for.
    GameManager::Instance()->IsChallenge() ? Loading->CloseLoadingChallenge() : Loading->CloseLoading();
  });
}

}  // namespace Pelquin::UI
