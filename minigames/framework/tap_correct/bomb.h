#pragma once

#include <vector>

#include "minigames/framework/tap_correct/rider.h"

namespace Pelquin::TapCorrect {

class TapCorrectBombManager;

// One gauge of the bomb: its pointer must be stopped on the target.
class TapBomb : public Component {
 public:
  Ref<TapCorrectBombManager> manager;
  Ref<TweenPlayer> doMovePointer;  // on the pointer
  Ref<Object> pointCheck;
  Ref<Object> objTurnOn;  // shown once it is done
  Ref<Particles> fxMetal;
  float numCheck = 0;  // the tolerance, in world units

  float Distance() const { return DistanceBetween(doMovePointer->Owner(), pointCheck); }

  void Init();
  void CheckTap();
  void TapTrue();
  void ResetTap();
};

// Every gauge must be set in turn; a miss, or the end of a challenge's time, sets the bomb off. In free play
// a new bomb follows either way.
class TapCorrectBombManager : public Component {
 public:
  static constexpr float kFieldOfView = 60;

  Ref<LevelKit> kit;
  Ref<Object> objBomb;
  Ref<Object> objFlame;  // on the fuse
  Ref<Object> objCrater;
  std::vector<Ref<TapBomb>> tapBombs;
  Ref<Particles> vfxBomb;

  int numTapBomb = 0;  // the gauge whose turn it is

  void TapTrue();
  void BoomLose();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Explode();
  void WinGame();
  void ResetGame();
  Routine DelayResetGame();

  bool isStopGame = false;
};

}  // namespace Pelquin::TapCorrect
