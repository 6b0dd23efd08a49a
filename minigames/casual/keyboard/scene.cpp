/*
 * Checks the keyboard's layout, then turns it into scene objects whose references are handed to
 * one KeyboardManager. BuildScene runs Check before it makes anything, and the builders rely on
 * that: they index the two strings of a row together and treat a special key's name as known. Rows
 * go through AddKeys, which places each key from the left and passes it to AddCharacterKey or
 * AddSpecialKey; both start from the same cell made by AddKey. The keyboard has to exist before
 * the sheet, because its height decides where the sheet ends.
 */
#include <set>

#include "minigames/casual/keyboard/keyboard.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::Keyboard {
namespace {

constexpr Pixels px;
constexpr float kKeyWidth = 108;  // ten to the screen's width; the hit boxes meet
constexpr float kKeyHeight = 140;
constexpr float kCasePadding = 16;
constexpr float kMostKeys = 10;  // key widths a row
constexpr size_t kLongestTarget = 16;
// AddSpecialKey branches on these same names, and its last branch takes whatever is left as
// shiftRight. A name added here alone would pass Check and then overwrite that key's button.
const std::set<std::string, std::less<>> kSpecialKeys = {"shiftLeft", "shiftRight", "caps",
                                                         "backspace", "enter",      "space"};

// Printable ASCII only. Each byte of a longer UTF-8 character falls outside the range, so one char
// is one key and sizes in bytes are also counts of characters.
bool IsTypable(char c) { return c >= ' ' && c <= '~'; }

// In key widths, not pixels: seven characters between two special keys of 1.5 make 10. Check
// limits this sum and AddKeys centres the row by it, so the two can't disagree.
float RowWidth(const Row& row) {
  float width = static_cast<float>(row.normal.size());
  for (const auto* keys : {&row.before, &row.after}) {
    for (const SpecialKey& key : *keys) width += key.width;
  }
  return width;
}

}  // namespace

// The rows come first because they collect what can be typed, which the notes are then held
// against. The first problem found ends the check.
void Check(const KeyboardTuning& tuning) {
  const auto fail = [](const std::string& problem) { throw Baked::Error("keyboard.json", problem); };
  // A multiset keeps duplicates, so that a key given twice can be told from one given once.
  std::multiset<std::string, std::less<>> specials;
  std::set<char> typable;
  for (const Row& row : tuning.rows) {
    // AddKeys walks `normal` and reads `shift` at the same index, so a shorter `shift` would be
    // read past its end.
    if (row.normal.size() != row.shift.size()) fail("a row's shift keys differ in number from its keys");
    // The small allowance is for rounding when fractional widths are added up.
    if (RowWidth(row) > kMostKeys + 0.01f) fail(fmt::format("a row is wider than {} keys", kMostKeys));
    for (const std::string* text : {&row.normal, &row.shift}) {
      for (const char c : *text) {
        if (!IsTypable(c)) fail("a key types a character that the font lacks");
        typable.insert(c);
      }
    }
    for (const auto* keys : {&row.before, &row.after}) {
      for (const SpecialKey& key : *keys) {
        if (!kSpecialKeys.contains(key.key)) fail(fmt::format("no such key as \"{}\"", key.key));
        if (key.width <= 0) fail("a key has no width");
        specials.insert(key.key);
        // The space bar is in neither string of a row, so a note of two words would fail without
        // this.
        if (key.key == "space") typable.insert(' ');
      }
    }
  }
  for (const std::string& key : kSpecialKeys) {
    if (specials.count(key) != 1) fail(fmt::format("the layout needs one \"{}\" key", key));
  }
  if (tuning.targets.empty()) fail("there are no notes to type");
  for (const std::string& target : tuning.targets) {
    if (target.empty() || target.size() > kLongestTarget)
      fail(fmt::format("\"{}\" is no note's length", target));
    for (const char c : target) {
      if (!typable.contains(c)) fail(fmt::format("no key types the '{}' of \"{}\"", c, target));
    }
  }
}

namespace {

TextStyle KeyText(float size) {
  TextStyle style = Plain(size);
  // Keys and notes may hold any printable character, '<' among them, so text is not searched for
  // tags.
  style.tags = false;
  return style;
}

// Letters and digits stand for themselves and the rest go by their code: 'q' gives "key_q", ';'
// gives "key_59". The cast is needed because isalnum is undefined for negative values.
std::string KeyName(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) ? fmt::format("key_{}", c)
                                                     : fmt::format("key_{}", static_cast<int>(c));
}

