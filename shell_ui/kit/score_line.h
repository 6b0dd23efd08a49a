#pragma once

#include "shell_ui/kit/level_kit.h"

namespace Pelquin {

// A run's score on free play's lose popup.
struct ScoreLine {
  Label& caption;  // "Score:" at first
  Label& number;
};

ScoreLine AddScoreLine(LevelKit& kit);

// Free play's best so far, in the HUD under the counter or, `below` it, under a clock.
Label& AddBestLine(LevelKit& kit, std::string name, float below = 292);

}  // namespace Pelquin
