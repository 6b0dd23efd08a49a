/*
 * Moves a tool that rides to and fro until a tap stops it, then carries out the strike or the
 * miss. Stop pauses the riding loop and Resume continues it, while MoveTo handles the separate
 * motion between the tool's marked points. The guide is visible just while the tool rides, and
 * OnFrame relies on that to change the faces as the tool nears its target.
 */
#include "minigames/framework/tap_correct/rider.h"

#include "shell_ui/kit/face.h"

namespace Pelquin::TapCorrect {
namespace {

constexpr float kNear = 2.2f;  // tolerances: this close, the faces hold their breath
constexpr float kSlideSeconds = 0.5f;

}  // namespace

Sprite FaceFor(Mood mood) {
  // Indexed by the value of the mood, so the names must keep the order of Mood.
  constexpr const char* kNames[] = {"calm", "tense", "happy", "sad"};
  return fmt::format("tap_common/face_{}", kNames[static_cast<int>(mood)]);
}

void SetMood(const Object& root, Mood mood) {
  for (Face* face : root.AllBelow<Face>(Object::Among::All)) face->SetMood(FaceFor(mood));
}

// Depth is left out, so objects drawn at different depths can still be measured against each
// other.
float DistanceBetween(const Object& a, const Object& b) {
  return glm::distance(Vec2(a.WorldPosition()), Vec2(b.WorldPosition()));
}

void HintUntilFirstWin(LevelKit& kit, NailWood& piece, std::string key) {
  kit.missionCount->SetActive(!kit.IsChallenge());
  kit.missionTime->Owner().SetX(0);
  piece.objFakeSelect->SetActive(kit.IsChallenge() && Store::GetInt(key) != 1);
  kit.winShown.Add(kit, [key = std::move(key)] { Store::SetInt(key, 1); });
}

// An entry of (8, -4.33) and an offset of (-8, 0) bring the new piece to rest at (0, -4.33). The
// caller's reference changes only after the slide, so the variable behind the pointer must outlive
// this routine.
Routine ChangePiece(Ref<NailWood>* piece, Template<NailWood> origin, Vec2 entry, Vec2 offset) {
  const Ref<NailWood> old = *piece;
  const Ref<NailWood> fresh = Spawn(origin, *old->Owner().Parent());
  fresh->objFakeSelect->Hidden();
  fresh->Owner().SetWorldPosition(entry);
  Animate(old).Move(offset, kSlideSeconds).Relative();
  co_await Animate(fresh).Move(offset, kSlideSeconds).Relative();
  old->Owner().Destroy();
  *piece = fresh;
}

bool Rider::Stop() {
  // Paused before measuring, so that the result belongs to the place where the tool is seen to
  // stop.
  doMoveLoop->Get().Pause();
  guide->Hidden();
  SetMood(audience, Mood::Tense);
  kit->soundAll->PlayFxSound(Clip("tap_common/go"));
  Log::Error("{}", Distance());
  return Distance() <= disCheck;
}

void Rider::Resume() {
  doMoveLoop->Get().Play();
  guide->SetActive(true);
  isNear_ = false;
  SetMood(audience, Mood::Calm);
}

void Rider::Restart() {
  pointDrill->SetActive(true).At(pointMoveUp->Position()).SetScale(0);
  // The tool is already at this point, so the move only grows it from nothing to the point's
  // scale.
  MoveTo(pointMoveUp, 0.2f);
  doMoveLoop->Get().Restart();
  Resume();
}

Tween Rider::MoveTo(const Object& point, float seconds) {
  const Vec3 from = pointDrill->Position();
  const Vec3 fromScale = pointDrill->Scale();
  // Two motions at once would both write the tool's place and scale. The new one starts from
  // wherever the old one left them.
  motion_.Kill();
  return motion_ = Animate().Value(
             0, 1, seconds, [this, from, fromScale, to = point.Position(), toScale = point.Scale()](float t) {
               pointDrill->At(Lerp(from, to, t)).SetScale(Lerp(fromScale, toScale, t));
             });
}

Routine Rider::Stamp(Ref<NailWood> piece, Ref<Particles> vfxBuff) {
  piece->objFakeSelect->Hidden();
  // This easing draws back a little before it strikes.
  co_await MoveTo(pointMoveDown, 1).Eased(Ease::InBack, 3);
  kit->soundAll->PlayFxSound(kHit);
  pointDrill->Hidden();
  vfxBuff->Play();
  piece->pointNail->SetActive(true);
  piece->actionMove->Get().Play();
  SetMood(audience, Mood::Happy);
  Vibration::Vibrate(50);
}

Routine Rider::Miss(float seconds) {
  co_await MoveTo(pointMoveDown, seconds).Eased(Ease::InBack, 2);
  kit->soundAll->PlayFxSound(Clip("tap_common/miss"));
  Particles::Burst(audience, "tap_common/miss", pointDrill->WorldPosition());
  Animate(pointDrill).Wobble(9, 0.5f);
  SetMood(audience, Mood::Sad);
}

Routine Rider::LoseOrRetry() {
  if (kit->IsChallenge()) {
    kit->Lose(0);
  } else {
    co_await Rise();
  }
}

Routine Rider::Rise() {
  co_await MoveTo(pointMoveUp, 0.5f);
  // Only once the tool is up again, or it would ride on at the height of the miss.
  Resume();
}

void Rider::OnFrame() {
  if (!guide->IsActive() || kit->isDoneGame) return;
  // With a disCheck of 0.34, the faces grow tense within 0.748 units.
  const bool isNear = Distance() < disCheck * kNear;
  // The faces are set only when the answer changes, not on each frame.
  if (std::exchange(isNear_, isNear) != isNear) SetMood(audience, isNear ? Mood::Tense : Mood::Calm);
}

}  // namespace Pelquin::TapCorrect
