/*
 * Supplies the moving parts of the world: trigger zones, pooled particle effects, looping
 * drifters, tiled layers and the camera's pursuit. The camera moves in the physics step, and the
 * layers read their world position in the late frame to scroll against that movement.
 */
#include "minigames/runner_physics/nest_hopper/runner_world.h"

namespace Glimer::Minigame::HoriEndless {

TriggerEvent& AddZone(Object& object, const Rect& box) {
  object.With<BoxCollider>(box).SetTrigger();
  return object.With<TriggerEvent>();
}

void FxController::OnEnable() {
  // The wait starts anew whenever the object is enabled, so a copy taken from the pool again gets
  // its full time.
  After(delayTime, [this] { Owner().GetAbove<Pool>()->Return(Owner()); });
}

Pool& AddFxPool(Object& parent, std::string name, std::string effect) {
  return parent.Add(std::move(name)).With<Pool>([effect](Object& pool) -> Object& {
    Object& copy = pool.Add("fx");
    copy.With<Particles>(effect);
    copy.With<FxController>();
    return copy;
  });
}

void SpawnFx(Pool& pool, Vec2 worldPosition, Color tint) {
  pool.Take().Get<Particles>()->Tint(tint).PlayAt(worldPosition);
}

void BackgroundLooper::OnFrame() {
  const Vec3 at = Owner().MoveBy(Vec2(-scrollSpeed * Time::Delta(), 0)).Position();
  if (at.x <= -boundX) {
    Owner().At(boundX, at.y, 0);
  } else if (isForward && at.x >= boundX) {
    Owner().At(-boundX, at.y, 0);
  }
}

void ScrollingLayer::OnLateFrame() {
  if (!view->sprite) return;
  const float tile = view->sprite.Bounds().Size().x;
  // One whole tile of drift looks like none, so wrapping keeps the number small without a visible
  // jump.
  drifted_ = Wrap(drifted_ + drift * Time::Delta(), tile);
  // The scroll is counted in tiles: at x = 10 with a nearness of 0.5, no drift and a tile 4 wide,
  // it is 1.25.
  view->scroll.x = (Owner().WorldPosition().x * nearness + drifted_) / tile;
}

void CameraFollow::OnStep() {
  if (isFollowing) FollowPlayer();
}

void CameraFollow::FollowPlayer() {
  const Vec3 now = Owner().WorldPosition();
  Vec3 goal = target->WorldPosition() + offset;
  if (isBound) {
    goal = glm::clamp(goal, minValues, maxValues);
  } else {
    goal.z = now.z;
  }
  // This comes after the clamp, so with isFollowY off the height holds even outside the bounds.
  if (!isFollowY) goal.y = now.y;
  Owner().SetWorldPosition(Lerp(now, goal, Clamp01(smoothFactor * Time::kStep)));
}

}  // namespace Glimer::Minigame::HoriEndless
