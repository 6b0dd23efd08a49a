/*
 * Stores the manager and the player's collider in Initialize, which must come before the accessors
 * and sounds, since these reach through that manager; an override has to call it too.
 */
#include "minigames/runner_physics/nest_hopper/map_piece.h"

#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"

namespace Glimer::Minigame::HoriEndless {

void MapPiece::Initialize(PlatformLevelManager& manager) {
  levelManager = manager;
  playerCollider = manager.player->movement->naturalCollider;
}

PlatformLevelManager& MapPiece::LevelManager() const { return levelManager; }

PlayerController& MapPiece::Player() const { return levelManager->player; }

void MapPiece::Play(ScreamChickenSound sound) const { levelManager->soundController->PlaySound(sound); }

}  // namespace Glimer::Minigame::HoriEndless
