/*
 * Holds what a finished map is made of and finds ground by its collider. The builder fills the
 * public lists first, and LevelMap::Init then passes the manager to the pieces and fills the
 * lookup from the platform list. A platform also keeps the planks after it, so that its Recover
 * can mend them.
 */
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "minigames/runner_physics/nest_hopper/crossings.h"
#include "minigames/runner_physics/nest_hopper/pickups.h"
#include "minigames/runner_physics/nest_hopper/water.h"

namespace Glimer::Minigame::HoriEndless {

// Firm ground, and the place to come back to after a revive.
class ScreamChickenPlatform : public Component {
 public:
  Ref<Collider> collider;
  // Recover does nothing while this is false, even with bridges listed.
  bool isBridgesAhead = false;
  std::vector<Ref<TrapBridge>> bridges;
  Ref<Object> revivePos;

  void Recover();
  Vec3 GetRevivePos() const { return revivePos->WorldPosition(); }
};

// Finds the platform that a collider belongs to.
class CollisionManager : public Component {
 public:
  std::vector<Ref<ScreamChickenPlatform>> arrPlatforms;

  void Initialize();
  void AddPlatform(const Collider& collider, ScreamChickenPlatform& platform) {
    dictPlatforms[&collider] = platform;
  }
  void RemovePlatform(const Collider& collider) { dictPlatforms.erase(&collider); }
  ScreamChickenPlatform* TryGetPlatform(const Collider& collider) const;

 private:
  // Keyed by address, so an entry should be removed before its collider is destroyed.
  std::map<const Collider*, Ref<ScreamChickenPlatform>> dictPlatforms;
};

class LevelMap : public Component {
 public:
  Ref<CollisionManager> collisionManager;
  Ref<Object> playerSpawnPos;
  Ref<EndgameGoal> endgameGoal;
  std::vector<Ref<ObjectTrap>> arrTraps;
  std::vector<Ref<TrapBridge>> arrTrapBridges;
  std::vector<Ref<MovingPlatform>> arrMovingPlatforms;
  std::vector<Ref<ItemCollectable>> arrItemsBuffs;

  void Init(PlatformLevelManager& manager);
};

}  // namespace Glimer::Minigame::HoriEndless
