/*
 * Builds the puzzle's buttons, popups, mascots, coin pill and switches by hanging child objects
 * and components on an object that the caller supplies. AddPopup hands back the screen together
 * with its window, so that AddCloseButton can put a button on the one that deactivates the other.
 * Buttons set up through OnTap share one path: the input gate, the click sound, then the action.
 */
#include "minigames/puzzles/block_puzzle/widgets.h"

#include "engine/ui/canvas.h"
#include "minigames/puzzles/block_puzzle/audio.h"
#include "minigames/puzzles/block_puzzle/counters.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/stack_manager.h"
#include "minigames/puzzles/block_puzzle/switch_buttons.h"
#include "minigames/puzzles/block_puzzle/theme.h"

namespace BlockPuzzle {

void OnTap(Button& button, std::function<void()> action, bool asksGate) {
  // Drops every earlier handler, so a second OnTap on the same button replaces the action instead
  // of adding to it.
  button.clicked.Clear();
  button.clicked.Add(button, [action = std::move(action), asksGate] {
    // Asked at each tap, not when the button is built. A refused tap makes no sound either.
    if (asksGate && !InputManager::Instance()->canInput()) return;
    AudioManager::Instance()->PlayButtonClickSound();
    action();
  });
}

Popup AddPopup(Object& canvas, std::string name, std::string title, float height) {
  Object& screen = canvas.Add(std::move(name)).Stretch().Hidden();
  screen.With<Canvas>(Depth::kPopup);
  Still& darkLayer = AddStillScreen(screen);
  Object& window = screen.Add("window").SetY(20);
  Panel(window, {860, height});
  window.With<UIImageColor>("Panel");
  Ribbon(window.Add("title").Anchor(kTop).SetY(-10), std::move(title), 700);
  AddPopupAnimation(screen, darkLayer, window);
  return {screen, window};
}

void AddCloseButton(const Popup& popup) {
  Object& button = popup.window.Add("btnClose").Anchor(kTopRight).At(-14, -14).SetScale(0.85f);
  OnTap(RoundButton(button, "ui/close", Hue::Red),
        [&screen = popup.screen] { ExtentionMethods::Deactivate(screen); });
}

Label& AddPanelText(Object& object, std::string text, float size) {
  TextStyle style = Plain(size);
  // The size is read once, here, so a box must be set before this call for the text to wrap.
  style.wrap = object.Size().x > 0;
  auto& label = object.With<Label>(std::move(text), style);
  object.With<UIFontColor>("PanelText");
  return label;
}

Object& AddMascot(Object& parent, std::string_view color, std::string_view mood) {
  Object& mascot = parent.Add("mascot");
  mascot.Add("body").With<Image>(fmt::format("blocks/big_{}", color));
  mascot.Add("face").With<Image>(fmt::format("blocks/big_{}", mood));
  return mascot;
}

void AddCoinBalance(Object& object) {
  object.Size(300, 112).With<Image>("ui/pill");
  object.Add("coin").At(-128, 0).SetScale(1.15f).With<Image>("ui/coin");
  object.With<CoinBalance>().txtCoinBalance =
      object.Add("txtCoinBalance").SetX(26).Size(190, 90).With<Label>("", Plain(64));
}

void AddSwitches(Object& row) {
  // One spacing serves buttons and captions, which keeps each caption at its button's x: -230, 0
  // or 230.
  constexpr float kApart = 230;
  row.Add("btnSound").SetX(-kApart).With<SoundButton>("blocks/sound_on", "blocks/sound_off");
  row.Add("btnMusic").With<MusicButton>("blocks/music_on", "blocks/music_off");
  row.Add("btnTheme").SetX(kApart).With<ThemeButton>("blocks/night_on", "blocks/night_off");
  AddPanelText(row.Add("txtSound").At(-kApart, -115), "Sound", 48);
  AddPanelText(row.Add("txtMusic").At(0, -115), "Music", 48);
  AddPanelText(row.Add("txtTheme").At(kApart, -115), "Theme", 48);
}

}  // namespace BlockPuzzle
