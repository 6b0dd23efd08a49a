#pragma once

#include "minigames/runner_physics/nest_hopper/map_piece.h"

namespace Glimer::Minigame::HoriEndless {

// A plank that gives way half a second after it is touched.
class TrapBridge : public MapPiece {
 public:
  Ref<Object> visual;
  Ref<CollideEvent> collideEvent;
  Ref<Body> rb;
  bool isCollided = false;

  void Recover();

  void OnStart() override;

 private:
  void EnterCollide(const Contact& collision);
  Routine DelayGravity(float seconds);

  Vec3 defaultPos{0};
};

// A raft. It waits for the chicken, and then shuttles for good.
class MovingPlatform : public MapPiece {
 public:
  Ref<Particles> fxWaveParticles;
  Ref<Object> fxWaveMoving;
  Ref<CollideEvent> collideEvent;  // on the part that moves
  Ref<TriggerEvent> triggerEvent;
  Ref<Object> target;
  float timeTravel = 5;
  float ySurface = 0;  // from this height above the raft's root the chicken is aboard

  void Initialize(PlatformLevelManager& manager) override;
  void ToggleWaveMoving(bool isOn);

  void OnStart() override;
  void OnFrame() override;

 private:
  void SetupSequence();
  void EnterTrigger(Collider& collider);
  void EnterCollide(const Contact& collision);
  void ExitCollide(const Contact& collision);

  float lastX = 0;
  Vec3 defaultPos{0};
  Tween sequence;
};

}  // namespace Glimer::Minigame::HoriEndless
