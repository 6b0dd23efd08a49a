/*
 * Plays the music box the way a finger would, through taps and drags on named objects, and then
 * reads the manager, its singers and their audio sources directly to judge what happened. The
 * small helpers wrap one gesture or one question each, and both the bot's run and the tests are
 * put together from them. Box() is looked up anew at each use, so the helpers still reach the
 * right manager after a relaunch. A test that uses it loads the level first, and one that places
 * an instrument through the deck opens a theme before that. What is unlocked lives in the store,
 * which the saving tests read back through InstrumentSaveData.
 */
#include "minigames/voice_face_music/music_box/music_box.h"

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/content/data.h"
#include "shell_ui/loading_canvas.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/ui_controller.h"
#include "tests/support/bot.h"

namespace Minigame::Kovra {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, so each char passes through
  // unsigned char first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

MusicBoxManager& Box() { return *MusicBoxManager::Instance(); }
// at() throws on a bad index, so a wrong singer number ends the test instead of reading past the
// list.
MusicBoxEntity& Singer(int i) { return *Box().entities.at(i); }

bool CurtainIsOpen() {
  const auto shell = Pelquin::GameManager::Instance()->uiController;
  return !shell->Loading->IsOpen();
}

// Taps a theme of the menu and waits until its screen is up and the curtain gone.
void ChooseTheme(Player& player, int theme) {
  player.ClickWhenReady(fmt::format("MusicBoxMenuUI/theme{}", theme));
  // All three conditions count: the screen must exist, the manager must have finished its work,
  // and the curtain must no longer cover what the next tap aims at.
  player.Await("the theme's screen", [] { return Box().playUIControl && !Box().busy && CurtainIsOpen(); });
  player.Wait(0.3f);
}

// Drags a deck icon onto a singer, as a finger does.
void Place(Player& player, int icon, int singer) {
  const Object& from = Player::Get(fmt::format("deck/icon{}", icon));
  player.Down(Player::MiddleOf(from));
  // The singer's position is read at the moment of the drag. The icon index must be a real one,
  // since the -1 of FirstFreeIcon names no object in the deck.
  player.Glide(Player::MiddleOf(Singer(singer).Owner()), 0.5f);
  player.Wait(0.15f);
  player.Up();
  player.Wait(0.3f);
}

// Taps a control of a singer's panel, waking the panels first when they have faded.
void Control(Player& player, int singer, std::string_view control) {
  const std::string path = fmt::format("panel{}/{}", singer, control);
  // Any press brings the panels up; this one lands on the bare ground below the deck, where it picks nothing.
  const Object& lowerRow = Player::Get(fmt::format("deck/icon{}", kDeckIcons - 1));
  player.Tap(Player::MiddleOf(lowerRow) - Vec2(0, 160));
  player.Wait(0.3f);
  player.ClickWhenReady(path);
  player.Wait(0.3f);
}

// Compares places within the loop, not starting times, so a singer who joined several rounds later
// still counts as in step.
float Gap(const MusicBoxEntity& a, const MusicBoxEntity& b) {
  return std::abs(a.audioSource->Position() - b.audioSource->Position());
}

// Inactive icons are passed over, because only a visible one can be tapped. The result is an index
// into the deck, or -1 when nothing is locked, which ChooseThemeWithALock uses as its signal to
// draw again.
int FirstLockedIcon() {
  const auto& icons = Box().playUIControl->instElements;
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i]->Owner().IsActive() && icons[i]->locked) return static_cast<int>(i);
  return -1;
}

// Each slot of the deck draws one of its options, so a deck may hold no locked instrument at all. A player
// who wants one goes back to the menu and comes in again, which draws the deck afresh.
int ChooseThemeWithALock(Player& player, int theme) {
  ChooseTheme(player, theme);
  // The first draw happens before the loop, so at most 31 decks are seen. If none had a lock the
  // result is -1, which the callers must check before they build an icon's path from it.
  for (int visit = 0; visit < 30 && FirstLockedIcon() < 0; ++visit) {
    player.ClickWhenReady("btnReturn");
    player.Await("the menu", [] { return !Box().playUIControl && !Box().busy && CurtainIsOpen(); });
    ChooseTheme(player, theme);
  }
  return FirstLockedIcon();
}

// An icon whose toggle is on is already in use, so calling this again after each placement yields
// a new one. With icon 0 free, 1 locked and 2 free, the first call gives 0 and, once that is
// placed, the next gives 2.
int FirstFreeIcon() {
  const auto& icons = Box().playUIControl->instElements;
  for (size_t i = 0; i < icons.size(); ++i)
    if (icons[i]->Owner().IsActive() && !icons[i]->locked && !icons[i]->toggle->IsOn())
      return static_cast<int>(i);
  return -1;
}