// A key's cell, which takes the finger, and the cap drawn in it.
Object& AddKey(Object& keyboard, std::string name, Vec2 at, float width, Sprite cap, KeyboardManager& game) {
  Object& key = keyboard.Add(std::move(name)).At(at).Size(kKeyWidth * width, kKeyHeight);
  // The cap is 6 smaller than its cell each way, which leaves a visible gap between keys while a
  // finger between them still hits one.
  key.Add("cap").Size(kKeyWidth * width - 6, kKeyHeight - 6).With<Image>(std::move(cap));
  // ButtonScaler shrinks the key instead.
  key.With<Button>().squashes = false;
  key.With<ButtonScaler>().keyboard = game;
  return key;
}

void AddCharacterKey(Object& keyboard, Vec2 at, char normal, char shift, bool letter, KeyboardManager& game) {
  Object& key = AddKey(keyboard, KeyName(normal), at, 1, "keyboard/key", game);
  auto& number = key.With<ButtonNumber>();
  number.keyboard = game;
  number.btnNumber = key.Get<Button>();
  number.stringNormal = std::string(1, normal);
  number.stringShift = std::string(1, shift);
  number.isOnlyUpperText = letter;
  number.txtShift = key.Add("txtShift").At(0, 30).Size(84, 46).With<Label>("", KeyText(40));
  number.txtNormal = key.Add("txtNormal").At(0, -14).Size(84, 62).With<Label>("", KeyText(54));
  game.buttonNumber.push_back(number);
}

// Returns the lit image, a child on top of the unlit one, so showing or hiding it switches the
// light. It sits 28 from the key's left edge: at width 1.5 that is -81 + 28 = -53.
Object& AddLight(Object& key, float width) {
  Object& light = key.Add("light").At(-kKeyWidth * width / 2 + 28, 34);
  light.With<Image>("keyboard/led_off");
  return light.Add("on").With<Image>("keyboard/led_on").Owner();
}

void AddSpecialKey(Object& keyboard, Vec2 at, const SpecialKey& special, KeyboardManager& game) {
  struct Look {
    Sprite cap;
    Sprite glyph;
  };
  const std::string& name = special.key;
  const Look look = name == "space"       ? Look{"keyboard/key_green", "keyboard/space"}
                    : name == "enter"     ? Look{"keyboard/key_blue", "keyboard/enter"}
                    : name == "backspace" ? Look{"keyboard/key_red", "keyboard/back"}
                    : name == "caps"      ? Look{"keyboard/key_yellow", "keyboard/caps"}
                                          : Look{"keyboard/key_yellow", "keyboard/shift"};
  const std::string objectName = name == "space"       ? "btnSpace"
                                 : name == "enter"     ? "btnEnter"
                                 : name == "backspace" ? "btnBackspace"
                                 : name == "caps"      ? "btnCapslock"
                                 : name == "shiftLeft" ? "btnShiftLeft"
                                                       : "btnShiftRight";
  Object& key = AddKey(keyboard, objectName, at, special.width, look.cap, game);
  key.Add("glyph").At(0, 8).With<Image>(look.glyph);
  auto& button = *key.Get<Button>();
  // Space types a character, so it joins the character keys in `buttonNumber`. It has the same
  // text with and without shift, and its two labels exist but stay hidden.
  if (name == "space") {
    auto& number = key.With<ButtonNumber>();
    number.keyboard = game;
    number.btnNumber = button;
    number.stringNormal = number.stringShift = " ";
    number.isBtnSpace = true;
    number.txtNormal = key.Add("txtNormal").Hidden().With<Label>("", KeyText(40));
    number.txtShift = key.Add("txtShift").Hidden().With<Label>("", KeyText(40));
    game.buttonNumber.push_back(number);
  } else if (name == "enter") {
    game.btnEnter = button;
  } else if (name == "backspace") {
    game.btnBackspace = button;
  } else if (name == "caps") {
    game.btnCapslock = button;
    game.capsLight = AddLight(key, special.width);
  } else {
    (name == "shiftLeft" ? game.btnShiftLeft : game.btnShiftRight) = button;
    game.shiftLights.push_back(AddLight(key, special.width));
  }
}

