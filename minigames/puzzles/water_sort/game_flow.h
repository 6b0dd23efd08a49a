#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "minigames/puzzles/water_sort/panels.h"

// The mode menu, the panel over play, the end of a level and the way back to the shell.
namespace WaterSort {

class GamePlayPanel;
class LevelCompletePanel;
class LevelManager;

namespace MainMenu {

// Picks a mode, and plays its next level.
class GameModePanel : public ShowHidable {
 public:
  std::vector<Ref<Label>> progressTexts;  // by mode
  Ref<Group> buttons;

  void OnClickButton(GameMode mode);
  void Refresh();

  void OnStart() override { Refresh(); }

 protected:
  void OnShowCompleted() override;

 private:
  Routine Choose(GameMode mode);
};

class UIManager : public Component {
 public:
  static Ref<UIManager> Instance();

  Ref<GameModePanel> gameModePanel;
  Ref<WaterSort::LevelsPanel> levelsPanel;

  void OnCreate() override;
};

}  // namespace MainMenu

class GameManager : public Singleton<GameManager> {
 public:
  WaterSort::LoadGameData loadGameData;
  Ref<Object> Menu;
  Ref<Object> Main;
  Ref<WaterSort::GamePlayPanel> gamePlayPanel;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void LoadGameplay(bool isMain);
  // Plays that level from its file, calling off whatever the end of the last one was doing.
  void LoadGame(WaterSort::LoadGameData data, bool showLoading, float loadingScreenSpeed);
  // Back to the modes, from play or from the end of a mode.
  void ShowMenu();
  void OnClickBtnHome();

  static int TOTAL_GAME_COUNT_WATERSORT();
  static void SetTOTAL_GAME_COUNT_WATERSORT(int count);

 private:
  int shellFrameRate_ = 0;
};

class GamePlayPanel : public ShowHidable {
 public:
  Ref<Label> _lvlTxt;
  Ref<Object> txtTutorial;

  void OnStart() override { UpdateLevel(); }
  void UpdateLevel();
  void OnClickRestart();
  void OnClickMenu();
};

class LevelCompletePanel : public ShowHidable {
 public:
  Ref<Label> _toastTxt;
  Ref<Label> _levelTxt;
  Ref<Button> btnContinue;
  std::vector<std::string> _toasts;

  void OnClickContinue();
  void OnClickMainMenu();

 protected:
  void OnShowCompleted() override;
};

namespace Game {

// Runs the end of each won level: the effect, the panel, a break and the next level.
class UIManager : public Component {
 public:
  static Ref<UIManager> Instance();

  Ref<LevelCompletePanel> EndGamePanel;
  std::function<Object&(Object&)> _winEffect;
  Clip winSound;
  Ref<AudioSource> audio;

  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  // The next level of the mode, or the mode menu after its last. Only once a level is won.
  void LoadNextLevel();
  // Stops the end sequence and takes the panel down.
  void Cancel();

 private:
  void OnLevelCompleted();
  Routine EndSequence();
  void Burst(Object& panel);
  Routine PictureWhenSettled(Ref<LevelManager> board);

  Task sequence_;
};

}  // namespace Game

}  // namespace WaterSort
