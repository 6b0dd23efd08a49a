#pragma once

#include <filesystem>

#include "engine/render/sprite.h"

// Plugs in a front camera that shows the picture from now on, as Speak plugs in a microphone: for the bots of
// games that look at the player.
void ShowCamera(Picture picture);
void ShowCamera(const std::filesystem::path& png);  // throws std::runtime_error when it cannot be read
