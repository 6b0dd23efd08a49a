#pragma once

#include <vector>

#include "core/level_manager.h"
#include "minigames/framework/draw_line/level_controller.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::DrawLine {

void BuildScene(Scene& scene);

// The thing to be wrapped: it follows the ribbon with its face, and gives the verdict.
class Present : public Component {
 public:
  Ref<LevelController> level;
  Ref<Image> face;
  Ref<Object> bow;
  Ref<Label> txtVerdict;

  void OnStart() override;
  void OnFrame() override;

 private:
  void OnDrawDone();

  Ref<SoundAll> soundAll;
  int notch_ = 0;  // of the ribbon's length, at the last click
};

// Plays the twelve levels in a stored order, against the clock in both modes.
class LevelManagerDraw : public LevelManager {
 public:
  Ref<LevelKit> kit;
  std::vector<Template<LevelController>> listLevels;
  Ref<LevelController> currentLevel;

  void OnStart() override;
  void StartLevel() override {}

 private:
  void OnDrawDone();
  Routine ShowUIEndGame();

  int currentLvl = 1;  // from 1
};

}  // namespace Pelquin::DrawLine
