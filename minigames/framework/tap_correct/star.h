#pragma once

#include <string>

#include "minigames/framework/tap_correct/rider.h"

namespace Pelquin::TapCorrect {

// One tap decides the challenge; free play brings piece after piece.
class TapCorrectStarManager : public Component {
 public:
  // Where a new piece comes in, and how far it slides to its place, in world units.
  static constexpr Vec2 kPieceEntry{8, 2.52f}, kPieceSlide{-8, 0};
  static constexpr Vec2 kNeedleEntry{-2.07f, -10.605f}, kNeedleSlide{0, 10};

  Ref<LevelKit> kit;
  Ref<Rider> rider;
  Ref<NailWood> nailWoodNow;
  Template<NailWood> nailWoodOrigin;
  Ref<Particles> vfxBuff;
  bool isNeedle = false;  // pieces rise from below
  std::string saveWin;    // the key of the first challenge win, after which there is no hint

  void OnStart() override;
  void OnFrame() override;

 private:
  Routine Hit();
  Routine Miss();
  Routine DelayChallenge();
  Routine DelayNormal();
  Routine ChangeNailWood() { return ChangePiece(&nailWoodNow, nailWoodOrigin, kPieceEntry, kPieceSlide); }
  Routine ChangeNeedle() { return ChangePiece(&nailWoodNow, nailWoodOrigin, kNeedleEntry, kNeedleSlide); }
  void LoseTime() { SetMood(Owner(), Mood::Sad); }

  bool isStopGame = false;  // from a tap until the tool rides again
};

}  // namespace Pelquin::TapCorrect
