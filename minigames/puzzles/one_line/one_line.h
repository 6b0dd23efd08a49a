#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/level_manager.h"
#include "engine/engine.h"
#include "engine/render/line.h"
#include "minigames/puzzles/one_line/game_data.h"

class ScrollView;
class Group;

namespace OnelineGame {

enum class WindowName { GW_GAME_SELECT, GW_LEVEL_PACK, GW_LEVEL_SELECT, GW_GAME_PLAY, GW_NEXT_PUZZLE };

// The colour slots of a theme.
enum class GameElementColorType {
  TOP_BAR,
  BOTTOM_BAR,
  BACKGROUND,
  MENU_USER_LEVEL_BG,
  MENU_USER_LEVEL_VALUE,
  TITLE_TEXT,
  SELECT_PACK_GAME_NAME,
  BEGINNER_COLOR,
  MEDIUM_COLOR,
  EXPERT_COLOR,
  MASTER_COLOR,
  LEVEL_BUTTON,
  GP_USER_LEVEL_BG,
  GP_USER_LEVEL_VALUE,
  GP_BACK_BUTTON,
  GP_GAME_NAME,
  GP_GAME_PACK_LEVEL,
  GP_CELL,
  GP_BOTTOM_BUTTON_1,
  GP_BOTTOM_BUTTON_2,
  COLOR_1,
  COLOR_2,
  COLOR_3,
  COLOR_4,
  COLOR_5,
};

enum class AudioClipType { LevelStart, LevelSuccess, LevelUp, LightsOff, LightsOn, PlacePipe, SoundLoadCard };

// ---- Colour themes ----

struct GameColorModeDefine {
  std::string colorModeName;
  std::map<GameElementColorType, Color> listColorModule;
};

class GameColorManager : public Component {
 public:
  static Ref<GameColorManager> instance();

  std::vector<GameColorModeDefine> listColorModeDefine;
  int colorModeID = 0;
  Event<> onColorChange;

  // White for a slot that the theme lacks, or with no manager.
  static Color GetColor(GameElementColorType type);
  void ChangeColor();  // the next theme
  const GameColorModeDefine* Current() const;

  void OnCreate() override;
};

// Takes its slot's colour on its sprite, image or label, now and whenever the theme changes.
class ColorUI : public Component {
 public:
  explicit ColorUI(GameElementColorType type) : type(type) {}
  GameElementColorType type;
  void OnStart() override;
  void OnChangeColor();
};

// ---- Sound ----

// The game's own player: level sounds on one source, the path's steps on a few more, all silent while the
// shell's sound is off.
class AudioManager : public Component {
 public:
  static Ref<AudioManager> instance();

  std::map<AudioClipType, Clip> audioDic;
  std::vector<Clip> listAudioPlacePipe;
  std::vector<Ref<AudioSource>> listAudioSourcePlacePipe;
  Ref<AudioSource> AS_SOUND;
  Ref<AudioSource> AS_MUSIC;
  Ref<AudioSource> currentAudioSource;
  float soundVolume = 1;  // 1 or 0, stored under "soundVolume"

  void OnCreate() override;
  void PlaySound(AudioClipType type);
  void PlaySoundPipe();
  void PlayMusic(AudioClipType type);
  void PlaySoundTime(AudioClipType type, float startTime, float stopTime);
  Clip GetAudioClip(AudioClipType type) const;
  // The picture for a sound or music button, which it also gives the root controller's sound button.
  Sprite GetSoundStatus();
  Sprite GetMusicStatus() const;
  Sprite sprSoundOn = "ui/sound", sprSoundOff = "ui/sound", sprMusicOn = "ui/music", sprMusicOff = "ui/music";
  void SetSoundStatus(float volume);
  void SetMusicStatus(float volume);
  void ChangeSoundStatus();
  void ChangeMusicStatus();
};

// ---- Windows ----

struct WindowModule {
  WindowName name;
  Ref<Object> obj;
};

// Switches the full-screen windows: the open one rewinds its tweens and goes, then the next comes and plays
// its own. Opening the open window, or closing a hidden one, does nothing.
class WindowManager : public Component {
 public:
  static Ref<WindowManager> instance();

  std::vector<WindowModule> listWindows;
  const WindowModule* openingWindow = nullptr;
  Ref<Object> objBackgroundBegin;
  float maxDuration = 0;

  static void OpenWindow(WindowName name);
  static void OpenMoreWindow(WindowName name);
  static void CloseWindow(WindowName name);
  const WindowModule* GetWindowByName(WindowName name) const;
  bool IsOpen(WindowName name) const;

  void OnCreate() override;

