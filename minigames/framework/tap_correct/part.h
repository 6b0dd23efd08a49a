#pragma once

#include <vector>

#include "minigames/framework/tap_correct/rider.h"

namespace Pelquin::TapCorrect {

// One of several targets, with a tool of its own that rides while it is this one's turn.
class TapPart : public Component {
 public:
  Ref<Rider> rider;
  Ref<NailWood> nailWoodNow;
  Ref<Particles> vfxBuff;

  void Begin();
};

// Every target must be hit in turn, and one miss loses, in either mode.
class TapCorrectPart : public Component {
 public:
  Ref<LevelKit> kit;
  std::vector<Ref<TapPart>> tapParts;
  std::vector<Ref<Image>> imgTick;  // one for each target
  Sprite spriteTickOn;

  Ref<TapPart> tapPartNow;

  void OnStart() override { NextTarget(); }
  void OnFrame() override;

 private:
  void NextTarget();
  Routine Hit();
  Routine DelayChallenge();
  Routine Miss();
  void LoseGame();

  int numPartNow = 0;       // hits so far
  bool isStopGame = false;  // from a tap until the next tool rides
};

}  // namespace Pelquin::TapCorrect
