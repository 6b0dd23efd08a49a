/*
 * Gives map pieces their shared link to the level and a test for whether a collider is the
 * chicken's.
 */
#pragma once

#include "minigames/runner_physics/nest_hopper/runner_world.h"
#include "minigames/runner_physics/nest_hopper/sound_controller.h"

namespace Glimer::Minigame::HoriEndless {

class PlatformLevelManager;

// Something in the chicken's way. Only the chicken ever sets one off.
class MapPiece : public Component {
 public:
  virtual void Initialize(PlatformLevelManager& manager);
  PlatformLevelManager& LevelManager() const;

 protected:
  // Compares identity, so a different collider on the chicken does not match, and nothing matches
  // before Initialize.
  bool IsPlayer(const Collider& collider) const { return playerCollider == &collider; }
  PlayerController& Player() const;
  Vec2 PlayerPosition() const { return playerCollider->Owner().WorldPosition(); }
  void Play(ScreamChickenSound sound) const;

 private:
  Ref<PlatformLevelManager> levelManager;
  Ref<Collider> playerCollider;
};

}  // namespace Glimer::Minigame::HoriEndless
