#pragma once

#include "engine/base/json.h"

// The two heaviest moments of play. Each gives "frames" and "cpu_ms_p99", as the play-test tool counts them.

// Drop-and-merge with 100 pieces, shaken twice a second so that they never come to rest.
Json BenchBoard();
// Connect the dots while a line grows to 2,000 points; "finish_ms" is the frame in which it becomes a body.
Json BenchLine();
