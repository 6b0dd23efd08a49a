#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "minigames/puzzles/one_line/game_data.h"

class ScrollView;

// What the game's board and windows share: the colour themes, the sound, the window switcher and a
// scrolling grid.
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

}  // namespace OnelineGame
