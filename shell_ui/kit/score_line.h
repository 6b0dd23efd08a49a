#pragma once

#include "shell_ui/kit/level_kit.h"

namespace Pelquin {

// A run's score on free play's lose popup.
struct ScoreLine {
  Label& caption;  // "Score:" at first
  Label& number;
};

ScoreLine AddScoreLine(LevelKit& kit);

}  // namespace Pelquin
