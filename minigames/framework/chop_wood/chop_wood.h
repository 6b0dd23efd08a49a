#pragma once

#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::ChopWood {

void BuildScene(Scene& scene);

// A plank with a nail in it.
class NailWood : public Component {
 public:
  Ref<Object> pointNail;
  Ref<Face> face;  // the nail's
};

// Each tap swings the hammer and sinks the nail a little. Free play brings a new plank every so many strikes.
class ChopWoodManager : public Component {
 public:
  Ref<LevelKit> kit;
  Template<NailWood> nailWoodOrigin;
  Ref<NailWood> nailWoodNow;
  Ref<Object> pointHammer;
  Ref<Object> pointDadReady;  // carries the nail and the hammer down together
  Ref<Particles> fxMetal;
  Ref<Object> carpenter;

  void OnStart() override;
  void OnFrame() override;

 private:
  void TakeNail();
  void Strike();
  Routine ChangeWood();
  void WinGame();

  Ref<Object> pointScrew;   // the current nail
  bool isStopGame = false;  // while the planks change
  int numNow = 0;           // strikes in free play
};

}  // namespace Pelquin::ChopWood
