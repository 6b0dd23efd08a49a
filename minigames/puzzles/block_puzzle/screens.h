#pragma once

#include "engine/render/text.h"
#include "engine/ui/touchable.h"
#include "minigames/puzzles/block_puzzle/game_mode.h"

class TweenPlayer;

// The screens that do more than open and close one another.
namespace BlockPuzzle {

class SelectMode : public Component {
 public:
  Ref<Group> cards;

  // The cards fly out, and then the game begins.
  void OnModeChosen(GameMode mode) { Start(StartGame(mode)); }

  void OnEnable() override { ShowCards(); }

 private:
  void ShowCards();
  Routine StartGame(GameMode mode);
};

// Holds the timer while it shows.
class PausedScreen : public Component {
 public:
  void OnHome();
  void OnReset();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool hasGameExit = false;
};

// Play on after an ad, or leave for the shell's home.
class Rescue : public Component {
 public:
  Ref<Button> btnKeepGoing;
  Ref<Button> btnNoThanks;
  Ref<Label> txtRescueReason;
  Ref<Label> txtOffer;

  void OnEnable() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void KeepGoing();
  void NoThanks();
};

class GameOver : public Component {
 public:
  Ref<Label> txtScore;
  Ref<Label> txtBestScore;
  Ref<Label> txtCoinReward;
  Ref<Object> objNewBest;

  // Stores the mode's best, and pays the coins.
  void SetLevelScore(int score, int coinReward);
};

}  // namespace BlockPuzzle
