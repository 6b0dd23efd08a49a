#pragma once

#include <vector>

#include "core/game_build.h"

namespace Pelquin {

// Every level that is built, in no particular order.
std::vector<LevelEntry> Catalogue();

}  // namespace Pelquin