// Places instruments so that a queued singer joins the conductor, mutes, solos and strips them, the conductor
// too, unlocks one by an ad, clears the stage, tries the shuffled theme and goes home.
void PlayTheBox(Player& player) {
  player.Snap("menu");
  const int locked = ChooseThemeWithALock(player, 0);
  ASSERT_GE(locked, 0) << "every deck drawn was free";
  EXPECT_FALSE(Player::IsShowing("UIInGameNormal/btnHome")) << "the shell's buttons wait on the menu";
  player.Wait(2);
  player.Snap("hint");
  // The stage is empty, so the first singer has nobody to wait for: it starts at once and becomes
  // the conductor the others follow.
  Place(player, FirstFreeIcon(), 2);
  EXPECT_EQ(Box().conductor.Get(), &Singer(2));
  EXPECT_TRUE(Singer(2).IsPlaying);

  Place(player, FirstFreeIcon(), 1);
  ASSERT_TRUE(Singer(1).Activated());
  // The loop may wrap during the waits inside Place, in which case the singer is already playing.
  // Silence can only be checked while it is still queued.
  if (!Singer(1).IsPlaying) {
    EXPECT_EQ(Singer(1).audioSource->Position(), 0) << "a queued singer is silent until the wrap";
    // A loop lasts 4 seconds, as the length test below checks, so a limit of 5 covers a full round
    // even when the singer was dropped just after a wrap.
    player.Await(
        "the next loop", [] { return Singer(1).IsPlaying; }, 5);
  }
  EXPECT_LT(Gap(Singer(1), Singer(2)), 0.001f);
  Place(player, FirstFreeIcon(), 3);
  Place(player, FirstFreeIcon(), 0);
  player.Await(
      "all four playing", [] { return Singer(0).IsPlaying && Singer(3).IsPlaying; }, 5);
  player.Wait(1);
  // The comparison comes a second after all have started, so it would also show singers that began
  // together and then drifted apart.
  for (const int i : {0, 1, 3}) EXPECT_LT(Gap(Singer(i), Singer(2)), 0.001f) << "singer " << i;
  player.Snap("playing");

  Control(player, 1, "btnMute");
  EXPECT_TRUE(Singer(1).Muted());
  // The same button undoes the mute, so singer 1 is audible again before solo is tried.
  Control(player, 1, "btnMute");
  EXPECT_FALSE(Singer(1).Muted());
  Control(player, 3, "btnSolo");
  EXPECT_TRUE(Box().GetSoloState(Singer(3)));
  // Solo works by muting the other singers, so releasing it further down must lift those mutes as
  // well.
  EXPECT_TRUE(Singer(0).Muted() && Singer(1).Muted() && Singer(2).Muted());
  player.Snap("solo");
  Control(player, 3, "btnSolo");
  EXPECT_FALSE(Singer(0).Muted() || Singer(1).Muted() || Singer(2).Muted() || Singer(3).Muted());

  // Taken before the conductor is stripped, to compare with the position afterwards.
  const float before = Singer(1).audioSource->Position();
  // Singer 2 is the conductor. Stripping it must hand the role to one of those still playing,
  // without stopping them.
  Control(player, 2, "btnStrip");
  EXPECT_FALSE(Singer(2).Activated());
  ASSERT_TRUE(Box().conductor);
  EXPECT_NE(Box().conductor.Get(), &Singer(2));
  EXPECT_TRUE(Singer(1).IsPlaying);
  // Control waits at least 0.6 seconds in all, so a loop that kept running has left its earlier
  // position. An equal value would mean the source stood still.
  EXPECT_NE(Singer(1).audioSource->Position(), before) << "nobody restarts";

  // The placements so far must not have changed which icon is the first locked one, since the same
  // index is tapped next.
  ASSERT_EQ(FirstLockedIcon(), locked);
  // The save record is asked by instrument type, while the deck is addressed by index, so the type
  // is noted here.
  const InstrumentType unlocked = Box().playUIControl->instElements[locked]->targetInstrumentType;
  player.ClickWhenReady(fmt::format("deck/icon{}", locked));
  // The lock is read again on each check, and the long limit leaves time for the ad to run.
  player.Await(
      "the unlock", [&] { return !Box().playUIControl->instElements[locked]->locked; }, 15);
  EXPECT_FALSE(Box().saveData.IsLocked(unlocked));
  player.Wait(0.5f);
  // Singer 2 was stripped above, so it is free to take the newly unlocked instrument.
  Place(player, locked, 2);
  EXPECT_TRUE(Singer(2).Activated());

  player.ClickWhenReady("btnReset");
  // With no conductor left nobody is leading a loop, which makes it the sign that the reset has
  // gone through.
  player.Await(
      "a quiet stage", [] { return !Box().conductor; }, 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Singer(i).Activated());
  player.Wait(0.5f);
  EXPECT_EQ(Box().playUIControl->cycleImage->fill, 0);

  player.ClickWhenReady("btnReturn");
  player.Await("the menu", [] { return !Box().playUIControl && !Box().busy && CurtainIsOpen(); });
  // Each round starts and ends on the menu, so the second theme can be chosen the same way as the
  // first.
  for (const int theme : {1, 2}) {
    ChooseTheme(player, theme);
    Place(player, FirstFreeIcon(), 2);
    // Singer 4 may still be queued at this point, so only singer 2, the first one placed, is
    // expected to play.
    Place(player, FirstFreeIcon(), 4);
    EXPECT_TRUE(Singer(2).IsPlaying);
    player.Snap(theme == 1 ? "space" : "shuffled");
    player.ClickWhenReady("btnReturn");
    player.Await("the menu", [] { return !Box().playUIControl && !Box().busy && CurtainIsOpen(); });
  }
  player.Snap("back");
  player.ClickWhenReady("UIInGameNormal/btnHome");
}

