/*
 * Moves the player between the mode menu, the board and the win panel. GameModePanel picks a level
 * and hands it to GameManager::LoadGame, which keeps it in loadGameData for the board to copy and
 * shows the play side. When the board raises LevelCompleted, Game::UIManager runs EndSequence,
 * which shows the panel, asks for an interstitial and goes on to the next level or the menu.
 * LoadGame and ShowMenu cancel that sequence first, so an old win can't move on a level loaded
 * since.
 */
#include "minigames/puzzles/water_sort/game_flow.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/sound_manager.h"
#include "engine/app/app.h"
#include "engine/base/per_run.h"
#include "engine/render/still.h"
#include "engine/render/still_screens.h"
#include "minigames/puzzles/water_sort/board.h"
#include "minigames/puzzles/water_sort/routines.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

namespace WaterSort {
namespace {

constexpr float kMenuHide = 0.9f;
constexpr float kEffectDelay = 0.2f;
constexpr float kPanelTime = 2;

struct Live {
  Ref<MainMenu::UIManager> menu;
  Ref<Game::UIManager> game;
};

// The puzzle's Home stands where the shell's does, and the challenge's caption and Skip mean nothing here.
void ShowShellButtons(bool shown) {
  const auto shell = Pelquin::GameManager::Instance();
  if (!shell || !shell->uiController) return;
  shell->uiController->UIInGameNormal->TurnOnOffUI(shown);
  shell->uiController->UIInGameChallenge->TurnOnOffUI(shown);
  shell->uiController->UIInGameChallenge->ShowTxtLevel(shown);
}

}  // namespace

namespace MainMenu {

Ref<UIManager> UIManager::Instance() { return PerRun<Live>().menu; }
void UIManager::OnCreate() { PerRun<Live>().menu = *this; }

void GameModePanel::OnClickButton(GameMode mode) {
  // Choose turns the buttons off while the menu hides, so a second tap in that time is dropped.
  if (!buttons->interactable) return;
  Start(Choose(mode));
}

// Plays the menu away, then loads the first unlocked level above the completed one: with 4
// completed, that is level 5 if it isn't locked.
Routine GameModePanel::Choose(GameMode mode) {
  buttons->interactable = false;
  for (TweenPlayer* player : Owner().AllBelow<TweenPlayer>()) player->Get().PlayBackwards();
  co_await Wait{kMenuHide};
  // Turned on before the search, since a found level leaves through co_return and the buttons must
  // work when the menu returns.
  buttons->interactable = true;
  const Ref<GameManager> flow = GameManager::Instance();
  for (const Level& level : ResourceManager::GetLevels(mode)) {
    if (!ResourceManager::IsLevelLocked(mode, level.no) &&
        level.no > ResourceManager::GetCompletedLevel(mode)) {
      flow->LoadGame({mode, level}, false, 1);
      co_return;
    }
  }
  // Every level of the mode is won: any of them can be played again from the list.
  if (const Ref<UIManager> menu = UIManager::Instance()) {
    menu->levelsPanel->SetGameMode(mode);
    menu->levelsPanel->Show(true);
  }
  // The tweens were played backwards above, so the mode menu has to be brought back when no level
  // was loaded.
  for (TweenPlayer* player : Owner().AllBelow<TweenPlayer>()) player->Get().Restart();
}

void GameModePanel::Refresh() {
  // Stops at the shorter of the two lists, so a missing text or a spare one does no harm.
  for (int i = 0; i < Count(progressTexts) && i < Count(kGameModes); ++i) {
    const GameMode mode = kGameModes[i];
    progressTexts[i]->text = fmt::format("{} / {} done", ResourceManager::GetCompletedLevel(mode),
                                         Count(ResourceManager::GetLevels(mode)));
  }
}

void GameModePanel::OnShowCompleted() {
  buttons->interactable = true;
  Refresh();
}

}  // namespace MainMenu

void GameManager::OnCreate() {
  Singleton::OnCreate();
  // The shell's rate must be read before it is replaced, because OnDestroy puts it back.
  shellFrameRate_ = App::TargetFrameRate();
  App::SetTargetFrameRate(60);
}

void GameManager::OnStart() { ShowShellButtons(false); }

void GameManager::OnDestroy() {
  if (isDestroy) return;
  App::SetTargetFrameRate(shellFrameRate_);
  ShowShellButtons(true);
}

void GameManager::LoadGameplay(bool isMain) {
  Main->SetActive(isMain);
  Menu->SetActive(!isMain);
}

// The order matters: the old win sequence is cancelled, the data is stored, and only then does
// LoadLevel read it. The caption comes last because it takes its number from the board.
void GameManager::LoadGame(WaterSort::LoadGameData data, bool /*showLoading*/, float /*loadingScreenSpeed*/) {
  if (const Ref<Game::UIManager> game = Game::UIManager::Instance()) game->Cancel();
  loadGameData = std::move(data);
  LoadGameplay(true);
  if (const Ref<LevelManager> board = LevelManager::Instance()) board->LoadLevel();
  gamePlayPanel->UpdateLevel();
}

// Progress is refreshed because a win may have raised it, and the tweens restart because Choose
// left them played backwards.
void GameManager::ShowMenu() {
  if (const Ref<Game::UIManager> game = Game::UIManager::Instance()) game->Cancel();
  LoadGameplay(false);
  if (const Ref<MainMenu::UIManager> menu = MainMenu::UIManager::Instance()) {
    menu->levelsPanel->Hide(false);
    menu->gameModePanel->Refresh();
    for (TweenPlayer* player : menu->gameModePanel->Owner().AllBelow<TweenPlayer>()) player->Get().Restart();
  }
}

// Leaves for the shell, clearing the stored playing flag before LoadHome. The shell's sound and
// game managers must exist, as they are used without a test.
void GameManager::OnClickBtnHome() {
  Store::SetInt(Pelquin::Utilities::Helper::kIsPlayingKey, 0);
  Pelquin::SoundManager::Instance()->StopFxSound2();
  Pelquin::GameManager::Instance()->LoadHome();
  Pelquin::SoundManager::Instance()->PlaySoundButton();
  Pelquin::PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

int GameManager::TOTAL_GAME_COUNT_WATERSORT() { return PrefManager::GetInt("TOTAL_GAME_COUNT_WATERSORT"); }

void GameManager::SetTOTAL_GAME_COUNT_WATERSORT(int count) {
  PrefManager::SetInt("TOTAL_GAME_COUNT_WATERSORT", count);
}

void GamePlayPanel::UpdateLevel() {
  const Ref<LevelManager> board = LevelManager::Instance();
  // Without a board the number is 0, which also keeps the tutorial hidden; it shows on level 1 of
  // any mode.
  const int number = board ? board->level.no : 0;
  _lvlTxt->text = fmt::format(" LEVEL\n {}", number);
  txtTutorial->SetActive(number == 1);
}

void GamePlayPanel::OnClickRestart() {
  const Ref<LevelManager> board = LevelManager::Instance();
  if (!board) return;
  // The mode and level are copied into the argument, so the board can overwrite its own level
  // while loading the same one again.
  GameManager::Instance()->LoadGame({board->gameMode, board->level}, false, 1);
}

void GamePlayPanel::OnClickMenu() { GameManager::Instance()->ShowMenu(); }

void LevelCompletePanel::OnShowCompleted() {}

void LevelCompletePanel::OnClickContinue() {
  if (const Ref<Game::UIManager> game = Game::UIManager::Instance()) game->LoadNextLevel();
}

void LevelCompletePanel::OnClickMainMenu() { GameManager::Instance()->ShowMenu(); }

namespace Game {

Ref<UIManager> UIManager::Instance() { return PerRun<Live>().game; }
void UIManager::OnCreate() { PerRun<Live>().game = *this; }

void UIManager::OnDestroy() {
  if (PerRun<Live>().game == this) PerRun<Live>().game = {};
}

void UIManager::OnEnable() { LevelManager::LevelCompleted().Add(*this, &UIManager::OnLevelCompleted); }
// Disabling also stops a sequence under way, so the panel can't open and no level is loaded from a
// disabled controller.
void UIManager::OnDisable() {
  LevelManager::LevelCompleted().Remove(*this);
  sequence_.Stop();
}

void UIManager::OnLevelCompleted() {
  sequence_.Stop();
  sequence_ = Start(EndSequence());
}

// The level stands still under the panel's dimmer, and the burst goes off between the two, looking as it
// would from under it.
void UIManager::Burst(Object& panel) {
  Still* dimmer = panel.GetBelow<Still>(Object::Among::All);
  Particles* effect = Spawn(_winEffect, panel).Get<Particles>();
  if (!dimmer || !effect) return;
  // Takes the place just after the dimmer: with the dimmer at index 0 the burst goes to 1, below
  // the siblings that follow.
  effect->Owner().SetSiblingIndex(dimmer->Owner().SiblingIndex() + 1);
  effect->Owner().With<UnderStill>(*dimmer);
}

// The tube of the last pour is still on its way home as the panel opens over the level, which stands still
// under it: it is pictured again once the tube is there.
Routine UIManager::PictureWhenSettled(Ref<LevelManager> board) {
  while (board && board->IsTransfer) co_await NextFrame{};
  // This routine isn't kept in sequence_, so Cancel doesn't stop it. The panel may have been
  // hidden during the wait and is checked again.
  if (!EndGamePanel || !EndGamePanel->Showing()) co_return;
  if (StillScreen* screen = EndGamePanel->Owner().Get<StillScreen>()) StillScreens::Refresh(*screen);
}

// The panel opens 0.2 seconds after the win, and the interstitial and next level follow 2 seconds
// later unless Continue, the menu or a new load comes first.
Routine UIManager::EndSequence() {
  co_await Wait{kEffectDelay};
  if (AudioManager::IsSoundEnable() && audio) audio->PlayOnce(winSound);
  const Ref<LevelManager> board = LevelManager::Instance();
  if (board && EndGamePanel) {
    // The win is the mode's last when no level has the next number; the panel then names the mode
    // instead of the level.
    const bool last = !ResourceManager::HasLevel(board->gameMode, board->level.no + 1);
    EndGamePanel->_levelTxt->text =
        last ? fmt::format("{} done!", NameOf(board->gameMode)) : fmt::format("LEVEL {}", board->level.no);
    // The level number picks the toast and wraps round: with 4 toasts, level 6 shows the one at
    // index 2.
    if (!EndGamePanel->_toasts.empty())
      EndGamePanel->_toastTxt->text = EndGamePanel->_toasts[board->level.no % Count(EndGamePanel->_toasts)];
    // The tap that won the level must not also go on.
    if (EndGamePanel->btnContinue) EndGamePanel->btnContinue->DeafFor(0.5f);
    EndGamePanel->Show(true);
    if (_winEffect) Burst(EndGamePanel->Owner());
    Start(PictureWhenSettled(board));
  }
  co_await Wait{kPanelTime};
  Pelquin::PelquinAdManager::ShowInterstitialInGame("inter_in_game_oneline");
  // Has to stay the last step: it leads to Cancel, which stops this very sequence.
  LoadNextLevel();
}

void UIManager::LoadNextLevel() {
  const Ref<LevelManager> board = LevelManager::Instance();
  // Both Continue and the end of the sequence come here. Once the next level is loaded the state
  // is Playing, so a late second call can't skip a level.
  if (!board || board->CurrentState != LevelManager::State::Over) return;
  const int next = board->level.no + 1;
  if (ResourceManager::HasLevel(board->gameMode, next)) {
    GameManager::Instance()->LoadGame({board->gameMode, ResourceManager::GetLevel(board->gameMode, next)},
                                      false, 1);
  } else {
    GameManager::Instance()->ShowMenu();
  }
}

// Also runs on loads with no win pending, so it has to be harmless when nothing is going on.
void UIManager::Cancel() {
  sequence_.Stop();
  if (EndGamePanel) EndGamePanel->Hide(false);
}

}  // namespace Game

}  // namespace WaterSort
