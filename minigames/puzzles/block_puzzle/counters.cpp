/*
 * Keeps the score and the coin balance, and lets their labels catch up over some frames. The
 * numbers themselves change at once, so a reader of GetScore or GetCoinBalance never gets a
 * half-counted value. A new change stops the count in progress before it starts its own, so that
 * two routines don't write to one label.
 */
#include "minigames/puzzles/block_puzzle/counters.h"

#include <charconv>
#include <climits>

#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"

namespace BlockPuzzle {
namespace {

constexpr std::string_view kCoinKey = "coinBalance";

Routine CountUp(Ref<Label> label, int from, int to, int frames) {
  // The division drops the remainder, and the last line makes up for it: 0 to 125 in 10 frames
  // goes 12, 24 and so on to 108, then 125. A difference smaller than `frames` stands still and
  // then jumps.
  const int step = (to - from) / frames;
  for (int k = 1; k < frames; ++k) {
    label->text = Grouped(from + k * step);
    co_await NextFrame{};
  }
  label->text = Grouped(to);
}

}  // namespace

std::string Grouped(int number) {
  if (number == 0) return "";
  std::string text = std::to_string(number);
  // The bound is 1 for a negative number, so that -123 doesn't get a comma after its sign.
  for (int at = Count(text) - 3; at > (number < 0); at -= 3) text.insert(at, ",");
  return text;
}

void ScoreManager::OnCreate() {
  const int best = Store::GetInt(GameController::ModeKey("BestScore_"));
  txtScore->text = "0";
  txtBestScore->text = best > 0 ? Grouped(best) : "0";
}

void ScoreManager::AddScore(int amount, bool animated) {
  if (amount == 0) return;
  Score += amount;
  if (animated) Float(amount);
  StopRoutines();
  Start(ShowScore(Score - amount));
}

void ScoreManager::Float(int amount) {
  constexpr float kEdge = 170;  // keeps the label on the screen
  Vec2 position = Input::Position();
  position.x = std::clamp(position.x, kEdge, Screen::kWidth - kEdge);
  scoreAnimator->SetWorldPosition(FromScreen(scoreAnimator, position)).SetActive(true);

  txtAnimatedText->text = fmt::format("+{}", amount);
  txtAnimatedText->color.a = 1;
  Tweener label = Animate(txtAnimatedText->Owner().At(0, 190).SetScale(0));
  // A second score may come while the label still floats for the first.
  label.Kill();
  label.Scale(amount >= 100 ? 1.4f : 1, 0.25f).Eased(Ease::OutBack);
  label.MoveY(340, 0.9f);
  label.Fade(0, 0.3f).Delay(0.6f);
  Animate(txtScore).Punch({0.18f, 0.18f}, 0.3f);
}

Routine ScoreManager::ShowScore(int from) {
  co_await CountUp(txtScore, from, Score, 10);
  // Longer than the 0.9 seconds of the float, which has to end before its object is hidden.
  co_await Wait{1};
  scoreAnimator->SetActive(false);
}

void CurrencyManager::OnAwake() {
  coinBalance = Store::GetInt(kCoinKey, InitialCoinBalance);
  if (coinBalance < 0) coinBalance = InitialCoinBalance;
}

void CurrencyManager::AddCoinBalance(int amount) {
  // Adds in 64 bits, where the sum can't overflow, and then clamps. Spending more than there is
  // leaves 0.
  coinBalance = std::clamp<int64_t>(int64_t{coinBalance} + amount, 0, INT_MAX);
  Store::SetInt(kCoinKey, coinBalance);
  OnCoinBalanceUpdated(coinBalance);
}

void CoinBalance::OnEnable() {
  CurrencyManager& currency = CurrencyManager::Instance();
  subscription_ = currency.OnCoinBalanceUpdated.Add(*this, &CoinBalance::CountTo);
  // Changes made while this was disabled weren't heard, so the label catches up here.
  CountTo(currency.GetCoinBalance());
}

void CoinBalance::CountTo(int balance) {
  std::string digits = txtCoinBalance->text;
  std::erase(digits, ',');
  int shown = 0;
  // Counts on from what the label shows, even halfway through a count. Parsing would stop at a
  // comma, hence the erase above, and an empty text leaves 0.
  std::from_chars(digits.data(), digits.data() + digits.size(), shown);
  StopRoutines();
  Start(CountUp(txtCoinBalance, shown, balance, 50));
}

}  // namespace BlockPuzzle
