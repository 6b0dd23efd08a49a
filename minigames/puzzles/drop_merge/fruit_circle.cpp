/*
 * Runs one piece from waiting to merging: it follows the finger, falls on release and joins an
 * equal piece on contact. OnFrame sets the priorities: a revive's clearing first, then a frozen
 * game, then a booster's choice, and only after these growth, the top line and aiming. The physics
 * callbacks set the state that OnFrame reads on later frames. Spawning, scoring and the end of the
 * game are left to FruitsManager.
 */
#include "minigames/puzzles/drop_merge/fruit_circle.h"

#include "engine/physics/physics.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"

namespace Pelquin::Merge {
namespace {

// These values index spriteFruits, so the two orders must match.
enum Face { kAtRest, kReacting, kStruck };

constexpr float kReviveClearsAbove = 0.5f;  // world y
constexpr float kGrowthPerFrame = 0.05f;

float IdlePause() { return Random::Cosmetic().Range(4.0f, 10.0f); }

}  // namespace

// A world radius of 0.5 gives 0.65, so the check at release also finds pieces up to 0.15 beyond
// the rim.
float FruitCircle::GetRadius() const {
  Log::Info("radius ---- {}", WorldRadius());
  return 1.3f * WorldRadius();
}

bool FruitCircle::CheckNoTouchUI() { return !Ui::IsPointerOver(); }

void FruitCircle::OnStart() {
  timeTurnOnEmoji = IdlePause();
  // A finger that is down already takes the piece over, unless it came down on a button.
  isCanMove = CheckNoTouchUI();
}

void FruitCircle::OnFrame() {
  FruitsManager& game = FruitsManager::Ins();
  // Must come before the isDoneGame test, because the game still counts as done until Revive.
  // Pieces with their centre at or above the limit go; the others get their full top-line time
  // back.
  if (game.isCheckContinue) {
    if (!IsReady() && Position().y >= kReviveClearsAbove) return game.DestoryFruits(*this);
    timeCheckLose = kTopLineSeconds;
  }
  // Acts only on a change, or SetFrozen would reset the face on every frame.
  if (game.isDoneGame != isNotKinematic) SetFrozen(game.isDoneGame);
  if (game.isDoneGame) return;

  AnimateFace();
  if (game.isStopSelectFruits) return AwaitChoice();
  // The waiting piece is left out: it keeps isStopSelect until ShowReadyPiece clears it, and so
  // cannot be aimed while an upgrade plays out.
  if (isStopSelect && !IsReady()) StopSelect();

  Grow();
  if (fruitState == FruitState::Collision) WatchTopLine();
  if (IsReady() && !isStopSelect) Aim();
}

void FruitCircle::SetFrozen(bool frozen) {
  isNotKinematic = frozen;
  circleCol->SetEnabled(!frozen);
  rgBody->Freeze(frozen, frozen, frozen);
  objLine->SetActive(false);
  ShowFace(frozen ? kReacting : kAtRest);
}

void FruitCircle::Grow() {
  const float scale = Owner().Scale().x;
  // From 0.8 it takes about four frames to reach 1, and then the scale goes to 1.4 in one step.
  Owner().SetScale(scale < 1 ? scale + kGrowthPerFrame : kGrownScale);
}

void FruitCircle::AnimateFace() {
  if (timeAllowEmoji <= 0) isCanEmoji = true;
  timeAllowEmoji -= Time::Delta();
  timeTurnOnEmoji -= Time::Delta();
  if (timeTurnOnEmoji > 0) return;
  // Drawn anew even if TurnOnEmoji then refuses, so a prompt that falls within the cooldown is
  // skipped, not postponed.
  timeTurnOnEmoji = IdlePause();
  TurnOnEmoji();
}

void FruitCircle::TurnOnEmoji() {
  if (!isCanEmoji || isDelete) return;
  timeAllowEmoji = kEmojiPause;
  isCanEmoji = false;
  ShowFace(kReacting);
  After(Random::Cosmetic().Range(0.1f, 1.0f), [this] { TurnOffEmoji(); });
}

void FruitCircle::TurnOffEmoji() {
  // This comes late, by a timer: a piece frozen or struck in the meantime keeps the face it was
  // given.
  if (!isNotKinematic && spriteFruit->sprite != spriteFruits[kStruck]) ShowFace(kAtRest);
}

void FruitCircle::TurnOnEmoDead() { ShowFace(kStruck); }

void FruitCircle::AwaitChoice() {
  FruitsManager& game = FruitsManager::Ins();
  if (game.isUpSize && fruitType == Eleven) return;
  // The look is put on once. The waiting piece is no choice, so it shows neither its picture nor
  // the mark.
  if (!std::exchange(isStopSelect, true)) {
    objLine->SetActive(false);
    pointFruit->SetActive(!IsReady());
    objSelect->SetActive(!IsReady());
  }
  if (IsReady() || !Ui::PressedOutside() || !circleCol->Contains(PointerInWorld())) return;
  // Lowered before the booster acts, so that a piece whose frame comes later cannot answer the
  // same tap.
  game.isStopSelectFruits = false;
  if (game.isUpSize) return game.UpSizeSelectMode(*this);
  isDelete = true;
  game.DeleteSelectMode(*this);
}

void FruitCircle::StopSelect() {
  isStopSelect = false;
  isCanMove = false;  // the finger that made the choice must not drop a piece as it lifts
  pointFruit->SetActive(true);
  objSelect->SetActive(false);
}

// The time has to run out without a break: a piece that leaves the top line starts again from the
// full two seconds.
void FruitCircle::WatchTopLine() {
  if (!isTouchFinish) {
    timeCheckLose = kTopLineSeconds;
  } else if (timeCheckLose >= 0) {
    timeCheckLose -= Time::Delta();
  } else {
    FruitsManager::Ins()->ShowEndGame();
  }
}

void FruitCircle::Aim() {
  FruitsManager& game = FruitsManager::Ins();
  if (Input::Pressed()) {
    isCanMove = CheckNoTouchUI();
    game.kit->tutorial->Learn();
  }
  // The countdown to an ad stops time and covers the jar.
  if (Time::Scale() == 0) isCanMove = false;
  const bool mayAim = isCanMove && !game.kit->isDoneGame;
  objLine->SetActive(mayAim && Input::Held());
  if (!mayAim || !(Input::Held() || Input::Released())) return;

  // With a limit_x of 2 and a board scale of 1.05, the piece stays within 2.1 of the middle.
  const float limit = limit_x * game.numScreen;
  Owner().SetWorldPosition(Vec2(std::clamp(PointerInWorld().x, -limit, limit), Position().y));
  if (!Input::Released()) return;
  Release(FruitState::Dropping);
  // Counts the piece before the check below can merge it and count it off again.
  game.OnDropped();
  CheckImmediateCollision();
}

void FruitCircle::Release(FruitState state) {
  fruitState = state;
  // A long fall covers more than a small piece's radius in one step.
  rgBody->SetGravityScale(FruitsManager::Ins()->gravityScale).SetContinuous(state == FruitState::Dropping);
  circleCol->SetTrigger(false);
}

void FruitCircle::CheckImmediateCollision() {
  for (Collider* collider : Physics::OverlapCircle(Position(), GetRadius())) {
    if (&collider->Owner() == &Owner() || collider->Owner().tag != kTag) continue;
    // A contact that follows is then no landing, as OnCollisionEnter no longer finds Dropping.
    fruitState = FruitState::Collision;
    if (auto* other = collider->Owner().Get<FruitCircle>(); other && TryMerge(*other)) return;
  }
}

bool FruitCircle::TryMerge(FruitCircle& other) {
  if (isMerge || other.isMerge || other.fruitType != fruitType || fruitType == Eleven) return false;
  Log::Warning("{}", static_cast<int>(fruitType));
  // Set on both, as each piece may be told of the same contact; the second report then makes no
  // second merge.
  isMerge = other.isMerge = true;
  const Vec2 here = Position(), there = other.Position();
  other.Owner().DestroyNow();
  Owner().DestroyNow();
  FruitsManager::Ins()->CombineFruit(here, there, fruitType);
  return true;
}

void FruitCircle::OnCollisionEnter(const Contact& contact) {
  const Object& other = contact.other.Owner();
  if (IsReady() || (other.tag != kTag && other.tag != kWallTag)) return;
  if (auto* piece = other.Get<FruitCircle>(); piece && TryMerge(*piece)) return;
  TurnOnEmoji();
  rgBody->SetContinuous(false);
  if (std::exchange(fruitState, FruitState::Collision) == FruitState::Dropping) {
    // Only the speed along the contact's normal counts, so a glancing touch lands softly.
    FruitsManager::Ins()->OnLanded(*this, std::abs(glm::dot(contact.relativeVelocity, contact.normal)));
  }
}

void FruitCircle::OnTriggerStay(Collider& other) {
  if (IsReady() || other.Owner().tag != kTopTag) return;
  isTouchFinish = true;
  // A piece still falling past the line sets the flag above but raises no warning.
  if (fruitState == FruitState::Collision) FruitsManager::Ins()->WarnOfTopLine();
}

void FruitCircle::OnTriggerExit(Collider& other) {
  if (other.Owner().tag == kTopTag) isTouchFinish = false;
}

}  // namespace Pelquin::Merge
