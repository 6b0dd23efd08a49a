#pragma once

#include <string>

#include "tools/bake/sound_recipe.h"
#include "tools/bake/sound_signal.h"

namespace Synth {

// `text` as espeak-ng says it, starting at once. Throws std::runtime_error.
Samples Speak(const std::string& text, const Recipe::Timbre& timbre);

}  // namespace Synth
