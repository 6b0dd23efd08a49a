#pragma once

#include <string_view>

#include "engine/base/json.h"

// Each runs this program again for every figure, so that each comes from a fresh process; a floor, the least
// program that does the same, runs as a child of its own beside ours.

// From just before the process starts to the splash's first frame finished, beside a bare window's first
// frame: "ours_ms" and "floor_ms", the medians of many rounds. Ours starts on a data folder that it has
// started on before, as a player's usual start does; "first_ms" is the start on a fresh one.
Json BenchStart();
// "peak_mb", the most memory held while every level is loaded and drawn, beside "floor_peak_mb", a bare
// window's drawing frames of the same size; and the resident memory once every level has been loaded,
// "settled_mb", and after "loads" loads in all, "after_loads_mb"; the same of the heap in use alone,
// which fragmentation does not swell, "settled_heap_mb" and "after_loads_heap_mb"; and the slowest of those
// loads, "slowest_load_ms".
Json BenchMemory();

// The programs that those run as children, by the name that they are asked for by.
bool IsBenchChild(std::string_view name);
void RunBenchChild(std::string_view name, std::string_view argument);  // throws std::runtime_error
