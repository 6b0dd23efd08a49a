#pragma once

#include <string_view>

#include "engine/base/json.h"

class Player;

// Each catalogued level played by its bot in each of its modes, with every frame handed to the driver, and
// the home screen left idle. Gives a row for each: "frames", "cpu_ms_p99" and "cpu_ms_max" (of the update
// and draw list, without the driver and without the frame that loads), "draw_calls" and "fill" (the most
// screens that one frame's draw list covers), "fill_play" (the same over the frames before the level is
// decided, its end screens left out), or "error" if the bot could not finish.
//
// `rows` picks what is played: empty for everything; a level's name (as in `LVL_FRUIT_MAKER`, or part of it,
// or "screens" for the shell's rows) for the rows that contain it; or "i/n" for the i-th of n shares (from
// 1), the shell's rows falling to the first, so that n runs side by side play every row once.
Json BenchLevels(std::string_view rows);
// The same rows, with the frames recorded but not handed to the driver: the fill is the same, and it takes
// minutes in place of an hour.
Json BenchFill(std::string_view rows);

// On a win screen that offers to save its photo, saves it, waiting until the game says it is saved, and gives
// true; gives false where there is no such screen. Throws std::runtime_error if the photo is not saved.
bool SavePhotoIfWon(Player& player);
