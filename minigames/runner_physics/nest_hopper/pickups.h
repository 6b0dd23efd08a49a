#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "minigames/runner_physics/nest_hopper/map_piece.h"
#include "minigames/runner_physics/nest_hopper/runner_data.h"

namespace Glimer::Minigame::HoriEndless {

// Something that acts when the chicken passes through it.
class ItemCollectable : public MapPiece {
 public:
  Ref<TriggerEvent> triggerEvent;

  void OnStart() override;

 protected:
  virtual void EnterTrigger(Collider&) {}
  virtual void ExitTrigger(Collider&) {}
};

class ItemBuff : public ItemCollectable {
 public:
  TypeBuff typeBuff = TypeBuff::BUBBLE_SHIELD;

 private:
  void EnterTrigger(Collider& collider) override;
};

// Throws the chicken up or, met from below, down.
class JellyBounce : public ItemCollectable {
 public:
  Ref<Object> baseTransform;
  Ref<Animator> anim;

 private:
  void EnterTrigger(Collider& collider) override;
};

// The special theme's currency. It bursts when taken.
class Pumpkin : public ItemCollectable {
 public:
  // The whole pumpkin, and then its pieces.
  std::vector<Ref<Collider>> arrCollider2D;
  std::vector<Ref<Body>> arrRb;
  bool isBroken = false;

  void Initialize(PlatformLevelManager& manager) override;
  void OnStart() override;

 private:
  void EnterTrigger(Collider& collider) override;
};

class EndgameGoal : public MapPiece {
 public:
  Ref<TriggerEvent> triggerEvent;
  Ref<Object> fxConfetti;  // hidden
  Ref<Object> nest;        // where the winner cheers

  void OnStart() override { AddListeners(); }

 private:
  void AddListeners() { triggerEvent->EnterTrigger2D.Add(*this, &EndgameGoal::EnterTrigger); }
  void RemoveListeners() { triggerEvent->EnterTrigger2D.Remove(*this); }
  void EnterTrigger(Collider& collider);
};

}  // namespace Glimer::Minigame::HoriEndless
