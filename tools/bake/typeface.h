#pragma once

#include <filesystem>

#include "engine/content/font.h"

// The distance field, metrics and kerning of the characters the game uses. Throws std::runtime_error.
Baked::Font BakeFont(const std::filesystem::path& typeface);
