#pragma once

#include "engine/scene/component.h"

// Rescales its object once, at its start, on a screen that is taller than a reference shape.
class ScreenScaler : public Component {
 public:
  void OnStart() override;

 protected:
  enum class Way { Grow, Shrink };
  ScreenScaler(float referenceHeight, Way way) : referenceHeight_(referenceHeight), way_(way) {}

 private:
  float referenceHeight_;  // of a screen 1080 wide
  Way way_;
};

// Grows, to cover the taller screen.
struct ScaleFollowScreen : ScreenScaler {
  ScaleFollowScreen() : ScreenScaler(1920, Way::Grow) {}
};

// These shrink, so that a world under a camera of fixed height still fits the width.
struct ScaleNguocScreen : ScreenScaler {
  ScaleNguocScreen() : ScreenScaler(1920, Way::Shrink) {}
};
struct ScaleNguocBrainrot : ScreenScaler {
  ScaleNguocBrainrot() : ScreenScaler(2050, Way::Shrink) {}
};
struct ScaleNguocFruit : ScreenScaler {
  ScaleNguocFruit() : ScreenScaler(2200, Way::Shrink) {}
};
