/*
 * Ties a level scene to the GameManager: its start resets the level and registers it, and its
 * first result is kept and sent on.
 */
#include "core/level_manager.h"

#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"

namespace Pelquin {

Ref<LevelManager> LevelManager::Instance() { return PerRun<Ref<LevelManager>>(); }

void LevelManager::OnCreate() { PerRun<Ref<LevelManager>>() = this; }

void LevelManager::OnStart() {
  SetUpLevelEnvironment();
  // Without a GameManager the level still starts, just unregistered.
  if (const auto game = GameManager::Instance()) game->RegisterLevelManager(*this);
}

void LevelManager::EndGame(LevelResult levelResult) {
  if (Result != LevelResult::NotDecided) {
    return Log::Warning(
        "Level has already ended with result ${} but another request for result ${} is still being sent!",
        NameOf(Result), NameOf(levelResult));
  }
  // Set at once, not after the delay, so a second result within that half second is turned away.
  Result = levelResult;
  GameManager::Instance()->DelayedEndgame(levelResult, 0.5f);
}

}  // namespace Pelquin
