/*
 * Gives access to this run's list of scenes and finds a level in it by its LEVEL_NAME value, not
 * its position.
 */
#include "core/game_build.h"

#include "engine/base/per_run.h"

namespace Pelquin {

GameBuild& GameBuild::Get() { return PerRun<GameBuild>(); }

const LevelEntry* GameBuild::Find(int level) const {
  const auto found = std::ranges::find(levels, LEVEL_NAME(level), &LevelEntry::level);
  return found == levels.end() ? nullptr : &*found;
}

}  // namespace Pelquin
