/*
 * Builds the row of booster buttons with its reset button and decides how a tap on a booster is
 * paid for. A tap goes to Press, which turns it down if the game is over or the booster has no
 * target, and otherwise takes the free use or asks for a rewarded ad; both ways end in Use.
 * Whether the free use is spent is kept in Store under the current theme's keys, and isVideo and
 * the two badges mirror it. SetIsVideo keeps that mirror in step, while Press and Refund write the
 * stored value themselves.
 */
#include "minigames/puzzles/drop_merge/ui_booster_fruits.h"

#include "engine/app/app.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/style.h"

namespace Pelquin::Merge {
namespace {

const ThemeNames& Names() { return FruitsManager::Ins()->Names(); }

// A booster that waits for a tap must have something to be tapped, or it would wait for ever.
bool HasTarget(Booster booster) {
  // DeleteOne needs one fruit in play and UpSize needs one that can still grow; DeleteSmall and
  // Vibra pass whatever the board holds.
  const FruitsManager& game = FruitsManager::Ins();
  if (booster == Booster::DeleteOne) return game.numFruits >= 1;
  return booster != Booster::UpSize || game.HasUpgradable();
}

// Checks the game and the target again, although Press has done so, because a reward arrives some
// time after the tap and the board may have changed by then.
void Use(Booster booster) {
  FruitsManager& game = FruitsManager::Ins();
  if (game.isDoneGame || !HasTarget(booster)) return;
  if (booster == Booster::DeleteSmall) return game.DeleteAllFruitSizeSmall();
  if (booster == Booster::Vibra) return game.RotateVibra();
  // Reached by the two boosters that wait for a tap: true selects a piece for DeleteOne, false for
  // UpSize.
  game.ChangeSelectMode(booster == Booster::DeleteOne);
}

Button& AddKey(Object& bar, std::string name, float x, Sprite glyph) {
  Object& key = bar.Add(std::move(name)).At(x, 0);
  key.With<Image>("merge_props/booster");
  key.Add("glyph").At(0, 4).With<Image>(std::move(glyph));
  return Clickable(key);
}

// On a taller screen the bar rises to the middle of the counter's front.
float BarHeight() { return kBannerHeight + 84 + (Screen::Size().y - Screen::kShortest) / 5; }

}  // namespace

void UIBoosterFruits::OnCreate() {
  // BarHeight depends on the screen's size, so the height set at creation has to be worked out
  // again on a resize.
  App::ScreenResized().Add(*this, [this] { Owner().SetY(BarHeight()); });
  btnDeleteFruits->clicked.Add(*this, &UIBoosterFruits::OnClickBtnDeleteFruits);
  btnDeleteOnly1->clicked.Add(*this, &UIBoosterFruits::OnClickBtnDeleteOnly1);
  btnUpSizeFruits->clicked.Add(*this, &UIBoosterFruits::OnClickUpSizeFruits);
  btnVibraAll->clicked.Add(*this, &UIBoosterFruits::OnClickBtnVibraAll);
  btnReset->clicked.Add(*this, &UIBoosterFruits::OnClickBtnReset);
}

void UIBoosterFruits::Init() {
  // Must come before the flags are read, or the buttons would show yesterday's spent uses.
  CheckNewDay();
  for (int i = 0; i < kBoosterCount; ++i) SetIsVideo(i, Store::GetInt(Names().freeUseKeys[i]) == 1);
}

void UIBoosterFruits::CheckNewDay() {
  if (!Utilities::Helper::CheckNewDay(GetTimeLoginFruitMerge(), true)) return;
  for (const char* key : Names().freeUseKeys) Store::SetInt(key, 0);
  SetTimeLoginOneLine(Clock::Format(Clock::Now()));
}

std::string UIBoosterFruits::GetTimeLoginFruitMerge() { return Store::GetString(Names().dayKey); }
void UIBoosterFruits::SetTimeLoginOneLine(std::string time) {
  Store::SetString(Names().dayKey, std::move(time));
}

void UIBoosterFruits::SetIsVideo(int index, bool isSpent) {
  isVideo[index] = isSpent;
  objVideo[index]->SetActive(isSpent);
  objFree[index]->SetActive(!isSpent);
}

// Changes the stored flag as well as the badge, so the use is still free when Init next reads it.
void UIBoosterFruits::Refund(Booster booster) {
  const int index = static_cast<int>(booster);
  Store::SetInt(Names().freeUseKeys[index], 0);
  SetIsVideo(index, false);
}

// For example, the day's first tap on Vibra finds isVideo[3] false, stores 1, swaps the badge and
// shakes; the second finds it true and asks for the ad in boosterAds[3].
void UIBoosterFruits::Press(Booster booster) {
  const int index = static_cast<int>(booster);
  if (FruitsManager::Ins()->isDoneGame) return;
  if (!HasTarget(booster)) {
    // Nothing is spent on this path; a tap while the notice is still up starts its animation
    // afresh.
    objTextNoFruits->SetActive(true);
    objTextNoFruits->Get().Restart();
  } else if (isVideo[index]) {
    PelquinAdManager::ShowAdsReward(
        *this, [booster] { Use(booster); }, Names().boosterAds[index]);
  } else {
    // Recorded before the effect runs, so a Refund made during the effect is not overwritten.
    Store::SetInt(Names().freeUseKeys[index], 1);
    SetIsVideo(index, true);
    Use(booster);
  }
}

void UIBoosterFruits::OnClickBtnReset() { FruitsManager::Ins()->ResetLevel(); }

UIBoosterFruits& AddBoosterBar(Object& canvas) {
  Object& root = canvas.Add("objUIBooster").Anchor(kBottom).At(0, BarHeight()).Hidden();
  auto& bar = root.With<UIBoosterFruits>();
  // Counts up as boosters are added, so the four calls below must keep the order of Booster: the
  // click handlers index the badges by that enum. The keys land at x = -400, -220, -40 and 140.
  int index = 0;
  const auto addBooster = [&](std::string name, Sprite glyph) -> Button& {
    Button& button = AddKey(root, std::move(name), -400 + 180 * index, std::move(glyph));
    Object& free = button.Owner().Add("objFree").At(46, 54).Size(92, 48).SetAngle(-10);
    free.With<Image>("merge_props/tag").Tint(kGreen);
    free.Add("txtLabel").With<Label>("FREE", Outlined(28));
    bar.objFree[index] = free;
    Object& video = button.Owner().Add("objVideo").At(56, 52).SetScale(0.7f);
    bar.objVideo[index++] = video.With<Image>("ui/video_badge").Owner();
    return button;
  };
  bar.btnDeleteFruits = addBooster("btnDeleteFruits", "merge_props/sweep");
  bar.btnDeleteOnly1 = addBooster("btnDeleteOnly1", "merge_props/cut");
  bar.btnUpSizeFruits = addBooster("btnUpSizeFruits", "merge_props/grow");
  bar.btnVibraAll = addBooster("btnVibraAll", "merge_props/shake");
  bar.btnReset = AddKey(root, "btnReset", 400, "merge_props/reset");

  Object& notice = canvas.Add("objTextNoFruits").At(0, -200).Hidden();
  notice.With<Label>("Drop a piece first!", Outlined(72, kYellow));
  const auto popUp = [](Tweener it) {
    return it.Sequence().Then(it.Scale(0, 0.25f).From().Eased(Ease::OutBack)).ThenWait(1.2f);
  };
  bar.objTextNoFruits = notice.With<TweenPlayer>(popUp);
  // Hides the notice once it has popped in for 0.25 s and stood for 1.2 s.
  bar.objTextNoFruits->done.Add(notice, [&notice] { notice.Hidden(); });
  return bar;
}

}  // namespace Pelquin::Merge
