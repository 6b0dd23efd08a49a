#pragma once

#include <functional>
#include <string>

#include "shell_ui/style.h"

// What the puzzle's screens are built from, beyond the shared style.
namespace BlockPuzzle {

// The orders of the canvases inside the puzzle's own.
namespace Depth {
inline constexpr int kTown = -100;  // behind the device camera's picture
inline constexpr int kShape = 1;
inline constexpr int kHelp = 2;
inline constexpr int kShownShape = 3;  // the one that the hand points at
inline constexpr int kHand = 4;
inline constexpr int kHeldShape = 5;
inline constexpr int kEffects = 6;
// A screen on the popup canvas, whose canvases are sorted among the shell's: over its overlay.
inline constexpr int kPopup = CanvasOrder::kEndScreen;
}  // namespace Depth

// Makes a button of the shared style one of the puzzle's: it asks the input gate, and has the puzzle's click
// in place of the shell's.
void OnTap(Button& button, std::function<void()> action, bool asksGate = true);

// A hidden screen with a titled window over a dark layer.
struct Popup {
  Object& screen;
  Object& window;
};
Popup AddPopup(Object& canvas, std::string name, std::string title, float height);
void AddCloseButton(const Popup& popup);

// Text on a popup's window, wrapped if the object has a box.
Label& AddPanelText(Object& object, std::string text, float size);
// A large block, "red" for one, with a face such as "sad".
Object& AddMascot(Object& parent, std::string_view color, std::string_view mood);
// A pill with the player's coins.
void AddCoinBalance(Object& object);
// The sound, music and theme switches side by side.
void AddSwitches(Object& row);

}  // namespace BlockPuzzle
