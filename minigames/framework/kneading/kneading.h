#pragma once

#include <string>
#include <vector>

#include "core/level_manager.h"
#include "minigames/framework/kneading/level_controller.h"

namespace Pelquin::Kneading {

void BuildScene(Scene& scene);

// Holds one picture at a time. The challenge plays the stored one against the timer; free play goes round
// those that are unlocked.
class LevelManagerPan : public LevelManager {
 public:
  Ref<LevelKit> kit;
  std::vector<Template<LevelController>> listLevels;
  Ref<Pool> PrefabClick;  // of pop effects
  Ref<Object> tray;
  std::string collageInstruction;
  std::string popInstruction;

  Ref<LevelController> currentLvl;

  void Instruct(GameState stage);
  // The tray is there while it holds shapes.
  void ShowTray(bool isShown);
  void ShowPop(Vec2 worldPosition);

  void StartLevel() override {}
  void OnStart() override;
  void OnFrame() override;

 private:
  void ChangePan(int index);
  void ChoosePan();
  void OnFinshed();
  void TimeOut() { isTimeOut = true; }
  Routine NextPan();

  bool isTimeOut = false;
  std::vector<int> listLevelCurrentNormal;  // the pictures that free play goes round
  int indexLevelCurrent = 0;                // a position in that list
};

}  // namespace Pelquin::Kneading
