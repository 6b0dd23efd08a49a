#pragma once

#include <string_view>

#include "engine/base/json.h"

// Each catalogued level played by its bot in each of its modes, with every frame handed to the driver, and
// the home screen left idle. Gives a row for each: "frames", "cpu_ms_p99" and "cpu_ms_max" (of the update
// and draw list, without the driver and without the frame that loads), "draw_calls" and "fill" (the most
// screens that one frame's draw list covers), "fill_play" (the same over the frames before the level is
// decided, its end screens left out), or "error" if the bot could not finish.
Json BenchLevels();
// The same rows, of the levels whose name holds `filter`, with the frames recorded but not handed to the
// driver: the fill is the same, and it takes minutes in place of an hour.
Json BenchFill(std::string_view filter);
