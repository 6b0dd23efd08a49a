#pragma once

#include "minigames/runner_physics/nest_hopper/player_buffs.h"
#include "minigames/runner_physics/nest_hopper/player_movement.h"
#include "minigames/runner_physics/nest_hopper/player_skin_changer.h"

namespace Glimer::Minigame::HoriEndless {

class CollisionManager;
class PlatformLevelManager;
class ScreamChickenPlatform;

// What happens to the chicken: landings, bites, boosters and coming back to life.
class PlayerController : public Component {
 public:
  Ref<PlayerBuffer> playerBuffer;
  Ref<PlayerMovement> movement;
  Ref<PlayerSkinChanger> skinChanger;
  Ref<CollideEvent> collideEvent;
  Ref<Pool> fxCollideStar;
  Ref<Particles> fxFeathers;
  bool isVulnerable = false;  // true while the bubble protects it
  bool IsDead = false;

  void Initialize(PlatformLevelManager& manager);
  void OnCollideDeadlyTrap();
  bool CheckInvulnerable();  // spends the bubble, if that is what protects it
  void ToggleInvulnerable(bool isOn) { isVulnerable = isOn; }
  void ToggleDead(bool isDead);
  void Revive();

  // Takes it along with `carrier`, or with nothing again.
  void Board(Object& carrier) { Owner().SetParent(carrier); }
  void Alight() { Owner().SetParent(Owner().GetScene()); }

  void OnCreate() override;

 private:
  void WireBuffs();
  void EnterCollide(const Contact& collision);
  void OnGroundCollide(const Contact& collision);
  void OnMouseTap();

  Ref<PlatformLevelManager> levelManager;
  Ref<CollisionManager> collisionManager;
  Ref<ScreamChickenPlatform> currentPlatform;  // the last one touched, where a revive puts it
};

PlayerController& AddPlayer(Scene& scene, const Handling& handling, const D_SkinInfoScreamChicken& dataSkin);

}  // namespace Glimer::Minigame::HoriEndless
