/*
 * Scales by the ratio of heights: at 2400 against 1920, Grow gives 1.25 and Shrink 0.8.
 */
#include "shell_ui/screen_scalers.h"

#include "engine/input/screen.h"
#include "engine/scene/object.h"

void ScreenScaler::OnStart() {
  const float fit = referenceHeight_ / Screen::Size().y;
  if (fit < 1) Owner().SetScale(way_ == Way::Grow ? Owner().Scale() / fit : Owner().Scale() * fit);
}
