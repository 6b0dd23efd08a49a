#pragma once

#include <string>
#include <vector>

#include "core/level_name.h"
#include "engine/scene/scene.h"

namespace Pelquin {

// Whether the challenge may draw a level at random, past its scripted steps.
enum class InChallenge {
  Drawn,
  // The level cannot end a step through the kit's win screen, so a player who landed on it could only pay
  // for an ad to go on.
  NotDrawn,
};

// A mini-game that can be played.
struct LevelEntry {
  LEVEL_NAME level;
  std::string name;  // as the player reads it
  std::string icon;  // a sprite's address
  SceneBuilder build;
  InChallenge inChallenge = InChallenge::Drawn;
};

// The scenes of this run, which Launch hands down to the layers that load them. In the order of the fields
// they have a build index: the splash 0, the master scene 1, the levels from 2 on.
struct GameBuild {
  static constexpr int kMasterIndex = 1;
  static constexpr int kFirstLevelIndex = 2;

  static GameBuild& Get();

  SceneBuilder splash;
  SceneBuilder master;
  std::vector<LevelEntry> levels;

  int SceneCount() const { return kFirstLevelIndex + Count(levels); }
  const LevelEntry* Find(int level) const;  // null when it is not built
};

}  // namespace Pelquin