Object& AddKeys(Object& hud, const std::vector<Row>& rows, KeyboardManager& game) {
  const float height = Count(rows) * kKeyHeight + 2 * kCasePadding;
  Object& keyboard =
      hud.Add("keyboard").Anchor(kBottom).Pivot(kBottom).At(0, kBannerHeight).Size(1080, height);
  keyboard.Add("case").Size(1120, height + 30).At(0, 8).With<Image>("keyboard/case");
  for (int r = 0; r < Count(rows); ++r) {
    const Row& row = rows[r];
    // Rows run downwards from the top. Four rows make a height of 592, so their middles are at
    // 210, 70, -70 and -210.
    const float y = height / 2 - kCasePadding - kKeyHeight * (r + 0.5f);
    // Each row is centred by itself: ten widths start at -540, nine at -486.
    float x = -RowWidth(row) * kKeyWidth / 2;
    // Gives the middle of the next key and moves x past it, so calls must follow the keys from
    // left to right, once for each.
    const auto place = [&](float width) {
      const Vec2 at{x + width * kKeyWidth / 2, y};
      x += width * kKeyWidth;
      return at;
    };
    for (const SpecialKey& key : row.before) AddSpecialKey(keyboard, place(key.width), key, game);
    for (size_t i = 0; i < row.normal.size(); ++i)
      AddCharacterKey(keyboard, place(1), row.normal[i], row.shift[i], row.letters, game);
    for (const SpecialKey& key : row.after) AddSpecialKey(keyboard, place(key.width), key, game);
  }
  return keyboard;
}

// The note that the challenge asks for, taped above the sheet.
void AddNote(Object& hud, KeyboardManager& game) {
  Object& note = hud.Add("objChallenge").Anchor(kTop).At(0, -520).Size(680, 140);
  note.With<Image>("keyboard/note");
  note.Add("tape").At(0, 66).With<Image>("keyboard/tape");
  game.objChallenge = note;
  game.tutTextChallenge = note.Add("tutTextChallenge").At(0, -4).Size(600, 100).With<Label>("", KeyText(74));
}

// The sheet reaches from below the note down to the keyboard, and shows the last lines of what is typed.
void AddSheet(Object& hud, float top, float bottom, KeyboardManager& game) {
  // The anchors span the hud's height, so the negative size is what to take off it: 612 above and
  // 900 below leave 408 of 1920.
  Object& sheet =
      hud.Add("sheet").Anchor({0.5f, 0}, {0.5f, 1}).Pivot(kTop).At(0, -top).Size(980, -(top + bottom));
  sheet.With<Image>("keyboard/sheet");
  Object& page = sheet.Add("page").Stretch(34);
  // Text keeps its size and wraps instead of shrinking to fit, so what outgrows the page is cut
  // off here.
  page.With<Mask>();
  TextStyle style = KeyText(62);
  style.fit = false;
  style.wrap = true;
  style.align = kTopLeft;
  game.outputText = page.Add("outputText").Stretch().With<Label>("", style);
  game.cursor = page.Add("cursor").Size(9, style.size * 0.95f).With<Image>().Tint(kBlue).Owner();
}

// On the wall, where the overlay leaves room at any height.
void AddClock(Object& hud) {
  Object& clock = hud.Add("clock").Anchor(kTopRight).At(-112, -322).SetScale(0.8f);
  clock.With<Image>("keyboard/clock");
  clock.With<Idle>(Idle::Motion{.sway = 6, .seconds = 1});
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<KeyboardTuning>("keyboard");
  Check(tuning);
  auto [kit, stage, game] =
      AddGameStage<KeyboardManager>(scene, "KeyboardManager", tuning.kit, tuning.backdrop, px);
  game.stringChallange = tuning.targets;
  AddClock(kit.hud);
  Object& keyboard = AddKeys(kit.hud, tuning.rows, game);
  AddNote(kit.hud, game);
  // The note's middle is 520 down and it is 140 tall, so it ends at 590; 612 leaves a gap of 22,
  // as above the keyboard. Free play starts the sheet 160 higher.
  const float top = LevelKit::IsChallenge() ? 612 : 452;
  AddSheet(kit.hud, top, kBannerHeight + keyboard.SizeSet().y + 22, game);
  kit.tutorial->Owner().BringToFront();  // the hand points at a key
}

}  // namespace Pelquin::Keyboard