// The constant exists for its initialiser, which registers the bot while the program starts.
const bool kHasBot = RegisterBot({.levels = {LVL_MUSIC_BOX}, .playNormal = PlayTheBox});

TEST(MusicBox, AnUnlockOutlastsARelaunchAndAStoredRecordIsReadWithCare) {
  Player player;
  player.Level(LVL_MUSIC_BOX, TypeLevelPlay::NORMAL);
  const int locked = ChooseThemeWithALock(player, 0);
  ASSERT_GE(locked, 0) << "every deck drawn was free";
  // The deck is drawn afresh after the relaunch, so the index would mean nothing then. The type
  // still does.
  const InstrumentType type = Box().playUIControl->instElements[locked]->targetInstrumentType;
  player.ClickWhenReady(fmt::format("deck/icon{}", locked));
  player.Await(
      "the unlock", [&] { return !Box().playUIControl->instElements[locked]->locked; }, 15);

  player.Relaunch();
  player.Boot();
  player.Level(LVL_MUSIC_BOX, TypeLevelPlay::NORMAL);
  const MusicBoxTheme garden = Box().menuUI->themeList[0].data;
  EXPECT_FALSE(InstrumentSaveData::Read(garden).IsLocked(type));
  // Exactly one lock fewer than the theme's defaults: the unlock was kept and took no other lock
  // with it.
  EXPECT_EQ(Count(InstrumentSaveData::Read(garden).lockedInstruments), Count(garden.lockedInstruments) - 1);

  const std::vector<InstrumentType> defaults = garden.lockedInstruments;
  // A record that can't be parsed, isn't an object, names another theme or holds no list falls
  // back to the defaults. Within a proper list bad entries are dropped one by one: of 7, 99, -1,
  // "x", 12.5, 12 and 7, only 7 and 12 remain, once each. An empty list is valid and means that
  // nothing is locked.
  const struct {
    const char* stored;
    std::vector<InstrumentType> locks;
  } cases[] = {
      {"not json", defaults},
      {"[7,12]", defaults},
      {R"({"themeName":"Space","lockedInstruments":[7]})", defaults},
      {R"({"themeName":"Garden","lockedInstruments":"7"})", defaults},
      {R"({"themeName":"Garden","lockedInstruments":[7,99,-1,"x",12.5,12,7]})", {ELECBASS, MELODY}},
      {R"({"themeName":"Garden","lockedInstruments":[]})", {}},
  };
  for (const auto& c : cases) {
    // Each case overwrites the one before, and Read has to see the new text without a relaunch.
    Store::SetString("MBInstrument_Garden", c.stored);
    EXPECT_EQ(InstrumentSaveData::Read(garden).lockedInstruments, c.locks) << c.stored;
  }
}

TEST(MusicBox, TheNextFreeSingerIsSoughtOutwardsFromTheMiddle) {
  Player player;
  player.Level(LVL_MUSIC_BOX, TypeLevelPlay::NORMAL);
  ChooseTheme(player, 0);
  std::vector<int> order;
  for (int placed = 0; placed < 5; ++placed) {
    // The previous choice is cleared, so the search starts without a chosen singer each time and
    // only the occupied ones shape the answer.
    Box().currentEntity = {};
    const Ref<MusicBoxEntity> next = Box().GetNextEntity(false);
    order.push_back(static_cast<int>(std::ranges::find(Box().entities, next) - Box().entities.begin()));
    Box().currentEntity = next;
    // Fills the singer just found, so that the next round has to look further out.
    Box().SetInstrument(Box().playUIControl->deck[placed]->type, false);
  }
  // The distances from the middle are 0, 1, 1, 2 and 2, and the lower index wins a tie.
  EXPECT_EQ(order, (std::vector{2, 1, 3, 0, 4}));
}

