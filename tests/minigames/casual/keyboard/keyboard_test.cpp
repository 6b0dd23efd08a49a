#include "minigames/casual/keyboard/keyboard.h"

#include "engine/content/data.h"
#include "tests/support/bot.h"

namespace Pelquin::Keyboard {
namespace {

KeyboardManager& Game() { return Player::The<KeyboardManager>(); }
std::string Target() { return Player::TextOf("tutTextChallenge"); }
std::string Sheet() { return Player::TextOf("outputText"); }

// A key as a player finds it: by what it reads. A letter key reads only as its capital.
struct Press {
  const Object* key = nullptr;
  bool shifted = false;  // the character is the key's upper label
};

Press Find(char c) {
  if (c == ' ') return {&Player::Get("btnSpace")};
  for (const Ref<ButtonNumber>& number : Game().buttonNumber) {
    const Object& key = number->Owner();
    if (!key.IsActive() || number->isBtnSpace) continue;
    const std::string upper = number->txtShift->Owner().IsActive() ? number->txtShift->text : "";
    const std::string shown = number->txtNormal->text;
    if (upper.empty()) {  // a letter
      if (shown == std::string(1, static_cast<char>(std::toupper(c)))) return {&key, std::isupper(c) != 0};
    } else if (shown == std::string(1, c)) {
      return {&key, false};
    } else if (upper == std::string(1, c)) {
      return {&key, true};
    }
  }
  ADD_FAILURE() << "no key reads " << c;
  return {};
}

void Type(Player& player, std::string_view text) {
  for (const char c : text) {
    const Press press = Find(c);
    if (!press.key) return;
    if (press.shifted) player.TapLikeAPerson(Player::Get("btnShiftLeft"));
    player.TapLikeAPerson(*press.key);
  }
}

void TypeTheNote(Player& player) {
  const std::string target = Target();
  ASSERT_FALSE(target.empty());
  Type(player, target.substr(0, target.size() / 2));
  player.Snap("typing");
  Type(player, target.substr(target.size() / 2));
  EXPECT_EQ(Sheet(), target);
}

void IdleTillTimeOut(Player& player) {
  Type(player, "oops");
  player.Await(
      "the time-out", [] { return Game().isGameDone; }, 40);
  EXPECT_EQ(Sheet(), "oops");
}

void TypeFreely(Player& player) {
  EXPECT_FALSE(Player::IsShowing("objChallenge"));
  EXPECT_FALSE(Player::IsShowing("txtTime"));
  Type(player, "Hi <b>#1");
  player.TapLikeAPerson(Player::Get("btnEnter"));
  Type(player, "cats");
  player.TapLikeAPerson(Player::Get("btnBackspace"));
  player.Snap("typed");
  EXPECT_EQ(Sheet(), "Hi <b>#1\ncat");
}

const bool kHasBot = RegisterBot({.levels = {LVL_KEYBOARD},
                                  .winChallenge = TypeTheNote,
                                  .loseChallenge = IdleTillTimeOut,
                                  .playNormal = TypeFreely});

// A challenge step past the scripted ones, where the stored index, from 0, picks the note.
void Challenge(Player& player, int stored) {
  Store::SetInt("LevelDisplay", 100);
  Store::SetInt("showRate", 1);
  Store::SetInt("currentTxtKeyboard", stored);
  player.Level(LVL_KEYBOARD, TypeLevelPlay::CHALLENGE);
}

// Each note can be typed and won; the stored index then runs past the last note, and the next start wraps.
TEST(Keyboard, EveryNoteCanBeWonAndTheCounterWraps) {
  Player player;
  Challenge(player, 0);
  const int count = Count(Game().stringChallange);
  ASSERT_GE(count, 12);
  for (int note = 0; note < count; ++note) {
    if (note > 0) Challenge(player, note);
    EXPECT_EQ(Target(), Game().stringChallange[note]);
    TypeTheNote(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("currentTxtKeyboard"), note + 1);
  }
  for (const int stored : {count, -1, 99}) {
    Challenge(player, stored);
    EXPECT_EQ(Target(), Game().stringChallange[0]) << stored;
  }
}

TEST(Keyboard, AScriptedStepTypesItsNoteAndLeavesTheCounter) {
  Player player;
  Store::SetInt("currentTxtKeyboard", 5);
  Store::SetInt("LevelDisplay", 34);  // scripted as 2
  player.Level(LVL_KEYBOARD, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(Target(), Game().stringChallange[2]);
  TypeTheNote(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("currentTxtKeyboard"), 5);
}

// Backspace takes the last character off the line before it is compared, so the win comes at once. Keys
// type one character each, so the line is set here as a key of several would leave it.
TEST(Keyboard, ABackspaceBackToTheNoteWins) {
  Player player;
  Challenge(player, 0);
  ASSERT_EQ(Target(), "cat");
  Game().currentText = Game().currentTextCheck = "cats";
  player.TapLikeAPerson(Player::Get("btnBackspace"));
  EXPECT_EQ(Sheet(), "cat");
  EXPECT_TRUE(Game().isGameDone);
  player.AwaitWin();
}

// After enter the note must be typed on a line of its own; a backspace over the break brings nothing back.
TEST(Keyboard, OnlyTheLineSinceEnterCounts) {
  Player player;
  Challenge(player, 0);
  Type(player, "ca");
  player.TapLikeAPerson(Player::Get("btnEnter"));
  Type(player, "t");
  EXPECT_FALSE(Game().isGameDone);
  player.TapLikeAPerson(Player::Get("btnBackspace"));
  player.TapLikeAPerson(Player::Get("btnBackspace"));
  EXPECT_EQ(Sheet(), "ca");
  EXPECT_EQ(Game().currentTextCheck, "");
  Type(player, "t");
  EXPECT_FALSE(Game().isGameDone);
  player.TapLikeAPerson(Player::Get("btnEnter"));
  Type(player, "cat");
  EXPECT_TRUE(Game().isGameDone);
  player.AwaitWin();
}

// Shift types one upper label and lets go; caps lock holds for letters only, and both light up while on.
TEST(Keyboard, ShiftAndCapsLock) {
  Player player;
  player.Level(LVL_KEYBOARD, TypeLevelPlay::NORMAL);
  const auto lit = [](std::string_view key) { return Player::IsShowing(fmt::format("{}/light/on", key)); };
  player.TapLikeAPerson(Player::Get("btnShiftRight"));
  EXPECT_TRUE(lit("btnShiftLeft") && lit("btnShiftRight"));
  player.TapLikeAPerson(Player::Get("key_1"));
  player.TapLikeAPerson(Player::Get("key_1"));
  EXPECT_FALSE(lit("btnShiftLeft"));
  player.TapLikeAPerson(Player::Get("btnCapslock"));
  EXPECT_TRUE(lit("btnCapslock"));
  for (const char* key : {"key_a", "key_2", "key_b"}) player.TapLikeAPerson(Player::Get(key));
  player.TapLikeAPerson(Player::Get("btnShiftLeft"));
  player.TapLikeAPerson(Player::Get("key_c"));  // caps lock wins, and shift waits for a key it changes
  player.TapLikeAPerson(Player::Get("key_2"));
  player.TapLikeAPerson(Player::Get("btnCapslock"));
  player.TapLikeAPerson(Player::Get("key_d"));
  EXPECT_EQ(Sheet(), "!1A2BC@d");
}

// The first time, a hand shows the note's first key, over everything; any key sends it away for good.
TEST(Keyboard, TheHintPointsAtTheFirstKey) {
  Player player;
  for (const bool shows : {true, false}) {
    Challenge(player, 0);
    const Tutorial& hint = *Game().kit->tutorial;
    EXPECT_EQ(hint.IsShowing(), shows);
    if (shows) {
      player.Frames(30);
      EXPECT_LT(glm::distance(Player::MiddleOf(*hint.hand), Player::MiddleOf(Player::Get("key_c"))), 120);
      EXPECT_GT(hint.Owner().SiblingIndex(), Player::Get("keyboard").SiblingIndex());
    }
    player.TapLikeAPerson(Player::Get("key_x"));
    EXPECT_FALSE(hint.IsShowing());
    EXPECT_EQ(Store::GetInt("TutKeyboard"), 1);
  }
}

// A backspace on nothing still clicks; over typed text it takes whole characters.
TEST(Keyboard, BackspaceOnNothingOnlyClicks) {
  Player player;
  player.Level(LVL_KEYBOARD, TypeLevelPlay::NORMAL);
  player.Tap(Player::Get("btnBackspace"));
  EXPECT_EQ(Sheet(), "");
  EXPECT_TRUE(Game().kit->soundAll->fxSound->IsPlaying());

  std::string text = "ab\xC3\xA9";  // a two-byte letter
  DropLastCharacter(text);
  EXPECT_EQ(text, "ab");
}

// A layout or a list of notes that cannot be played is refused, and the error names the file.
TEST(Keyboard, AnUnplayableLayoutIsRefused) {
  Player player;
  const KeyboardTuning shipped = LoadData<KeyboardTuning>("keyboard");
  EXPECT_NO_THROW(Check(shipped));
  using Change = std::function<void(KeyboardTuning&)>;
  const auto noCaps = [](KeyboardTuning& t) {
    std::erase_if(t.rows.back().before, [](const SpecialKey& k) { return k.key == "caps"; });
  };
  const auto tooWide = [](KeyboardTuning& t) {
    t.rows[0].normal += "x";
    t.rows[0].shift += "X";
  };
  const std::vector<std::pair<std::string, Change>> cases = {
      {"no notes", [](KeyboardTuning& t) { t.targets.clear(); }},
      {"an empty note", [](KeyboardTuning& t) { t.targets.push_back(""); }},
      {"a long note", [](KeyboardTuning& t) { t.targets.push_back("seventeen letters"); }},
      {"a note no key types", [](KeyboardTuning& t) { t.targets.push_back("caf\xC3\xA9"); }},
      {"no caps lock", noCaps},
      {"two left shifts", [](KeyboardTuning& t) { t.rows[4].after[0].key = "shiftLeft"; }},
      {"an unknown key", [](KeyboardTuning& t) { t.rows[4].after[0].key = "tab"; }},
      {"a row too wide", tooWide},
      {"shifts missing", [](KeyboardTuning& t) { t.rows[2].shift.pop_back(); }},
  };
  for (const auto& [name, change] : cases) {
    KeyboardTuning tuning = shipped;
    change(tuning);
    EXPECT_THAT([&] { Check(tuning); },
                testing::ThrowsMessage<Baked::Error>(testing::HasSubstr("keyboard.json")))
        << name;
  }
}

// The cursor stands after the last letter, goes down a line at enter, and blinks.
TEST(Keyboard, TheCursorFollowsTheText) {
  Player player;
  player.Level(LVL_KEYBOARD, TypeLevelPlay::NORMAL);
  const auto at = [] { return Player::MiddleOf(*Game().cursor); };
  const Vec2 empty = at();
  Type(player, "ab");
  const Vec2 typed = at();
  EXPECT_GT(typed.x, empty.x + 40);
  EXPECT_NEAR(typed.y, empty.y, 1);
  player.Tap(Player::Get("btnEnter"));
  EXPECT_NEAR(at().x, empty.x, 1);
  EXPECT_LT(at().y, empty.y - 40);
  bool blinked = false;
  for (int frame = 0; frame < 70; ++frame, player.Frames()) blinked |= !Game().cursor->IsActive();
  EXPECT_TRUE(blinked);
}

// The sheet keeps the last lines in view, and a word longer than a line wraps inside it.
TEST(Keyboard, TheSheetKeepsTheEndInView) {
  Player player;
  player.Level(LVL_KEYBOARD, TypeLevelPlay::NORMAL);
  for (int i = 0; i < 30; ++i) player.Tap(Player::Get("key_w"));
  for (int line = 0; line < 16; ++line) {
    player.Tap(Player::Get("btnEnter"));
    player.Tap(Player::Get(fmt::format("key_{}", line % 10)));
  }
  player.Snap("full");
  const Label& text = *Game().outputText;
  const Rect page = text.Owner().Box();
  const Rect shown = text.LocalBounds();
  EXPECT_GT(shown.Size().y, page.Size().y);
  EXPECT_NEAR(shown.min.y, page.min.y, 40);  // the last line at the bottom
  EXPECT_LE(shown.max.x, page.max.x + 1);    // the long word wrapped
}

}  // namespace
}  // namespace Pelquin::Keyboard
