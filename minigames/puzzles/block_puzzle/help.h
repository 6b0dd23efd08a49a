#pragma once

#include "engine/render/drawable.h"
#include "engine/render/still.h"
#include "minigames/puzzles/block_puzzle/game_mode.h"

namespace BlockPuzzle {

class GamePlay;

// The first-time help of one game: the mode's own screen, and the hand that shows the drag.
class InGameHelp : public Component {
 public:
  static constexpr std::string_view kBasicHelpKey = "isBasicHelpShown";

  Ref<GamePlay> gamePlay;

  static bool HasScreen(GameMode mode);
  bool IsExplainingMode() const;

  void StartHelp();
  void ShowBasicHelp();
  // The player has found the shapes: the hand goes for good.
  void StopHelp();

  void OnDestroy() override { RemoveScreen(); }

 private:
  void RemoveScreen();

  Ref<Object> helpObject;
};

// The hand, on its way from the first container to the board and back.
class HelpClassic : public Component {
 public:
  Ref<Object> handImage;
  Ref<Still> shade;
  Ref<Group> group;  // the words and the hand

  void OnStart() override { Start(Demonstrate()); }
  void OnDisable() override;

 private:
  Routine Demonstrate();
};

// A mode's help screen.
class HelpPopup : public Component {
 public:
  void OnDisable() override;
};

// Registers the help screens' templates.
void RegisterHelpScreens();

}  // namespace BlockPuzzle
