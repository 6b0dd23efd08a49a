/*
 * Readies a built map: the listed traps, bridges, rafts and items receive the level manager, and
 * the platforms are indexed by collider for later lookup.
 */
#include "minigames/runner_physics/nest_hopper/level_map.h"

namespace Glimer::Minigame::HoriEndless {

void ScreamChickenPlatform::Recover() {
  if (!isBridgesAhead) return;
  for (TrapBridge& bridge : bridges) bridge.Recover();
}

void CollisionManager::Initialize() {
  // A second call starts afresh, so platforms dropped from the list do not linger.
  dictPlatforms.clear();
  for (ScreamChickenPlatform& platform : arrPlatforms) AddPlatform(platform.collider, platform);
}

ScreamChickenPlatform* CollisionManager::TryGetPlatform(const Collider& collider) const {
  const auto found = dictPlatforms.find(&collider);
  return found == dictPlatforms.end() ? nullptr : found->second.Get();
}

void LevelMap::Init(PlatformLevelManager& manager) {
  const auto initialize = [&](const auto& pieces) {
    for (const auto& piece : pieces) piece->Initialize(manager);
  };
  initialize(arrTraps);
  initialize(arrTrapBridges);
  initialize(arrMovingPlatforms);
  initialize(arrItemsBuffs);
  collisionManager->Initialize();
}

}  // namespace Glimer::Minigame::HoriEndless
