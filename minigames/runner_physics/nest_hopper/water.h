#pragma once

#include "minigames/runner_physics/nest_hopper/map_piece.h"

namespace Glimer::Minigame::HoriEndless {

// The water: a splash at its surface, and the end of the run a little further down.
class DieCheckBox : public MapPiece {
 public:
  Ref<TriggerEvent> waterContatEvent;
  Ref<TriggerEvent> dieCheckEvent;
  Ref<Pool> fxWaterDrop;
  float fxOffsetY = 1;  // of the surface above this object
  float fxOffsetYPlayerSplash = 4;
  bool isTriggered = false;

  float GetSurfaceY() const { return Owner().WorldPosition().y + fxOffsetY; }
  void Recover();

  void OnStart() override { AddListeners(); }

 private:
  void AddListeners();
  void RemoveListeners();
  void EnterWaterTrigger(Collider& collider);
  void EnterDieTrigger(Collider& collider);
};

// Makes the surface solid while the chicken wears the life buoy.
class WaterSwimPlatform : public MapPiece {
 public:
  Ref<Collider> collider2D;
  Ref<CollideEvent> collideEvent;

  void Toggle(bool isOn) { collider2D->SetEnabled(isOn); }

  void OnStart() override;

 private:
  void EnterCollide2D(const Contact& collision);
  void ExitCollide2D(const Contact& collision);
};

// Deadly to touch.
class ObjectTrap : public MapPiece {
 public:
  Ref<TriggerEvent> triggerEvent;
  Event<> OnBitePlayer;  // protected or not

  void OnStart() override { triggerEvent->EnterTrigger2D.Add(*this, &ObjectTrap::EnterTrigger); }

 private:
  void EnterTrigger(Collider& collider);
};

// Leaps out of the water, over and over. Its picture faces left.
class PiranhaMovement : public Component {
 public:
  float heightJump = 8.25f;
  float jumpTime = 2;  // seconds up, and as many down
  float soundDistanceThreshhold = 2;
  Ref<Pool> fxSplashSmall;
  Ref<ObjectTrap> objectTrap;
  bool isSplash = false;  // it is out of the water

  void OnStart() override;
  void OnFrame() override;

 private:
  void PlaySoundWaterSplash() const;

  Vec3 defaultPos{0};
};

}  // namespace Glimer::Minigame::HoriEndless
