#pragma once

#include <string>
#include <vector>

#include "core/level_manager.h"
#include "minigames/puzzles/one_line/board.h"

class Group;

// The frame around the board: the game's level manager, the windows that choose a pack and a level, and
// the popups.
namespace OnelineGame {

class GW_GAME_PLAY;

class GameDefine : public Pelquin::LevelManager {
 public:
  static Ref<GameDefine> instance();

  Ref<Button> bSound;

  static int GetAmountHint(PackType mode);
  static void SetAmountHint(PackType mode, int amount);
  // The next level to play in the pack: from 1 to one past its count.
  static int GetDisplaylevel(PackType mode);
  // Stores the level as the pack's next, unless a higher one is stored already.
  static void SaveCurrentLevel(PackType mode, int level);
  static std::string GetTimeLoginOneLine();
  static void SetTimeLoginOneLine(const std::string& time);
  static void OpenSelectMode();
  static constexpr int kFirstHints = 3;
  static constexpr int kMostHints = 999;  // so that a stored stock out of range can still grow

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void StartLevel() override {}

 private:
  bool hidShake_ = false;
};

class GameSelectButton : public Component {
 public:
  Ref<Image> iGameLogo;
  Ref<Label> tGameName;
  Ref<Image> iProgress;
  Ref<Label> tLevelPassed;
  int totalLevel = 0;

  void SetId(int id);
  void SetGameType(const GameTypeModule* type);
  void OnEnable() override;
  void OnClick();

 private:
  const GameTypeModule* gameType_ = nullptr;
};

class GW_GAME_SELECT : public Component {
 public:
  static Ref<GW_GAME_SELECT> instance();
  bool canClickButtonGameType = true;
  std::vector<Ref<GameSelectButton>> listGameSelectButtons;
  int maxID = 6;

  void OnStart() override;
  void GoToLevelPacksSelect();
};

class LevelPackItem : public Component {
 public:
  Ref<Label> tPackName;
  Ref<Label> tPercentCompleted;
  Ref<Image> iProgress;
  int id = 0;

  void SetLevelPack(const LevelPackModule* pack);
  void GotoSelectLevel();

 private:
  const LevelPackModule* levelPack_ = nullptr;
};

class GW_LEVEL_PACK_SELECT : public Component {
 public:
  std::vector<Ref<LevelPackItem>> listLevelPackItem;
  void OnEnable() override;
  void OnDisable() override;
  void BackToGameSelect();
};

class SelectLevelButton : public Component {
 public:
  Ref<TweenPlayer> aniShow;
  Ref<TweenPlayer> aniHide;
  Ref<Image> iSurface;
  Ref<Image> iDark;
  Ref<Label> tLevel;

  int level() const { return level_; }
  void setLevel(int level);
  bool passed() const { return passed_; }
  void setPassed(bool passed);
  void OnEnable() override;
  void OnClick();

 private:
  int level_ = 1;
  bool passed_ = false;
};

class GW_LEVEL_SELECT : public Component {
 public:
  static Ref<GW_LEVEL_SELECT> instance();
  Ref<Label> tTitle;
  Ref<GridView> gridView;
  std::vector<Ref<SelectLevelButton>> listLevelButton;
  Color normalColor;
  Color passedColor;
  std::vector<int> listLevelPassed;

  void OnEnable() override;
  void OnDisable() override;
  void HideAllLevelTween();
  void GotoSelectLevelPack();
};

class PopupWin : public Component {
 public:
  Ref<Group> canvasGroup;
  Ref<Object> bShowBoard;
  Ref<Object> bMenu;

  bool isShowBoard() const { return isShowBoard_; }
  void setShowBoard(bool show);
  void OnEnable() override;
  void OnDisable() override;
  void ShowBoard() { setShowBoard(true); }
  void HideBoard() { setShowBoard(false); }
  void Next();

 private:
  bool isShowBoard_ = true;
};

// Two popups that the play window could offer: a hint, and hints for a video. They pause the board while
// they are up.
class PopupHint : public Component {
 public:
  void OnEnable() override { GameManager::Get().gameState = GameState::PAUSING; }
  void Cancel();
  void UseHint() {}
};

class PopupRewardVideo : public Component {
 public:
  void Cancel();
  void GetMoreHints();
};

class GW_GAME_PLAY : public Component {
 public:
  static Ref<GW_GAME_PLAY> instance();

  Ref<Object> OneLineGameplay;
  Ref<Object> popupWin;
  Ref<Button> bReplay;
  Ref<Button> bHint;
  Ref<Button> bBack;
  Ref<Button> bMenu;
  Ref<Label> tGamePackAndLevel;
  Ref<Label> txtAmountHint;
  Ref<Object> iconVideoHint;
  Ref<Object> objAmountHint;
  Ref<TweenPlayer> TweenHints;
  int amountHints = 0;

  void OnEnable() override;
  void OnDisable() override;
  void InitInfo();
  void SetupHints();
  void ShowHintPoupup();
  void Hint();
  void OnRewardHints();
  void Restart();
  void SelectPack();
  void Menu();
  void BackToLevelSelect();
  void ActiveBtnExit(bool isActive);
};

}  // namespace OnelineGame
