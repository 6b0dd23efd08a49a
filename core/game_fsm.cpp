/*
 * Turns the phases of a level into screens, sounds and analytics. ChangeState exits the old
 * phase's action and enters the new one's: LobbyAction sets up the overlay and the music,
 * InGameAction starts the level, and EndgameAction shows its result. That result is read from the
 * current LevelManager, so it must be set before END_GAME is entered.
 */
#include "core/game_fsm.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/level_manager.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/main_lobby.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin {
namespace {

// The level may have gone while its end was on its way.
LevelResult ResultOf(const GameManager& game) {
  return game.currentLevelManager ? game.currentLevelManager->Result : LevelResult::NotDecided;
}

}  // namespace

void FSM::LobbyAction::OnEnter() {
  PelquinFSMAction::OnEnter();
  UI::UiController& ui = gameManager.uiController;
  ui.UiMainLobby->Show(false, true);
  ui.UIInGameChallenge->Show(gameManager.IsChallenge(), true);
  // At most one of the two overlays shows; LVL_SELFIE in normal mode gets neither.
  ui.UIInGameNormal->Show(!gameManager.IsChallenge() && gameManager.levelNow != LVL_SELFIE, true);
  SoundManager::Instance()->PlayFxSound(GameSound::BGM);
}

void FSM::LobbyAction::OnExit() {
  PelquinFSMAction::OnExit();
  gameManager.uiController->UiMainLobby->Show(false, true);
}

void FSM::InGameAction::OnEnter() {
  Log::Info("OnEnter Ingame");
  PelquinFSMAction::OnEnter();
  LevelManager::Instance()->StartLevel();
}

void FSM::InGameAction::OnExit() {
  PelquinFSMAction::OnExit();
  // The music that LobbyAction::OnEnter started plays on through the level and stops here.
  SoundManager::Instance()->StopSound(GameSound::BGM);
}

void FSM::EndgameAction::OnEnter() {
  PelquinFSMAction::OnEnter();
  SoundManager::Instance()->StopFootStep();
  const LevelResult result = ResultOf(gameManager);
  const int level = gameManager.CurrentLevel();
  Log::Info("CurrentLevel_{}", level);
  if (result == LevelResult::Lose) {
    gameManager.uiController->OpenUiLose();
    Analytics::LogEndGameLose(level);
  } else if (result == LevelResult::Win) {
    gameManager.uiController->OpenUiWin(Utilities::Constants::GOLD_WIN);
    Analytics::LogEndGameWin(level);
  }
  // A revive within these 0.4 seconds puts the result back to NotDecided, and the level may have
  // gone by then. So the result is read again, and in both cases no ad comes.
  gameManager.After(0.4f, [this] {
    const LevelResult stillResult = ResultOf(gameManager);
    if (stillResult == LevelResult::NotDecided) return;
    PelquinAdManager::ShowInterstitial(stillResult == LevelResult::Win
                                           ? Utilities::Helper::inter_end_game_win
                                           : Utilities::Helper::inter_end_game_lose,
                                       false);
  });
  SoundManager::Instance()->PlayFxSound(result);
}

void FSM::EndgameAction::OnExit() {
  PelquinFSMAction::OnExit();
  SoundManager::Instance()->StopSound(ResultOf(gameManager));
}

// The actions take references to the states, so the header declares the states first, which makes
// them built first. AddState returns null for a taken id; the three ids differ, so there is a
// state to dereference.
GameFSM::GameFSM(GameManager& gameManager)
    : FSM("Game FSM"),
      lobbyGameState(*AddState(static_cast<int>(GameState::LOBBY))),
      inGameState(*AddState(static_cast<int>(GameState::IN_GAME))),
      endGameState(*AddState(static_cast<int>(GameState::END_GAME))),
      lobbyGameAction(gameManager, lobbyGameState),
      inGameAction(gameManager, inGameState),
      endGameAction(gameManager, endGameState) {
  lobbyGameState.AddAction(lobbyGameAction);
  inGameState.AddAction(inGameAction);
  endGameState.AddAction(endGameAction);
}

void GameFSM::ChangeState(GameState state) {
  // Set before the hooks run, so a hook that reads it sees the new phase.
  CurrentGameState = state;
  switch (state) {
    case GameState::LOBBY:
      return ChangeToState(lobbyGameState);
    case GameState::IN_GAME:
      return ChangeToState(inGameState);
    case GameState::END_GAME:
      return ChangeToState(endGameState);
  }
  Log::Error("{} has not been set up.", static_cast<int>(state));
}

}  // namespace Pelquin
