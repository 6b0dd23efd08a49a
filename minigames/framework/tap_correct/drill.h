#pragma once

#include "minigames/framework/tap_correct/rider.h"

namespace Pelquin::TapCorrect {

// The drill must be stopped over the screw, which it then drives in. The rider's pointMoveDown is the drill's
// lowest point.
class TapCorrectManagerDrill : public Component {
 public:
  // In world units.
  static constexpr float kTolerance = 0.34f;
  static constexpr Vec2 kPlankEntry{8, -4.33f}, kPlankSlide{-8, 0};

  Ref<LevelKit> kit;
  Ref<Rider> rider;
  Ref<NailWood> nailWoodNow;
  Template<NailWood> nailWoodOrigin;
  Ref<Object> pointMoveDownTrue;  // on the arm: where the drill meets the screw
  Ref<TweenPlayer> doVibraDrill;
  Ref<Particles> fxKhoan;

  void OnStart() override;
  void OnFrame() override;

 private:
  Routine Hit();
  Routine Miss();
  Routine ChangeNailWood();
  void LoseGame();

  bool isStopGame = false;  // from a tap until the drill rides again
};

}  // namespace Pelquin::TapCorrect
