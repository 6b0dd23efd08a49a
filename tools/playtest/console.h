#pragma once

#include <string_view>

#include "engine/base/json.h"
#include "tools/playtest/game_driver.h"

// Carries out one line of the play-test tool, and answers {"ok":true,...} or {"ok":false,"error":"..."}.
Json RunCommand(GameDriver& game, std::string_view line);
