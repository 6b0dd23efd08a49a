#pragma once

#include <vector>

#include "core/game_build.h"

namespace Pelquin {

// Starts the game in the running App, by loading the splash.
void Launch();
void Launch(std::vector<LevelEntry> levels);  // with other levels than the catalogue's

}  // namespace Pelquin
