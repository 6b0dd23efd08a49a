#pragma once

#include "core/singleton.h"
#include "engine/render/drawable.h"
#include "minigames/puzzles/block_puzzle/game_mode.h"

namespace BlockPuzzle {

// The puzzle's root. It brings its own camera, so the shell's is off for as long as it is enabled.
class GameController : public Singleton<GameController> {
 public:
  // The mode chosen last in this run.
  static GameMode& gameMode();
  // `prefix` and that mode's name: each mode stores its own best, saved game and help flag.
  static std::string ModeKey(std::string_view prefix);

  Ref<Object> UICanvas;
  Ref<Object> popupCanvas;  // for every screen that dims the rest, the shell's overlay as well

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
};

// Lets a button act at most once in a short while. It lives with the scene, so every visit finds it open.
class InputManager : public Singleton<InputManager> {
 public:
  Ref<Group> eventSystem;       // over all the puzzle's screens
  Ref<Group> popupEventSystem;  // and over those on the popup canvas

  // Whether input is available. If so, `disableInput` takes it away for `delay` seconds.
  bool canInput(float delay = 0.25f, bool disableInput = true);

 private:
  void SetAvailable(bool available);

  bool isTouchAvailable = true;
};

class GameInfo : public Singleton<GameInfo> {
 public:
  std::string ReviewURL;

  // Opens the store page, if the device is online.
  void OpenReview() const;
};

}  // namespace BlockPuzzle
