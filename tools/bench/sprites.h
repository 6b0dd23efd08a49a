#pragma once

#include "engine/base/json.h"

// What the engine costs over bare GL: thousands of moving sprite objects against the same quads in one
// hand-written batch. Gives the median frame times, "ours_ms" and "floor_ms". Throws std::runtime_error if
// the two do not draw the same picture.
Json BenchSprites();
