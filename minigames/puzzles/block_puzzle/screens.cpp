/*
 * Runs the choice of mode, the pause, the rescue offer and the final score. Games begin and end
 * through StackManager, which spawns the GamePlay screen and destroys it again. The pause screen
 * can close with or without a game, so it checks GamePlay::Instance() before it touches the timer.
 * A chosen mode must be written to GameController before the game's screen is spawned.
 */
#include "minigames/puzzles/block_puzzle/screens.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/audio.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/game_play.h"
#include "minigames/puzzles/block_puzzle/stack_manager.h"
#include "services/ads/ad_manager.h"
#include "services/ads/pelquin_ad_manager.h"

namespace BlockPuzzle {
namespace {

void SoundShellButton() {
  Pelquin::SoundManager& sounds = Pelquin::SoundManager::Instance();
  sounds.StopFxSound2();
  sounds.PlaySoundButton();
}

}  // namespace

void SelectMode::ShowCards() {
  cards->interactable = true;
  for (TweenPlayer* player : Owner().AllBelow<TweenPlayer>()) player->Get().Restart();
}

// The 0.9 seconds give the cards' tweens time to run backwards. If input is refused by then,
// ShowCards brings the cards back and no game starts.
Routine SelectMode::StartGame(GameMode mode) {
  cards->interactable = false;
  for (TweenPlayer* player : Owner().AllBelow<TweenPlayer>()) player->Get().PlayBackwards();
  co_await Wait{0.9f};
  if (!InputManager::Instance()->canInput()) co_return ShowCards();

  StackManager& screens = StackManager::Instance();
  GameController::gameMode() = mode;
  screens.ActivateGamePlay();
  ExtentionMethods::Deactivate(screens.mainMenu);
  ExtentionMethods::Deactivate(Owner());
}

void PausedScreen::OnEnable() {
  hasGameExit = false;
  if (const auto game = GamePlay::Instance()) game->PauseTimer();
}

// Leaves the timer alone when the game is being left or when this screen is itself being
// destroyed.
void PausedScreen::OnDisable() {
  if (hasGameExit || Owner().IsDoomed()) return;
  if (const auto game = GamePlay::Instance()) game->ResumeTimer();
}

void PausedScreen::OnHome() {
  StackManager& screens = StackManager::Instance();
  // Must be set before Deactivate, because hiding the screen runs OnDisable, which reads it.
  hasGameExit = true;
  ExtentionMethods::Activate(screens.mainMenu);
  screens.DeactivateGamePlay();
  ExtentionMethods::Deactivate(Owner());
}

void PausedScreen::OnReset() {
  StackManager::Instance()->DeactivateGamePlay();
  GameProgressManager::ClearProgress();
  // ActivateGamePlay spawns nothing while gamePlayScreen still refers to a screen, so the new game
  // waits 0.1 seconds for the old one to go.
  After(0.1f, [this] {
    StackManager::Instance()->ActivateGamePlay();
    ExtentionMethods::Deactivate(Owner());
  });
}

void Rescue::OnStart() {
  btnKeepGoing->clicked.Add(*this, &Rescue::KeepGoing);
  btnNoThanks->clicked.Add(*this, &Rescue::NoThanks);
}

void Rescue::OnEnable() {
  static constexpr std::pair<const char*, const char*> kWords[] = {
      {"Out of moves", "Clear the middle of the board and play on?"},
      {"Bomb counter zero", "Wind the bomb back and play on?"},
      {"Time Over", "Play on with 30 more seconds?"},
  };
  const GameOverReason reason = GamePlay::Instance()->gamePlayUI->currentGameOverReson;
  // The reason's number picks the row, so kWords must keep the order of GameOverReason: value 2
  // gives "Time Over".
  std::tie(txtRescueReason->text, txtOffer->text) = kWords[static_cast<int>(reason)];
  if (const auto sounds = Pelquin::SoundManager::Instance()) {
    sounds->StopSound(GameSound::BGM);
    sounds->PlaySoundWin();
  }
  Pelquin::PelquinAdManager::LoadBannerCollab(false);
  btnKeepGoing->interactable = true;
}

void Rescue::KeepGoing() {
  if (!InputManager::Instance()->canInput()) return;
  // Keeps a second press from rescuing the game twice. OnEnable makes the button usable again for
  // the next offer.
  btnKeepGoing->interactable = false;
  GamePlay::Instance()->OnRescueDone(false);
  ExtentionMethods::Deactivate(Owner());
  SoundShellButton();
  Pelquin::PelquinAdManager::ShowInterstitial("inter_replay_lose_normal", true);
}

void Rescue::NoThanks() {
  SoundShellButton();
  StackManager::Instance()->DeactivateGamePlay();
  Pelquin::GameManager::Instance()->LoadHome();
  Pelquin::PelquinAdManager::ShowInterstitial("inter_home_lose_normal", true);
}

void Rescue::OnDestroy() {
  if (const auto ads = Pelquin::AdManager::Instance()) ads->ShowMREC(false);
}

// `best` stays the old record after the store, so the later comparisons still hold. With a best of
// 500, a score of 500 is stored again but leaves objNewBest hidden, while 501 shows it. A negative
// record counts as 0.
void GameOver::SetLevelScore(int score, int coinReward) {
  const std::string key = GameController::ModeKey("BestScore_");
  const int best = std::max(Store::GetInt(key), 0);
  if (score >= best) Store::SetInt(key, score);
  txtScore->text = std::to_string(score);
  txtBestScore->text = std::to_string(std::max(score, best));
  txtCoinReward->text = std::to_string(coinReward);
  objNewBest->SetActive(score > best);
  CurrencyManager::Instance()->AddCoinBalance(coinReward);
  AudioManager::Instance()->PlaySound(AudioManager::Instance()->gameOverSound);
}

}  // namespace BlockPuzzle