TEST(MusicBox, AThemeThatFailsToLoadLeavesTheMenuUsableAndASecondTapWaits) {
  Player player;
  player.Level(LVL_MUSIC_BOX, TypeLevelPlay::NORMAL);
  // This is a copy, so spoiling its data name leaves the menu's own entry intact for the real tap
  // later.
  MusicBoxTheme broken = Box().menuUI->themeList[0].data;
  broken.playData = "music_box_missing";
  Box().SetUp(broken);
  player.Await("the curtain", [] { return !Box().busy && CurtainIsOpen(); });
  EXPECT_FALSE(Box().playUIControl);
  EXPECT_TRUE(Player::IsShowing("MusicBoxMenuUI/theme0"));
  EXPECT_TRUE(Pelquin::UI::PopupDialogCanvas::Instance()->IsShow());
  // The popup is put away before the menu is tapped again.
  Pelquin::UI::PopupDialogCanvas::Instance()->Hide();
  player.Wait(0.5f);

  // ChooseTheme would wait until loading was over. A bare click and a short wait leave the first
  // load under way for the second SetUp to run into.
  player.Click("MusicBoxMenuUI/theme0");
  player.Wait(0.1f);
  Box().SetUp(Box().menuUI->themeList[1].data);  // as a second tap would, while the first loads
  player.Await("the theme's screen", [] { return Box().playUIControl && !Box().busy && CurtainIsOpen(); });
  player.Wait(1);
  EXPECT_EQ(Box().currentTheme.themeName, "Garden");
  // A single child shows that the second request didn't build another screen behind the first.
  EXPECT_EQ(Count(Box().holder->Children()), 1);
}

TEST(MusicBox, TheSingersFollowTheShellsSoundSetting) {
  Player player([] { Store::SetInt("SoundSetting", 0); });
  player.Level(LVL_MUSIC_BOX, TypeLevelPlay::NORMAL);
  ChooseTheme(player, 0);
  // Declared before the subscription, so it is destroyed after it and the handler can't write to a
  // list that is gone.
  std::vector<std::string> heard;
  Subscription listening =
      Audio::ClipStarted().Add(Box(), [&](const Clip& clip) { heard.push_back(clip.Address()); });
  Place(player, FirstFreeIcon(), 2);
  // The singer still takes part as if it were heard. Only the starting of clips is held back by
  // the setting.
  EXPECT_TRUE(Singer(2).IsPlaying);
  EXPECT_THAT(heard, testing::IsEmpty());
}

