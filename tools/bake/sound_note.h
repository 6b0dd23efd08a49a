#pragma once

#include "tools/bake/sound_recipe.h"
#include "tools/bake/sound_signal.h"

namespace Synth {

// One note, from its start until it has died away. A `drone` fills a whole loop: it has no attack, and its
// tail is shaped to join its own start without a seam.
Samples RenderNote(const Recipe::Timbre& timbre, const Recipe::Note& note, bool drone, Dice& dice);

}  // namespace Synth
