#pragma once

#include <filesystem>
#include <vector>

#include "tools/bake/sound_recipe.h"

// A clip's samples at Baked::Sound::kRate, levelled and with clean edges. Throws Recipe::Error.
std::vector<float> RenderClip(const Recipe::Clip& clip);

// Renders every clip of a recipe file into one bank in `outDir`. Errors name the line and the clip.
void BakeSounds(const std::filesystem::path& recipe, const std::filesystem::path& outDir);
