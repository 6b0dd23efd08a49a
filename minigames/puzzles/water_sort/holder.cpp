/*
 * Draws the runs of liquid in a tube and animates the tube as it is lifted, put back or poured
 * into another. Init fills the tube from the bottom up, and _liquids keeps that order, so its back
 * is the run that pours. MoveAndTransferLiquid carries the source tube over, tips it, changes the
 * two top runs together and brings the tube home. Amounts pass through fractions while liquid
 * flows and are rounded to whole units once it stops. Either tube can vanish between frames, so
 * the pour holds Refs and tests them after each wait.
 */
#include "minigames/puzzles/water_sort/holder.h"

#include <cmath>

#include "minigames/puzzles/water_sort/routines.h"

namespace WaterSort {
namespace {

constexpr float kTilt = 82;  // degrees
constexpr float kTiltSpeed = 3;
constexpr float kLiftSpeed = 5;
constexpr float kClipVolume = 0.35f;
constexpr float kLipHeightForEffect = 4.6f;  // local units, just under the rim
constexpr int kEffectOrder = 10;             // over the glass

// nearbyint follows the current rounding mode, which by default sends ties to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
float RoundHalfEven(float value) { return std::nearbyint(value); }

// Multiplies the two vectors as complex numbers, so (1, 0) comes out as the direction of the angle
// itself.
Vec2 Rotated(Vec2 v, float degrees) {
  const Vec2 d = Direction(degrees);
  return {v.x * d.x - v.y * d.y, v.x * d.y + v.y * d.x};
}

}  // namespace

void Liquid::SetGroupId(int id) {
  _groupId = id;
  // An id outside the palette is drawn white instead of reading past the end of the list.
  const Color color = id >= 0 && id < Count(_groupColors) ? _groupColors[id] : kWhite;
  _renderer->Tint(color);
  _bottomRenderer->Tint(color);
  // The count of whole units may be the same as before while the mark sprite differs, so the
  // cached count is voided to force a rebuild.
  marksShown_ = -1;
  LayOutMarks();
}

void Liquid::SetValue(float value) {
  Object& body = _renderer->Owner();
  // With a cap, the body starts above it and loses its height: a value of 3, a unit of 1 and a cap
  // of 0.5 put a body of 2.5 at 0.5, so the top is still at 3. At 0.9 or less the cap is hidden
  // and the body starts at the origin, since a value of 0.3 would otherwise give a negative
  // height.
  if (value > 0.9f && _isBottomLiquid) {
    _bottomRenderer->Owner().SetActive(true);
    body.At(body.Position().x, _bottomRendererSize, body.Position().z);
    body.SetScale(body.Scale().x, _unitSize * value - _bottomRendererSize);
  } else {
    _bottomRenderer->Owner().SetActive(false);
    body.At(Vec3(0));
    body.SetScale(body.Scale().x, _unitSize * value);
  }
  _value = value;
  LayOutMarks();
}

void Liquid::SetIsBottomLiquid(bool bottom) {
  _isBottomLiquid = bottom;
  SetValue(_value);
}

// A mark stands in the middle of each whole unit; a unit still on its way has none yet.
void Liquid::LayOutMarks() {
  if (!_marks) return;
  // The 0.02 makes up for float shortfall: 2.99 counts as three whole units, while 2.5 still
  // counts as two.
  const int whole = static_cast<int>(std::floor(_value + 0.02f));
  // SetValue comes here on each step of a pour, so the marks are rebuilt only when the whole count
  // changes.
  if (whole == marksShown_) return;
  marksShown_ = whole;
  _marks->DestroyChildren();
  if (_groupId < 0 || _groupId >= Count(_groupMarks)) return;
  for (int i = 0; i < whole; ++i) {
    Object& mark = _marks->Add("mark").At(0, (i + 0.5f) * _unitSize);
    mark.Size(0.52f, 0.52f).With<SpriteView>(_groupMarks[_groupId]).Order(_renderer->order + 1).layer =
        _renderer->layer;
  }
}

float Holder::CurrentTotal() const {
  float total = 0;
  for (const Ref<Liquid>& liquid : _liquids) total += liquid->Value();
  return total;
}

bool Holder::IsFull() const { return RoundHalfEven(CurrentTotal()) >= _maxValue; }

Runs Holder::CurrentRuns() const {
  Runs runs;
  for (const Ref<Liquid>& liquid : _liquids) runs.push_back({liquid->GroupId(), liquid->Value()});
  return runs;
}

void Holder::SetIsFront(bool front) {
  _isFront = front;
  for (Drawable* drawable : Owner().AllBelow<Drawable>(Object::Among::All)) {
    // The stream keeps its own layer whichever way the tube is switched.
    if (_liquidLine && drawable->Owner().IsUnder(*_liquidLine)) continue;
    drawable->layer = front ? kFrontLayer : 0;
  }
}

void Holder::Init(const Runs& runs) {
  if (Initialized) return;
  for (const LiquidData& run : runs) AddLiquid(run.groupId, run.value);
  // Home is wherever the tube stands at this moment, so it has to be placed before Init is called.
  OriginalPoint = Owner().WorldPosition();
  PendingPoint = Vec2(OriginalPoint) + Vec2(0, kLift);
  Initialized = true;
}

Liquid& Holder::AddLiquid(int groupId, float value) {
  // Read before the new run joins _liquids, because GetTopPoint adds up the heights of the runs
  // already there.
  const float top = _content->ToLocal(GetTopPoint()).y;
  Liquid& liquid = Spawn(_liquidPrefab, *_content);
  liquid.Owner().At(0, top, 0);
  liquid.SetIsBottomLiquid(_liquids.empty());
  liquid.SetGroupId(groupId);
  liquid.SetValue(value);
  _liquids.emplace_back(liquid);
  // SetIsFront reaches just the drawables that exist when it runs, so a tube already in front
  // applies it again to take in the new run.
  if (_isFront) SetIsFront(true);
  return liquid;
}

Vec2 Holder::GetTopPoint() const {
  float height = 0;
  for (const Ref<Liquid>& liquid : _liquids) height += liquid->Size();
  return _content->ToWorld(Vec2(0, height));
}

void Holder::StartPending() {
  if (IsPending) return;
  IsPending = true;
  SetIsFront(true);
  MoveTo(PendingPoint, kLiftSpeed);
  PlayClipIfCan(_popClip, kClipVolume);
}

void Holder::ClearPending() {
  IsPending = false;
  SetIsFront(false);
  // Works from a half-finished lift too: MoveTo stops that move, and the new one starts from the
  // current position.
  MoveTo(OriginalPoint, kLiftSpeed);
  PlayClipIfCan(_putClip, kClipVolume);
}

void Holder::MoveTo(Vec2 point, float speed, std::function<void()> onFinished) {
  StopMoveIfAlready();
  _moveCoroutine = Start(Move(point, speed, std::move(onFinished)));
}

Routine Holder::Move(Vec2 point, float speed, std::function<void()> onFinished) {
  co_await MoveToEnumerator(point, speed);
  if (onFinished) onFinished();
}

// The pour runs on the board, so every step asks whether the tube is still there.
Routine Holder::MoveToEnumerator(Vec2 point, float speed) {
  const Vec2 from = Vec2(Owner().WorldPosition());
  const auto place = [self = Ref<Holder>(*this), from, point](float t) {
    if (self) self->Owner().SetWorldPosition(Vec3(glm::mix(from, point, t), 0));
  };
  // The speed applies to progress from 0 to 1, not to world units, so long and short trips take
  // the same time at the same speed.
  co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, place, {}, speed);
}