TEST(MusicBox, ADeckWithAGapIsRefusedByName) {
  Player player;
  MBPlayScreen screen = LoadData<MBPlayScreen>("music_box_garden");
  // Captures the screen by reference, so each call judges its present state. An empty string means
  // it was accepted.
  const auto refusal = [&] {
    try {
      Validate(screen, "music_box_garden.json");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_EQ(refusal(), "");
  std::erase_if(screen.instruments, [](const MBInstrumentData& data) { return data.type == GLASS; });
  EXPECT_THAT(refusal(),
              testing::AllOf(testing::HasSubstr("music_box_garden.json"), testing::HasSubstr("GLASS")));
  // A fresh load undoes the removal, so that the next refusal can only come from the slots.
  screen = LoadData<MBPlayScreen>("music_box_garden");
  screen.instrumentOptions.resize(kDeckIcons - 1);
  // Nine slots are kept and an empty tenth is added. Its index is 9, but the message counts from
  // one and says slot 10.
  screen.instrumentOptions.push_back({});
  EXPECT_THAT(refusal(), testing::HasSubstr("slot 10 is empty"));
  screen.instrumentOptions.back() = {KICK};
  EXPECT_EQ(refusal(), "");
  // One slot more than the deck can show is refused too, even though the slot itself is filled.
  screen.instrumentOptions.push_back({KICK});
  EXPECT_THAT(refusal(), testing::HasSubstr("room for 10"));
}

// Every loop of a theme is as long as the rest, so that any two keep in step.
TEST(MusicBox, EveryThemeHasALoopOfOneLengthForEachInstrument) {
  Player player;
  for (const char* theme : {"music_box_garden", "music_box_space", "music_box_disco"}) {
    const MBPlayScreen screen = LoadData<MBPlayScreen>(theme);
    ASSERT_EQ(Count(screen.instruments), kInstrumentCount) << theme;
    for (const MBInstrumentData& instrument : screen.instruments)
      EXPECT_NEAR(instrument.audio.Seconds(), 4, 0.001f) << instrument.audio.Address();
  }
}

TEST(MusicBox, APrizeUnlocksOneLockedInstrumentUntilNoneIsLeft) {
  Player player;
  player.Level(LVL_MUSIC_BOX, TypeLevelPlay::NORMAL);
  MusicBoxThemeAll prizes = LoadData<MusicBoxThemeAll>("music_box_prizes");
  int locks = 0;
  for (const MusicBoxGeneral& entry : prizes.MusicBoxGeneralAll) {
    // The prize list repeats the themes' names and locks in data of its own, so each entry is
    // matched by name and compared, to catch the two drifting apart.
    const auto theme = std::ranges::find(Box().menuUI->themeList, entry.themeName,
                                         [](const ThemeData& data) { return data.data.themeName; });
    ASSERT_NE(theme, Box().menuUI->themeList.end()) << entry.themeName;
    EXPECT_EQ(entry.lockedInstruments, theme->data.lockedInstruments) << entry.themeName;
    ASSERT_EQ(Count(entry.iconSkins), Count(entry.lockedInstruments)) << entry.themeName;
    // Skins and locks are paired by position. A type whose name is GLASS must have its skin at
    // music_box/inst_glass.
    for (size_t j = 0; j < entry.iconSkins.size(); ++j)
      EXPECT_EQ(entry.iconSkins[j].Address(),
                fmt::format("music_box/inst_{}", Lower(NameOf(entry.lockedInstruments[j]))));
    locks += Count(entry.lockedInstruments);
  }
  Image& shown = Box().Owner().With<Image>();
  for (int prize = 0; prize < locks; ++prize) {
    // Emptied before each prize, so that a sprite found afterwards must have come from this call.
    shown.sprite = Sprite();
    ASSERT_TRUE(prizes.GetRandomLockNew(shown)) << prize;
    EXPECT_TRUE(shown.sprite);
    int left = 0;
    for (const MusicBoxGeneral& entry : prizes.MusicBoxGeneralAll)
      left += Count(InstrumentSaveData::Read(entry.themeName, entry.lockedInstruments).lockedInstruments);
    // The draw is random, so only the total is checked: it must fall by exactly one, from `locks`
    // to `locks - 1` after prize 0.
    EXPECT_EQ(left, locks - prize - 1);
  }
  // With nothing left to unlock the call reports false, so its result has to be checked before a
  // prize is shown.
  EXPECT_FALSE(prizes.GetRandomLockNew(shown));
  for (const MusicBoxGeneral& entry : prizes.MusicBoxGeneralAll)
    EXPECT_THAT(InstrumentSaveData::Read(entry.themeName, entry.lockedInstruments).lockedInstruments,
                testing::IsEmpty());
}

TEST(MusicBox, InTapModeAnIconFillsTheMiddleFreeSingerAndATapOnItTakesItBack) {
  Player player;
  player.Level(LVL_MUSIC_BOX, TypeLevelPlay::NORMAL);
  // Set before the theme is opened, so the screen comes up with tap mode already on.
  Box().useButton = true;
  ChooseTheme(player, 0);
  const int first = FirstFreeIcon();
  player.ClickWhenReady(fmt::format("deck/icon{}", first));
  EXPECT_TRUE(Singer(2).Activated());
  EXPECT_EQ(Box().currentEntity.Get(), &Singer(1)) << "the next free one is chosen";
  // The first icon's toggle is on by now, so FirstFreeIcon passes over it and a different
  // instrument is placed.
  player.ClickWhenReady(fmt::format("deck/icon{}", FirstFreeIcon()));
  EXPECT_TRUE(Singer(1).Activated());
  EXPECT_EQ(Box().currentEntity.Get(), &Singer(0)) << "sought lower first";

  player.ClickWhenReady(fmt::format("deck/icon{}", first));
  EXPECT_FALSE(Singer(2).Activated()) << "an icon in use gives its instrument back";
  EXPECT_FALSE(Box().playUIControl->instElements[first]->toggle->IsOn());
  // Singer 2 was the first placed and its instrument is gone, so the role passes to the one singer
  // left.
  EXPECT_EQ(Box().conductor.Get(), &Singer(1));
}

}  // namespace
}  // namespace Minigame::Kovra
