/*
 * Drives a plank that falls and a raft that shuttles, both set off by the chicken's own collider.
 * The plank turns from static to dynamic after a wobble and can be put back. The raft's looping
 * tween is built paused and released by a trigger, while contacts with the hull tell the player
 * when to board and alight.
 */
#include "minigames/runner_physics/nest_hopper/crossings.h"

#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"

namespace Glimer::Minigame::HoriEndless {

void TrapBridge::OnStart() {
  rb->SetType(Body::Type::Static);
  defaultPos = rb->Owner().Position();
  collideEvent->OnEnterCollide.Add(*this, &TrapBridge::EnterCollide);
}

void TrapBridge::EnterCollide(const Contact& collision) {
  // Only the player's contact reaches the exchange, so other bodies do not spend the flag, and
  // further touches during the wobble start no second countdown.
  if (IsPlayer(collision.other) && !std::exchange(isCollided, true)) Start(DelayGravity(0.5f));
}

Routine TrapBridge::DelayGravity(float seconds) {
  Animate(visual).Wobble(20, seconds, 4);
  Play(ScreamChickenSound::BRIDGE_BREAK);
  co_await Wait{seconds};
  rb->SetType(Body::Type::Dynamic);
}

void TrapBridge::Recover() {
  if (!std::exchange(isCollided, false)) return;
  // A countdown may still be waiting; left alive, it would make the mended plank dynamic again.
  StopRoutines();
  rb->SetType(Body::Type::Static);
  rb->Owner().At(defaultPos).SetAngle(0);
}

void MovingPlatform::Initialize(PlatformLevelManager& manager) {
  MapPiece::Initialize(manager);
  fxWaveMoving->SetWorldPosition(Vec2(fxWaveMoving->WorldPosition().x, manager.dieCheckBox->GetSurfaceY()));
}

void MovingPlatform::OnStart() {
  defaultPos = Owner().WorldPosition();
  lastX = defaultPos.x;
  collideEvent->OnEnterCollide.Add(*this, &MovingPlatform::EnterCollide);
  collideEvent->OnExitCollide.Add(*this, &MovingPlatform::ExitCollide);
  triggerEvent->EnterTrigger2D.Add(*this, &MovingPlatform::EnterTrigger);
  SetupSequence();
  ToggleWaveMoving(false);
}

void MovingPlatform::SetupSequence() {
  sequence = Animate().Sequence();
  // Out to the target, then home, with a rest of 1.5 seconds after each leg: at 5 seconds of
  // travel a round lasts 13.
  for (const Vec3 end : {target->WorldPosition(), defaultPos}) {
    sequence.ThenCall([this] { ToggleWaveMoving(true); })
        .Then(Animate(collideEvent).MoveInWorld(end, timeTravel).Linear())
        .ThenCall([this] { ToggleWaveMoving(false); })
        .ThenWait(1.5f);
  }
  sequence.WithPhysics().Repeat().Pause();
}

void MovingPlatform::ToggleWaveMoving(bool isOn) {
  isOn ? fxWaveParticles->Play() : fxWaveParticles->Stop();
  fxWaveMoving->SetActive(isOn);
}

void MovingPlatform::OnFrame() {
  const float x = collideEvent->Owner().WorldPosition().x;
  if (x != lastX) fxWaveMoving->SetRotation({0, x > lastX ? 0 : 180, 0});
  lastX = x;
}

void MovingPlatform::EnterTrigger(Collider& collider) {
  if (!IsPlayer(collider)) return;
  sequence.Play();
  triggerEvent->EnterTrigger2D.Remove(*this);
}

void MovingPlatform::EnterCollide(const Contact& collision) {
  // Touching the hull's side from below the deck does not count as boarding.
  if (IsPlayer(collision.other) && PlayerPosition().y >= Owner().WorldPosition().y + ySurface) {
    Player().Board(collideEvent->Owner());
  }
}

void MovingPlatform::ExitCollide(const Contact& collision) {
  if (IsPlayer(collision.other)) Player().Alight();
}

}  // namespace Glimer::Minigame::HoriEndless