 private:
  void Close(const WindowModule& window, bool resetsDuration);
  Routine Open(const WindowModule* window, float delay, bool records);
  // The latest open and close of each window: a later one calls off what an earlier one has pending.
  std::map<WindowName, uint64_t> opening_;
  std::map<WindowName, uint64_t> closing_;
  uint64_t serial_ = 0;
};

// A scrolling grid of items drawn from a pool of copies.
class GridView : public Component {
 public:
  Vec2 cellSize{0};
  Vec2 Spacing{0};
  Template<> contentPrefap;
  std::vector<Ref<Object>> listContentObject;
  Ref<ScrollView> scrollRect;
  Ref<Object> contentPanel;
  Ref<Object> buttonPools;
  bool isDraging = false;
  static constexpr int kPreloaded = 200;

  void OnCreate() override;
  void OnEnable() override;
  Object& AddContent();
  void RemoveContent(Object& obj);
  void ClearAllContent();
  void Build();
  void OnDrag() { isDraging = true; }
  void EndDrag();
  void SetFalseDrag() { isDraging = false; }

 private:
  Ref<Pool> pool_;
};

// ---- The board ----

class OneLineBlock : public Component {
 public:
  Ref<Object> startBlockDot;
  Ref<Object> objBlockEnd;
  Ref<Object> objLineEnd;
  Ref<Object> objCircleEnd;
  Ref<TweenPlayer> ani;  // on walls at a win
  Ref<SpriteView> wallRender;
  Ref<Object> fillObj;
  Ref<SpriteView> cellDark;
  Ref<SpriteView> blockSurface;
  Ref<SpriteView> blockDark;
  Ref<SpriteView> blockShadow;
  Ref<SpriteView> startBlockDotSprite;
  Ref<SpriteView> endBlockDotSprite;
  int id = 0;
  float _timePlaySound = 0.5f;  // the step sound's cool-down, in seconds

  bool isWall() const { return _isWall; }
  void setWall(bool isWall);
  bool isFiled() const { return _isFilled; }
  void setFiled(bool isFilled);
  OneLineBlock* nextBlock() const { return _nextBlock.Get(); }
  void setNextBlock(OneLineBlock* next);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnMouseEnter2();
  void PlaySOund();
  void PlayAniWin(float time);
  void PlayAniLineEnd();
  void Reset();
  void SetBlockColor();
  void ChangeCellColor();
  void ChangeShadowColor();

 private:
  bool _isWall = false;
  bool _isFilled = false;
  Ref<OneLineBlock> _nextBlock;
};

// The uniform Catmull-Rom spline through p1 and p2 at t in 0..1.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

class OneLineGameplayControl : public Component {
 public:
  static Ref<OneLineGameplayControl> instance();

  std::vector<Ref<OneLineBlock>> listBlocks;  // row-major, so the index is the id
  std::vector<Ref<OneLineBlock>> listCurrentBlocks;
  Template<> blockPrefap;
  Ref<OneLineBlock> currentBlock;
  bool isDraging = false;
  Ref<Object> finger;
  Ref<Object> boardRoot;  // the cells' parent, scaled to fit the screen
  Ref<Line> pathLine;     // the stroke through the path
  std::vector<GameElementColorType> listBlockColorType;
  GameElementColorType currentBlockColorType = GameElementColorType::BEGINNER_COLOR;
  bool isLevelEditor = false;
  int boardW = 5, boardH = 5;
  float timeShowHints = 0;
  bool isPlayingHints = false;
  bool isPauseHints = false;
  std::vector<Ref<OneLineBlock>> hintList;
  std::vector<int> levelEditListBlockID;
  int step = 0;
  int hintCount = 0;
  int hintStep = 3;
  // The room that a board may fill, in pixels of a 1080 x 1920 screen, and its middle's height.
  Vec2 boardRoom{980, 860};
  float boardMiddle = -95;
  int boardSerial = 0;  // counts the boards built, so that a late reward can tell its board

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void StartNewGame();
  void Hint();
  void CheckWin(const std::function<void()>& actWin = {});
  void ShowWinPopup();
  void CreateLevelEditorBoard(int w, int h);
  void CalcCamera(int cols, int rows);
  void ShowFinger();
  void HideFinger();
  void OnStepCompleteScaleHints();
  void BuildLevel(const std::string&) {}

  // Drawing, from the pointer: a press on a cell, and each cell that a held pointer enters in turn.
  void PressOn(OneLineBlock& block);
  void EnterBlock(OneLineBlock& block);
  OneLineBlock* BlockAt(Vec2 world) const;
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  void RedrawPath();

 private:
  Routine WinSweep();
  void ReturnBlocks();
  OneLineBlock& LayBlock(int row, int col, int cols, int rows);

  int cols_ = 0;
  int rows_ = 0;
  Ref<Pool> pool_;
};

// Follows the primary pointer over the board and tells the board of every cell it crosses, in order, however
// quick the stroke.
class InputOnlineController : public Component {
 public:
  Vec2 mousePosition{0};  // the pointer's last world position
  void OnFrame() override;

 private:
  bool tracking_ = false;
};

// ---- The frame around it ----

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
