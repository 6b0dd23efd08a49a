#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/render/text.h"

// The score and the coins, whose labels count up to each new value.
namespace BlockPuzzle {

// "12,345"; 0 is an empty text.
std::string Grouped(int number);

class ScoreManager : public Component {
 public:
  Ref<Label> txtScore;
  Ref<Label> txtBestScore;  // as stored when the game began
  Ref<Object> scoreAnimator;
  Ref<Label> txtAnimatedText;

  // When `animated`, the amount floats up from the pointer.
  void AddScore(int amount, bool animated = true);
  int GetScore() const { return Score; }

  void OnCreate() override;

 private:
  void Float(int amount);
  Routine ShowScore(int from);

  int Score = 0;
};

class CurrencyManager : public Singleton<CurrencyManager> {
 public:
  int InitialCoinBalance = 100;
  Event<int> OnCoinBalanceUpdated;

  void AddCoinBalance(int amount);
  int GetCoinBalance() const { return coinBalance; }

  void OnAwake() override;

 private:
  int coinBalance = 0;
};

class CoinBalance : public Component {
 public:
  Ref<Label> txtCoinBalance;

  void OnEnable() override;
  void OnDisable() override { subscription_.End(); }

 private:
  void CountTo(int balance);

  Subscription subscription_;
};

}  // namespace BlockPuzzle