Routine Holder::MoveNearToHolderForTransfer(Ref<Holder> target) {
  const Vec2 offset = _transferNearOffset;
  const bool onRight = Owner().WorldPosition().x > target->Owner().WorldPosition().x;
  // The target is approached from the side the tube is already on; abs makes the sign of the
  // configured x offset irrelevant.
  const Vec2 near =
      target->Owner().ToWorld(Vec2(onRight ? std::abs(offset.x) : -std::abs(offset.x), offset.y));
  StopMoveIfAlready();
  const float distance = glm::distance(Vec2(Owner().WorldPosition()), near);
  // This is 15 / distance with a floor of 3: a distance of 2.5 gives 6, while 10 would give 1.5
  // and is raised to 3, so that long trips don't drag.
  co_await MoveToEnumerator(near, std::max(3.0f, 3 * GetSpeedForDistance(distance)));
}

Routine Holder::ReturnToOriginalPoint() {
  StopMoveIfAlready();
  const float distance = glm::distance(Vec2(Owner().WorldPosition()), Vec2(OriginalPoint));
  // The same pace as the way out; the 1e-4 keeps the division finite when the tube is already
  // home.
  co_await MoveToEnumerator(OriginalPoint, std::max(3.0f, 3 * 5 / std::max(distance, 1e-4f)));
}

void Holder::StopMoveIfAlready() { _moveCoroutine.Stop(); }

