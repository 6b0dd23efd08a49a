#include "shell_ui/ui_controller.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/level_list.h"
#include "shell_ui/loading_canvas.h"

namespace Pelquin::UI {

Ref<UiController> UiController::Instance() {
  const auto game = GameManager::Instance();
  return game ? game->uiController : Ref<UiController>();
}

// TODO: the reward screens.
void UiController::Init() {}
void UiController::OpenUiLose() {}
void UiController::OpenUiWin(int) {}
void UiController::OpenShopCharacter() {}
void UiController::OpenLuckyWheel() {}
void UiController::OpenPopupReward(const RewardEndGame&, TypeDialogReward) {}

void UiController::OpenChooseLevel(bool isActive) {
  UIChooseLevel->Show(isActive, false);
  PlayerDataManager& player = PlayerDataManager::Instance();
  if (!isActive || player.IsLogPlayMoreGame()) return;
  Analytics::LogEventByName(fmt::format("play_more_game_at_{}", player.GetDisplayLevel()));
  player.SetLogPlayMoreGame();
}

void UiController::OpenLoading(bool isLoading, int idlevel, std::function<void()> actDone) {
  if (!isLoading) return CloseLoadingSoon();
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
  closeLoading_.Stop();
  closeLoading_ = AfterUnscaled(0.1f, [this] {
    GameManager::Instance()->IsChallenge() ? Loading->CloseLoadingChallenge() : Loading->CloseLoading();
  });
}

}  // namespace Pelquin::UI
