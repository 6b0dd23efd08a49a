#pragma once

#include "tests/support/bot.h"

namespace Glimer::Minigame::HoriEndless {

// Gets the chicken on to the next firm footing, by whichever control is in use. It judges a leap before it
// takes it, and only takes one that would still come off with the timing a twentieth of a second out either
// way.
void CrossNextGap(Player& player);

// Crosses until the run ends, one way or the other.
void RunToTheEnd(Player& player);

}  // namespace Glimer::Minigame::HoriEndless