Routine Holder::MoveAndTransferLiquid(Ref<Holder> target, std::function<void()> onLiquidTransferComplete) {
  const Ref<Holder> self = *this;
  IsPending = false;
  const Vec2 deliverTop = target->Owner().ToWorld(Vec2(0, 5));
  Liquid* sourceTop = TopLiquid();
  // An empty source, a full target or another colour on top ends the pour here, before anything
  // moves and without the callback.
  if (!sourceTop || target->IsFull() ||
      (target->TopLiquid() && target->TopLiquid()->GroupId() != sourceTop->GroupId()))
    co_return;

  co_await MoveNearToHolderForTransfer(target);
  if (!self || !target) co_return;

  // Tip over the target so that the lip ends above its middle.
  const bool toRight = target->Owner().WorldPosition().x > Owner().WorldPosition().x;
  Object& lip = toRight ? *_rightSideDeliverPoint : *_leftSideDeliverPoint;
  const float angle = toRight ? -kTilt : kTilt;
  const Vec2 restPosition = Vec2(Owner().WorldPosition());
  const float restAngle = Owner().WorldAngle();
  const Vec2 lipOffset = Vec2(lip.WorldPosition()) - restPosition;
  // Undoing the rest angle and applying the tilt gives the lip's offset once tipped; subtracting
  // it from deliverTop tells where the tube's origin must go. A lip at (0.5, 4) turned by -82
  // degrees comes to about (4.03, 0.06), so the origin stops that far left of and below
  // deliverTop.
  const Vec2 tiltPose = deliverTop - Rotated(Rotated(lipOffset, -restAngle), angle);
  Ref<Liquid> sourceRun = *sourceTop;
  const auto pose = [self, restPosition, restAngle, tiltPose, angle](float t) {
    if (!self) return;
    self->Owner().SetWorldPosition(Vec3(glm::mix(restPosition, tiltPose, t), 0));
    self->Owner().SetWorldAngle(glm::mix(restAngle, angle, t));
  };
  co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, pose, {}, kTiltSpeed);
  if (!self || !target || !sourceRun) co_return;

  const float sourceStart = sourceRun->Value();
  // Limited by the room left: a run of 3 over a tube holding 2 of 4 moves 2 and keeps 1.
  const float transfer = std::min(sourceRun->Value(), target->_maxValue - target->CurrentTotal());
  // An empty target first gets a run of zero units, so that the steps below have something to
  // grow.
  if (!target->TopLiquid()) target->AddLiquid(sourceRun->GroupId(), 0);
  Ref<Liquid> targetRun = *target->TopLiquid();
  const float targetStart = targetRun->Value();
  Object& stream = *_liquidLine;
  stream.SetActive(true);
  stream.SetWorldPosition(Vec3(Vec2(lip.WorldPosition()), 0));
  // A world angle of 0 lets the stream hang straight down although the tube is tipped.
  stream.SetWorldAngle(0);
  const float fall = lip.WorldPosition().y - target->Owner().WorldPosition().y;
  // The stream spans from the lip to the target's origin; dividing by the tube's world scale turns
  // that length into a local one.
  stream.SetScale(stream.Scale().x, fall / Owner().WorldScale().y);
  stream.Get<SpriteView>()->Tint(sourceRun->_renderer->color);
  if (AudioManager::IsSoundEnable()) {
    _audio->clip = _liquidTransferClip;
    _audio->volume = transfer / 5;
    _audio->Play();
  }
  co_await SimpleCoroutine::MoveTowardsEnumerator(
      0, 1,
      [sourceRun, targetRun, sourceStart, targetStart, transfer](float t) {
        if (!sourceRun || !targetRun) return;
        // Both values are worked out from their starts, not from the last step, so what one loses
        // the other gains and no error builds up.
        sourceRun->SetValue(sourceStart - transfer * t);
        targetRun->SetValue(targetStart + transfer * t);
      },
      {}, kTiltSpeed);
  if (!self || !target || !sourceRun || !targetRun) co_return;

  if (sourceRun->Value() > 0.05f) {
    sourceRun->SetValue(RoundHalfEven(sourceRun->Value()));
  } else {
    // Taken off the list before its object is destroyed, so that TopLiquid can't return a dead
    // run.
    std::erase(_liquids, sourceRun);
    sourceRun->Owner().DestroyNow();
  }
  _audio->Stop();
  stream.SetActive(false);
  targetRun->SetValue(RoundHalfEven(targetRun->Value()));
  if (target->IsSorted()) target->Celebrate();
  // The amounts are final here, but the tube is still tipped and away from home; the callback must
  // not count on it being back.
  if (onLiquidTransferComplete) onLiquidTransferComplete();

  const auto untilt = [self, restPosition, restAngle, tiltPose, angle](float t) {
    if (!self) return;
    self->Owner().SetWorldPosition(Vec3(glm::mix(tiltPose, restPosition, t), 0));
    self->Owner().SetWorldAngle(glm::mix(angle, restAngle, t));
  };
  co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, untilt, {}, kTiltSpeed);
  if (!self) co_return;
  co_await ReturnToOriginalPoint();
  // Left in front until it is home, so that it passes over the other tubes.
  if (self) SetIsFront(false);
}

// A lone run of 3 in a tube of 4 is not sorted, although IsSolved on the level data accepts such a
// tube.
bool Holder::IsSorted() const { return _liquids.size() == 1 && IsFull(); }

void Holder::Celebrate() {
  Animate(Owner()).Punch({0.12f, -0.1f}, 0.4f);
  if (!_sortedEffect.empty())
    Particles::Burst(Owner(), _sortedEffect, Owner().ToWorld(Vec2(0, kLipHeightForEffect)))
        .Order(kEffectOrder);
  PlayClipIfCan(_sortedClip, 1);
}

void Holder::PlayClipIfCan(const Clip& clip, float volume) {
  if (AudioManager::IsSoundEnable() && clip && _audio) _audio->PlayOnce(clip, volume);
}

}  // namespace WaterSort
