#include "minigames/casual/cut_fifty/cut50.h"

#include <cmath>

#include "engine/render/camera.h"

namespace Pelquin::Cut50 {
namespace {

enum Sound { kCut, kPart, kTick, kThud };  // the kit's clips, as the levels' data lists them

constexpr const char* kLevelKey = "currentLevelCut50";
constexpr const char* kIndexKey = "index_cut_50";
constexpr const char* kTutKey = "TutCutMeat";
constexpr const char* kTargetKey = "ChangeCutMeat";

constexpr float kCountSeconds = 1;
constexpr float kWinDelay = 1.5f;
constexpr float kLoseDelay = 0.5f;
constexpr float kStrike = 0.12f;  // the knife's way through the item
// Truncating a share that the cut made exact must not lose a whole unit to rounding.
constexpr float kRoundingSlack = 1e-3f;

// The highest or lowest point of a side, whose pieces' colliders are asked for the point nearest `far`.
float Extreme(const std::vector<SlicePiece>& side, Vec2 far, bool highest) {
  float extreme = highest ? -1e9f : 1e9f;
  for (const SlicePiece& piece : side) {
    if (!piece.piece) continue;
    const float y = piece.piece->Owner().Get<PolygonCollider>()->ClosestPoint(far).y;
    extreme = highest ? std::max(extreme, y) : std::min(extreme, y);
  }
  return extreme;
}

// How far a side can move out, at most `reach`, so that once turned a quarter about `centre` (to the left
// when `turn` is positive) it still lies within the camera's view. Negative to the left.
float Parting(const std::vector<SlicePiece>& side, Vec2 centre, float turn, float reach) {
  constexpr float kMargin = 0.3f;
  const Rect view = Camera::Main()->View();
  float least = 1e9f;
  float most = -1e9f;
  for (const SlicePiece& piece : side) {
    const Object& object = piece.piece->Owner();
    for (const Vec2 point : object.Get<PolygonCollider>()->Outline()) {
      const Vec2 off = object.ToWorld(point) - centre;
      const float x = centre.x + (turn > 0 ? -off.y : off.y);
      least = std::min(least, x);
      most = std::max(most, x);
    }
  }
  return reach < 0 ? std::min(0.0f, std::max(reach, view.min.x + kMargin - least))
                   : std::max(0.0f, std::min(reach, view.max.x - kMargin - most));
}

}  // namespace

void Cut50Manager::OnStart() {
  kit->Begin({.onChoice = [this] { ChangeItemChoose(); },
              .onTimeOut =
                  [this] {
                    if (moveLeftRight) moveLeftRight->SetStopMove(true);
                    if (moveUpDown) moveUpDown->SetStopMove(true);
                  }});
  if (isCutMeat) {
    StartWeight();
  } else {
    StartHalf();
  }
  // The two levels share the hint, which goes for good only once a weight has been cut right.
  if (Store::GetInt(kTutKey) == 0) kit->tutorial->ShowDrag(*knife, *pointHint);
}

void Cut50Manager::StartHalf() {
  if (kit->IsChallenge()) {
    ChangeItem(kit->ChallengeVariant(kLevelKey, Count(objCutOrigins)));
    return;
  }
  ListFreeItems();
  indexLevelCurrent = Store::GetIndex(kIndexKey, Count(listLevelCurrentNormal));
  kit->chooser->SetChoice(listLevelCurrentNormal.at(indexLevelCurrent));
  kit->chooser->ResetUI();
  ChangeItem(kit->chooser->Choice());
}

void Cut50Manager::StartWeight() {
  // A stored target that no cut could meet is drawn anew, or a lost level could never be won again.
  numTarget = Store::GetInt(kTargetKey);
  if (numTarget < kLeastTarget || numTarget > kMostTarget) {
    numTarget = Random::Range(kLeastTarget, kMostTarget + 1);
    Store::SetInt(kTargetKey, numTarget);
  }
  txtTarget->text = fmt::format("{}KG", numTarget);
  ChangeItem(0);
}

// Free play's first item is never locked, but the list must not be empty even if the data says so.
void Cut50Manager::ListFreeItems() {
  listLevelCurrentNormal = kit->chooser->FreeItems();
  if (listLevelCurrentNormal.empty()) listLevelCurrentNormal.push_back(0);
}

void Cut50Manager::ChangeItem(int numChange) {
  if (isCutDone) return;
  if (objCut) objCut->Owner().DestroyNow();
  objCut = Spawn(objCutOrigins.at(numChange), *itemHolder);
  Animate(objCut).Punch({0.12f, -0.08f}, 0.4f);
}

void Cut50Manager::ChangeItemChoose() {
  if (isCutDone || kit->isDoneGame) return;
  ChangeItem(kit->chooser->Choice());
  ListFreeItems();
  if (const int place = kit->chooser->PlaceOfChoice(); place >= 0)
    Store::SetInt(kIndexKey, indexLevelCurrent = place);
}

std::pair<Vec2, Vec2> Cut50Manager::KnifeLine() const {
  const Vec2 tip = KnifeTip();
  if (isCutMeat) return {{-20, tip.y}, {20, tip.y}};
  return {{tip.x, -5}, {tip.x, 5}};
}

void Cut50Manager::TurnOffTut() { kit->tutorial->Hide(); }

void Cut50Manager::StartCut() {
  isCutDone = true;
  if (moveUpDown) moveUpDown->SetStopMove(true);
  if (moveLeftRight) moveLeftRight->SetStopMove(true);
  objDash->SetActive(false);
  kit->soundAll->PlayFxSound(kCut);
  Vibration::Vibrate(70);
}

void Cut50Manager::Cut(Vec2 from, Vec2 to) {
  if (isCutDone || kit->isDoneGame) return;
  StartCut();
  // The cut settles the level, so the countdown stops here, and what follows only shows the result.
  kit->Decide();
  // The knife goes right through: down through the item, or across it, and back.
  const Vec2 through = isCutMeat ? Vec2(-strikeReach, 0) : Vec2(0, -strikeReach);
  Animate(*knife).Move(through, kStrike).Relative().Eased(Ease::InQuad).OnDone([this, from, to] {
    const Slices slices = Slice(*objCut, from, to);
    if (!slices.IsCut()) {
      LoseGame();  // a miss
      return;
    }
    objCut = {};
    objAll1 = slices.left;
    objAll2 = slices.right;
    Endgame();
  });
  Animate(*knife).Move(-through, 0.3f).Relative().Delay(kStrike + 0.25f).Eased(Ease::OutBack);
}

void Cut50Manager::Endgame() {
  kit->soundAll->PlayFxSound(kPart);
  if (isCutMeat) {
    EndWeight();
  } else {
    EndHalf();
  }
}

// Puts a side's pieces under one holder at their middle, so that they move and turn as one.
Object& Cut50Manager::Gather(const std::vector<SlicePiece>& side) {
  Object& holder = itemHolder->Add("side").At(Vec3(itemHolder->ToLocal(Slices::Centre(side)), 0));
  for (const SlicePiece& piece : side) piece.piece->Owner().SetParent(holder);
  return holder;
}

void Cut50Manager::EndHalf() {
  Object& left = Gather(objAll1);
  Object& right = Gather(objAll2);
  // A wide side stops short of the screen's edge.
  const float leftBy = Parting(objAll1, left.WorldPosition(), 90, -kPart);
  const float rightBy = Parting(objAll2, right.WorldPosition(), -90, kPart);
  Animate(left).Move(Vec2(leftBy, 0), 0.5f).Relative().Eased(Ease::OutCubic);
  Animate(left).Rotate(90, 0.5f).Delay(0.5f).Eased(Ease::OutBack);
  Animate(right).Move(Vec2(rightBy, 0), 0.5f).Relative().Eased(Ease::OutCubic);
  Animate(right).Rotate(-90, 0.5f).Delay(0.5f).Eased(Ease::OutBack).OnDone([this, &left, &right] {
    const auto above = [](Label& label, const Object& side, const std::vector<SlicePiece>& pieces) {
      const float x = side.WorldPosition().x;
      label.Owner().SetWorldPosition(Vec3(x, Extreme(pieces, {x, 100}, true) + 1, -1));
    };
    above(*txt1, left, objAll1);
    above(*txt2, right, objAll2);
    const float whole = Slices::Mass(objAll1) + Slices::Mass(objAll2);
    const int percent = static_cast<int>(Slices::Mass(objAll1) / whole * 100 + kRoundingSlack);
    SetPercentReward(percent, *txt1);
    SetPercentReward(100 - percent, *txt2);
  });
}

// The lower side drops onto the scale, and that side is what the scale weighs.
void Cut50Manager::EndWeight() {
  Object& lower = Gather(objAll2);
  const float bottom = Extreme(objAll2, {0, -100}, false);
  Animate(lower).Move(Vec2(0, -(bottom - kScaleY)), 0.5f).Relative().Eased(Ease::InCubic).OnDone([this] {
    kit->soundAll->PlayFxSound(kThud);
    Vibration::Vibrate(40);
    if (scalePan) Animate(*scalePan).Punch({0.06f, -0.12f}, 0.3f);
    SetPercentReward2(static_cast<int>(Slices::Mass(objAll2) + kRoundingSlack), *txt1);
  });
}

void Cut50Manager::CountUp(Label& label, int to, const char* format, std::function<void()> then) {
  label.Owner().SetActive(true);
  label.text = fmt::format(fmt::runtime(format), 0);
  auto shown = std::make_shared<int>(0);
  Animate(label)
      .Value(0, static_cast<float>(to), kCountSeconds,
             [this, &label, format, shown](float value) {
               const int now = static_cast<int>(value);
               if (now == *shown) return;
               // A tick at every few, rising with the count.
               if (now / 4 != *shown / 4) kit->soundAll->PlayFxSound(kTick, 0.9f + 0.006f * now);
               *shown = now;
               label.text = fmt::format(fmt::runtime(format), now);
             })
      .OnDone([&label, to, format, then = std::move(then)] {
        label.text = fmt::format(fmt::runtime(format), to);
        then();
      });
}

void Cut50Manager::SetPercentReward(int percent, Label& label) {
  CountUp(label, percent, "{0}%", [this, percent, &label] {
    const bool even = percent >= kLeastShare && percent <= kMostShare;
    Animate(label).Punch({0.3f, 0.3f}, 0.35f);
    if (even) {
      WinGame();
    } else {
      LoseGame();
    }
  });
}

void Cut50Manager::SetPercentReward2(int kilograms, Label& label) {
  CountUp(label, kilograms, "{0}", [this, kilograms, &label] {
    Animate(label).Punch({0.3f, 0.3f}, 0.35f);
    if (kilograms == numTarget) {
      WinGame();
    } else {
      LoseGame();
    }
  });
}

void Cut50Manager::WinGame() {
  if (std::exchange(isGameDone, true)) return;
  kit->Celebrate();
  kit->ShowWin(kWinDelay);
  if (isCutMeat) {
    Store::SetInt(kTargetKey, 0);
    Store::SetInt(kTutKey, 1);
    if (aniButcher) {
      aniButcher->SetMood("cut50/butcher_glad");
      Animate(aniButcher->Owner().Parent() ? *aniButcher->Owner().Parent() : aniButcher->Owner())
          .MoveY(0.6f, 0.25f)
          .Relative()
          .Yoyo(2);
    }
  } else if (!kit->IsChallenge()) {
    indexLevelCurrent = (indexLevelCurrent + 1) % static_cast<int>(listLevelCurrentNormal.size());
    Store::SetInt(kIndexKey, indexLevelCurrent);
  }
  Particles::Burst(Owner(), "ui/stars", itemHolder->WorldPosition()).Order(1000);
}

void Cut50Manager::LoseGame() {
  if (std::exchange(isGameDone, true)) return;
  kit->ShowLose(kLoseDelay);
  if (aniButcher) aniButcher->SetMood("cut50/butcher_sad");
}

void LinearSliceController::OnFrame() {
  Cut50Manager& game = *manager;
  if (game.isCutDone || game.kit->isDoneGame) {
    segment_.reset();
    return;
  }
  // Only a press that began off the UI cuts: a pick in the side menu never does.
  if (game.kit->Tapped()) {
    segment_ = game.KnifeLine();
    game.TurnOffTut();
  } else if (segment_ && Input::Held()) {
    segment_ = game.KnifeLine();
  }
  if (segment_ && Input::Released()) {
    // Where the knife is drawn now, whichever of it and its mover ran first in the frame before.
    const auto [from, to] = game.KnifeLine();
    segment_.reset();
    game.Cut(from, to);
  }
}

}  // namespace Pelquin::Cut50
