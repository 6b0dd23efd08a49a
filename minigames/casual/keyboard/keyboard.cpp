/*
 * Runs an on-screen keyboard that types onto a sheet and, in a challenge, compares the line being
 * typed with a given one. Each character goes into two strings: currentText is what the sheet
 * shows, and currentTextCheck is what the comparison reads. Character keys, backspace and Enter
 * change both and then go through UpdateOutputText(), which redraws and looks for a win. Shift and
 * caps lock only set flags that the next character key reads.
 */
#include "minigames/casual/keyboard/keyboard.h"

#include "core/vibration.h"

namespace Pelquin::Keyboard {
namespace {

// Holds the index of the challenge line to type next, not its text.
constexpr std::string_view kStoredTarget = "currentTxtKeyboard";
constexpr float kLetterSize = 62;

// In UTF-8 the bytes after the first of a multi-byte character have the form 10xxxxxx.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

// Removes a whole UTF-8 character: for the bytes C3 A9 the loop takes A9 and the last line takes
// C3. Empty text is left alone.
void DropLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

void ButtonScaler::OnStart() {
  originalScale = Owner().Scale();
  reducedScale = originalScale * scaleMultiplier;
}

void ButtonScaler::OnPointerDown(const PointerEvent&) {
  Owner().SetScale(reducedScale);
  // Keys flagged this way sound and buzz on the press itself; character keys do so through Feel()
  // when clicked.
  if (isBtnNoAction && keyboard) {
    keyboard->kit->soundAll->PlayFxSound(KeyboardManager::kKey);
    Vibration::Vibrate(40);
  }
}

void ButtonScaler::OnPointerUp(const PointerEvent&) { Owner().SetScale(originalScale); }

void ButtonNumber::Init() {
  // Such a key shows its shifted string alone, large and centred, but still types stringNormal
  // unless shift or caps lock is on.
  if (isOnlyUpperText) {
    txtNormal->style.size = kLetterSize;
    txtNormal->text = stringShift;
    txtNormal->Owner().At(0, 0);
    txtShift->SetActive(false);
  } else {
    txtNormal->text = stringNormal;
    txtShift->text = stringShift;
  }
  btnNumber->clicked.Add(*this, &ButtonNumber::OnClickBtnNumber);
}

void ButtonNumber::OnClickBtnNumber() {
  keyboard->OnCharacterButtonPressed(stringNormal, stringShift, isOnlyUpperText, isBtnSpace);
}

void KeyboardManager::OnCreate() {
  for (const Ref<ButtonNumber>& key : buttonNumber) key->Init();
  btnBackspace->clicked.Add(*this, &KeyboardManager::OnBackspaceButtonPressed);
  btnEnter->clicked.Add(*this, &KeyboardManager::OnEnterButtonPressed);
  btnShiftLeft->clicked.Add(*this, &KeyboardManager::OnShiftButtonPressed);
  btnShiftRight->clicked.Add(*this, &KeyboardManager::OnShiftButtonPressed);
  btnCapslock->clicked.Add(*this, &KeyboardManager::OnCapslockButtonPressed);
  ShowLights();
  Redraw();
}

void KeyboardManager::OnStart() {
  kit->Begin({.onTimeOut = [this] { LoseGame(); }});
  isChallenge = LevelKit::IsChallenge();
  if (!isChallenge) {
    objChallenge->SetActive(false);
    return;
  }
  isScripted_ = LevelKit::IsScripted();
  indexLvl = isScripted_ ? LevelKit::ScriptedVariant(Count(stringChallange)) : LoadCurrentLevelChallenge();
  // Throws if the index is out of range, so the unchecked lookup further down runs only with a
  // valid one.
  tutTextChallenge->text = stringChallange.at(indexLvl);
  // The challenge has moved on by the time its win screen is up; a scripted step leaves the counter alone.
  kit->winShown.Add(*this, [this] {
    // Saved without wrapping, even after the last line; LoadCurrentLevelChallenge() checks the
    // index against the number of lines.
    if (!isScripted_) SaveLevelChallenge(indexLvl + 1);
  });
  if (ButtonNumber* first = KeyFor(stringChallange[indexLvl].substr(0, 1)))
    kit->tutorial->ShowTap(first->Owner());
}

int KeyboardManager::LoadCurrentLevelChallenge() const {
  return IndexOrFirst(Store::GetInt(kStoredTarget, 0), Count(stringChallange));
}

void KeyboardManager::SaveLevelChallenge(int lvl) { Store::SetInt(kStoredTarget, lvl); }

ButtonNumber* KeyboardManager::KeyFor(const std::string& character) const {
  for (const Ref<ButtonNumber>& key : buttonNumber) {
    if (key->stringNormal == character || key->stringShift == character) return key.Get();
  }
  return nullptr;
}

void KeyboardManager::OnFrame() {
  // Unscaled time keeps the cursor blinking whatever the game's time scale is.
  cursorTime_ += Time::UnscaledDelta();
  if (cursorTime_ >= 2 * kCursorSeconds) cursorTime_ = std::fmod(cursorTime_, 2 * kCursorSeconds);
  Redraw();
}

void KeyboardManager::Feel(int sound, int buzz) {
  Vibration::Vibrate(buzz);
  // Only ordinary keys vary in pitch, around 1: a random value of 0.5 gives 0.94 + 0.06 = 1.0.
  kit->soundAll->PlayFxSound(sound, sound == kKey ? 0.94f + 0.12f * Random::Value() : 1.0f);
  kit->tutorial->Learn();
}

void KeyboardManager::OnCharacterButtonPressed(const std::string& character, const std::string& charShift,
                                               bool isOnlyUpper, bool isBtnSpace) {
  Feel(isBtnSpace ? kSpace : kKey, kKeyBuzz);
  std::string typed;
  // Caps lock affects only keys marked isOnlyUpper and is tested first, so a letter typed with
  // both on leaves shift waiting. Otherwise shift lasts for one character.
  if (isCapslock && isOnlyUpper) {
    typed = charShift;
  } else if (isShiftPressed) {
    typed = charShift;
    isShiftPressed = false;
    ShowLights();
  } else {
    typed = character;
  }
  currentText += typed;
  currentTextCheck += typed;
  UpdateOutputText();
}

void KeyboardManager::UpdateOutputText() {
  cursorTime_ = 0;  // the cursor shows after every key
  Redraw();
  if (isChallenge) CheckWinGame();
}

// Both texts lose their last character before the line is compared with the note.
void KeyboardManager::OnBackspaceButtonPressed() {
  const bool hadText = !currentText.empty();
  DropLastCharacter(currentText);
  DropLastCharacter(currentTextCheck);
  if (hadText) UpdateOutputText();
  Feel(kControl, kControlBuzz);
}

void KeyboardManager::OnEnterButtonPressed() {
  currentText += '\n';
  // Only the compared text starts over, so a mistyped line can be left on the sheet and tried
  // again below.
  currentTextCheck.clear();
  UpdateOutputText();
  Feel(kControl, kControlBuzz);
}

void KeyboardManager::OnShiftButtonPressed() {
  isShiftPressed = !isShiftPressed;
  ShowLights();
  Feel(kControl, kControlBuzz);
}

void KeyboardManager::OnCapslockButtonPressed() {
  isCapslock = !isCapslock;
  ShowLights();
  Feel(kControl, kControlBuzz);
}

void KeyboardManager::CheckWinGame() {
  // The match is exact and case-sensitive, so one character too many has to be deleted before the
  // line wins. The flag keeps a finished level from being won again.
  if (isGameDone || currentTextCheck != stringChallange.at(indexLvl)) return;
  isGameDone = true;
  Animate(*objChallenge).Punch({0.12f, 0.12f}, 0.4f);
  kit->Win();
}

// The kit opens the lose screen; typing goes on, but nothing more can win.
void KeyboardManager::LoseGame() { isGameDone = true; }

void KeyboardManager::ShowLights() {
  for (const Ref<Object>& light : shiftLights) light->SetActive(isShiftPressed);
  capsLight->SetActive(isCapslock);
}

// The sheet shows the end of the text, from the start of a character, and the cursor after it while it is on.
void KeyboardManager::Redraw() {
  cursor->SetActive(cursorTime_ < kCursorSeconds);
  // Keeps at most the last kShownBytes bytes. The cut may fall inside a character, so the loop
  // moves it forward past any continuation bytes.
  size_t from = currentText.size() > kShownBytes ? currentText.size() - kShownBytes : 0;
  while (from < currentText.size() && IsContinuation(currentText[from])) ++from;
  std::string shown = currentText.substr(from);
  // Redraw() runs every frame, so the label and its alignment are touched only when the text has
  // changed.
  if (outputText->text != shown) {
    outputText->text = std::move(shown);
    // Top down while it fits, and then its last lines.
    const bool overflows = outputText->LocalBounds().Size().y > outputText->Owner().Size().y;
    outputText->style.align = overflows ? kBottomLeft : kTopLeft;
  }
  const float size = outputText->style.size;
  // Placed after the text and alignment are settled, since both decide where the text ends. The
  // offset grows with the letters: at size 50 it is 3 across and 18 up.
  cursor->At(outputText->End() + Vec2(0.06f, 0.36f) * size);
}

}  // namespace Pelquin::Keyboard
