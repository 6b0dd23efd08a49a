#pragma once

#include <string>
#include <vector>

#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Keyboard {

void BuildScene(Scene& scene);

// A key that types nothing, and how many key widths it takes.
struct SpecialKey {
  std::string key;  // shiftLeft, shiftRight, caps, backspace, enter or space
  float width = 1;
  JSON_FIELDS(key, width)
};

// A row of keys from left to right: special keys, one key for each character of `normal`, special keys.
struct Row {
  std::vector<SpecialKey> before;
  std::string normal;
  std::string shift;  // what the same keys type with shift
  bool letters = false;
  std::vector<SpecialKey> after;
  JSON_FIELDS(before, normal, shift, letters, after)
};

struct KeyboardTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Row> rows;
  std::vector<std::string> targets;
  JSON_FIELDS(kit, backdrop, rows, targets)
};

// Throws an error that names the file when the layout lacks a special key or has one twice, or when a note
// is empty, too long or needs a key that is not there.
void Check(const KeyboardTuning& tuning);

class KeyboardManager;

// Shrinks a key while a finger holds it. A key that types nothing still clicks under the finger.
class ButtonScaler : public Component {
 public:
  Ref<KeyboardManager> keyboard;
  bool isBtnNoAction = false;
  float scaleMultiplier = 0.95f;

  Vec3 originalScale{1};
  Vec3 reducedScale{1};

  void OnStart() override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
};

// A key that types: its own text, and another with shift. A letter key shows only its capital, and caps lock
// types that too.
class ButtonNumber : public Component {
 public:
  Ref<KeyboardManager> keyboard;
  Ref<Button> btnNumber;
  std::string stringNormal;
  std::string stringShift;
  Ref<Label> txtNormal;
  Ref<Label> txtShift;
  bool isOnlyUpperText = false;
  bool isBtnSpace = false;  // it has a click of its own

  void Init();
  void OnClickBtnNumber();
};

// An on-screen keyboard that clicks, buzzes and types onto a sheet. Free play types freely; the challenge
// shows a note, and is won when the line being typed reads as the note does before the countdown runs out.
class KeyboardManager : public Component {
 public:
  enum Sound { kKey, kControl, kSpace };  // the kit's clips, as keyboard.json lists them

  static constexpr int kShownBytes = 320;        // of the end of what is typed, which the sheet shows
  static constexpr float kCursorSeconds = 0.5f;  // on, and off again
  static constexpr int kKeyBuzz = 30;            // milliseconds
  static constexpr int kControlBuzz = 50;

  Ref<LevelKit> kit;
  Ref<Label> outputText;
  Ref<Object> cursor;  // blinks after the last character
  Ref<Label> tutTextChallenge;
  Ref<Object> objChallenge;  // the note that tutTextChallenge is on
  std::vector<Ref<ButtonNumber>> buttonNumber;
  Ref<Button> btnBackspace;
  Ref<Button> btnEnter;
  Ref<Button> btnShiftLeft;
  Ref<Button> btnShiftRight;
  Ref<Button> btnCapslock;
  std::vector<Ref<Object>> shiftLights;  // each shown while its key is on
  Ref<Object> capsLight;
  std::vector<std::string> stringChallange;

  std::string currentText;       // everything typed, line breaks too
  std::string currentTextCheck;  // the line since the last enter
  bool isShiftPressed = false;
  bool isCapslock = false;
  bool isGameDone = false;
  bool isChallenge = false;
  int indexLvl = 0;  // into stringChallange

  void OnCharacterButtonPressed(const std::string& character, const std::string& charShift, bool isOnlyUpper,
                                bool isBtnSpace);
  void OnBackspaceButtonPressed();
  void OnEnterButtonPressed();
  void OnShiftButtonPressed();
  void OnCapslockButtonPressed();
  void UpdateOutputText();
  void CheckWinGame();
  void LoseGame();
  // The target of a challenge step played from the stored counter: 0 for anything outside the list.
  int LoadCurrentLevelChallenge() const;
  static void SaveLevelChallenge(int lvl);

  // The key that types `character`, with or without shift, or null.
  ButtonNumber* KeyFor(const std::string& character) const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void Redraw();
  void ShowLights();
  void Feel(int sound, int buzz);

  bool isScripted_ = false;  // this step's target was the challenge's, not the stored counter's
  float cursorTime_ = 0;
};

// Removes the last character, however many bytes it takes.
void DropLastCharacter(std::string& text);

}  // namespace Pelquin::Keyboard
