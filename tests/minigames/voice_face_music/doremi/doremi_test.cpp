/*
 * Plays the DoReMi minigame from its panels to its win screen, by tapping and by simulated voice,
 * and checks what it shows and stores. Small helpers steer past the panels into a mode, and two
 * players, one tapping and one singing, then watch the walls or the height last asked for and act
 * frame by frame until the run is decided. The bot entry and the tests share these helpers.
 * Settings pass into a level through Store keys for mode, tutorial, level and layout, so a test
 * writes them before the load that should read them.
 */
#include "minigames/voice_face_music/doremi/doremi.h"

#include "core/game_manager.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"
#include "tests/support/bot.h"
#include "tests/support/voice.h"

namespace Pelquin::DoReMi {
namespace {

constexpr float kSinging = 0.05f;  // well inside the band that holds the ball
constexpr float kShouting = 0.4f;  // past it: the ball goes to the top
constexpr Vec2 kPlayfield{540, 1150};

DoReMiManager& Game() { return Player::The<DoReMiManager>(); }
SquereMovement& Ball() { return *Game().squereMove; }

// The height of the gate that the ball is at or coming to, as its wall shows, until the crates after it have
// gone by; -1 once none is left.
float NextHeight() {
  constexpr float kWallToCrates = 6.1f;
  float nearest = 1e9f, height = -1;
  for (const ObjCheckVoice* wall : Scenes::FindAll<ObjCheckVoice>()) {
    const float z = wall->Owner().WorldPosition().z;
    // Walls come toward the ball with falling z, and the lowest z still inside the limit wins.
    // With walls at -3 and 12 the answer is the first one's height, and it changes to the second's
    // once the first has reached -6.1.
    if (z > -kWallToCrates && z < nearest) nearest = z, height = static_cast<float>(wall->numVoice);
  }
  return height;
}

// After the boot, which forgets the mode.
void StartIn(int mode, bool taught = true) {
  // 1 is the voice mode and 2 the tapping mode. With neither stored, the level opens on the choice
  // of modes.
  Store::SetInt("isPlaying", mode);
  Store::SetInt("TutDoReMi", taught ? 1 : 0);
}

// The start prompt, with every panel out of the way.
void AwaitPrompt(Player& player) {
  player.Await("the prompt", [] {
    return Player::IsShowing("objTapToPlay") && !Player::IsShowing("UIChooseSkinDoReMi") &&
           !Player::IsShowing("UIChooseModeDoReMi") && !Player::IsShowing("objTut");
  });
}

// Gets past whatever panel is up, into the chosen mode, with the run not yet started.
void EnterMode(Player& player, bool voice, bool allow = true) {
  // There are three ways in. If the choice is up, its button is pressed at once; if the wanted
  // mode is already on and no tutorial covers it, the choice is skipped; otherwise the tutorial is
  // closed first and the back button brings the choice up.
  if (!Player::IsShowing("UIChooseModeDoReMi")) {
    if (Game().isModeVoice == voice && !Player::IsShowing("objTut")) goto panels;
    if (Player::IsShowing("objTut")) player.ClickWhenReady("btnCloseTut");
    player.ClickWhenReady("btnBackChoose");
  }
  player.ClickWhenReady(voice ? "BtnVoice" : "BtnTapTap");
  if (voice) player.AnswerPermission(allow);
  // A refused microphone keeps the choice on screen, so waiting for it to go would never end.
  if (allow) player.Await("the choice gone", [] { return !Player::IsShowing("UIChooseModeDoReMi"); });
panels:
  if (Player::IsShowing("objTut")) {
    player.Wait(1);
    player.ClickWhenReady("btnCloseTut");
  }
  if (Player::IsShowing("UIChooseSkinDoReMi")) player.ClickWhenReady("UIChooseSkinDoReMi/btnClose");
}

// Taps the ball up to each height that lies ahead and holds it there, as a player who reads the walls does.
void TapToTheFinish(Player& player) {
  // The first tap starts the run. A caller that has already started it, as the first test does,
  // must not tap again here.
  if (!Game().isInGame) {
    AwaitPrompt(player);
    player.Tap(kPlayfield);
  }
  // Mirrors whether the finger is down, so that each press is matched by a release, including one
  // still held when the run ends.
  bool held = false;
  for (int frame = 0; !Player::IsDecided(); ++frame) {
    if (frame > 60 * 90) throw std::runtime_error("a minute and a half, and still no finish");
    // Past the last wall NextHeight gives -1, which becomes a target of 1 and keeps the ball off
    // the floor up to the finish.
    const float target = std::max(NextHeight(), 1.0f);
    const float height = Ball().Height();
    // For a target of 3, a ball under 2.6 gets a fresh press once timeTapTap has run out, a ball
    // above 3.45 is let go, and one between 2.55 and 3.45 is caught with a press that stays down.
    // The gap between the limits keeps the finger from flickering on and off.
    if (height < target - 0.4f && Ball().timeTapTap <= 0) {
      if (held) player.Up();
      player.Down(kPlayfield);
      held = true;
    } else if (height > target + 0.45f && held) {
      player.Up();
      held = false;
    } else if (!held && std::abs(height - target) <= 0.45f) {
      player.Down(kPlayfield);
      held = true;
    } else {
      player.Frames();
    }
  }
  if (held) player.Up();
}

// Sings, and after each wall takes a breath so that the ball drops and comes up straight at the new height.
void SingToTheFinish(Player& player) {
  // The voice itself starts the run, so no tap is needed. The height asked for is read before the
  // wait, so that the first wall's change is noticed.
  Speak(kSinging);
  float asked = Ball().numVoiceGet;
  player.Await("the run", [] { return Game().isInGame; });
  for (int frame = 0; !Player::IsDecided(); ++frame) {
    if (frame > 60 * 90) throw std::runtime_error("a minute and a half, and still no finish");
    player.Frames();
    // A wall that asks for the same height as the one before it changes nothing here, so the note
    // is simply held through it.
    if (Ball().numVoiceGet == asked) continue;
    asked = Ball().numVoiceGet;
    Speak(0);
    player.Wait(0.12f);
    Speak(kSinging);
  }
  // The simulated loudness lasts until the next call, so it has to be silenced before whatever is
  // played next.
  Speak(0);
}

void WinByTapping(Player& player) {
  EnterMode(player, false);
  TapToTheFinish(player);
}

void WinBySinging(Player& player) {
  EnterMode(player, true);
  SingToTheFinish(player);
}

// A refused microphone leaves the panel up with its notice, and tapping still plays.
void RefuseThenTap(Player& player) {
  // A level that went straight into a remembered mode shows no choice, so the back button has to
  // bring it up. After the refusal the choice is still open, and WinByTapping presses its other
  // button directly.
  if (!Player::IsShowing("UIChooseModeDoReMi")) player.ClickWhenReady("btnBackChoose");
  player.ClickWhenReady("BtnVoice");
  player.AnswerPermission(false);
  EXPECT_TRUE(Player::IsShowing("objWarning"));
  player.Snap("refused");
  WinByTapping(player);
  player.AwaitWin();
}

// The call is made while the file's statics are initialised, so no test has to make it.
const bool kHasBot = RegisterBot({.levels = {LVL_DOREMI},
                                  .winChallenge = WinByTapping,
                                  .playNormal = RefuseThenTap,
                                  .winNormal = WinBySinging});

// Also serves to reload: what a test has written to Store since the last load takes effect here.
void Load(Player& player, const std::function<void()>& prepare = {}) {
  if (prepare) prepare();
  player.Level(LVL_DOREMI, TypeLevelPlay::NORMAL);
}

TEST(DoReMi, TapModeTeachesThenRemembersTheModeAndTheLevel) {
  Player player;
  Load(player);
  EXPECT_TRUE(Player::IsShowing("UIChooseModeDoReMi"));
  player.Snap("modes");
  player.ClickWhenReady("BtnTapTap");
  player.Await("the tutorial", [] { return Player::IsShowing("objTut"); });
  player.Wait(1.2f);
  player.Snap("tutorial");
  player.ClickWhenReady("btnCloseTut");
  // The label is the stored level plus one: 0 reads LEVEL 1, and after the win stores 1 the replay
  // reads LEVEL 2.
  EXPECT_EQ(Player::TextOf("txtLevelNum"), "LEVEL 1");
  player.Snap("start");
  player.Await("the prompt", [] { return Player::IsShowing("objTapToPlay"); });
  player.Tap(kPlayfield);
  EXPECT_TRUE(Player::IsShowing("objTutTap"));
  player.Wait(1.4f);
  player.Snap("play");
  TapToTheFinish(player);
  EXPECT_EQ(Ball().numSoSanh, 5) << "the four shapes of the first track";
  EXPECT_FALSE(Player::IsShowing("objTutTap"));
  player.AwaitWin();
  player.Snap("end");
  EXPECT_EQ(Store::GetInt("level_doremi"), 1);
  EXPECT_EQ(Store::GetInt("TutDoReMi"), 1);
  EXPECT_EQ(Store::GetInt("isPlaying"), 2);

  // The replay loads from what the win left in Store, so the mode and the tutorial already seen
  // keep both panels away.
  player.ClickWhenReady("UIGameWin/btnReplay");
  player.AwaitLevel();
  EXPECT_FALSE(Player::IsShowing("UIChooseModeDoReMi"));
  EXPECT_FALSE(Player::IsShowing("objTut"));
  EXPECT_EQ(Player::TextOf("txtLevelNum"), "LEVEL 2");
}

// The tutorial comes up as the choice's close ends.
TEST(DoReMi, TheTutorialTakesOverFromTheClosingChoice) {
  Player player;
  Load(player);
  player.ClickAndExpectDimmedOnce("BtnTapTap", "UIChooseModeDoReMi", "objTut");
  EXPECT_TRUE(Player::IsShowing("objTut"));
  EXPECT_FALSE(Player::IsShowing("UIChooseModeDoReMi"));
}

TEST(DoReMi, EveryTrackEndsAtAFinishThatCannotBeMissed) {
  // The ball as low and as high as it goes, in each mode: every wall it meets counts and the finish wins.
  struct Case {
    int level;
    bool voice;
    float loudness;
  };
  // After its starting tap the tapping mode is left alone, so the ball lies on the floor; the
  // voice mode shouts, so it stays at the top.
  const Case cases[] = {{0, false, 0},        {1, true, kShouting}, {2, false, 0},
                        {3, true, kShouting}, {4, true, kShouting}, {5, false, 0}};
  Player player;
  StartIn(2);
  for (const auto& [level, voice, loudness] : cases) {
    SCOPED_TRACE(level);
    // Each mode keeps its own level number, so the key has to match the mode chosen on the next
    // line.
    Store::SetInt(voice ? "level_doremi_voice" : "level_doremi", level);
    Store::SetInt("isPlaying", voice ? 1 : 2);
    Load(player);
    if (Player::IsShowing("UIChooseSkinDoReMi")) player.ClickWhenReady("UIChooseSkinDoReMi/btnClose");
    // The heights that the walls ask for, in the order the ball meets them.
    std::vector<std::pair<float, float>> walls;
    // Read before the run starts, because a wall's z changes as it comes toward the ball.
    for (const ObjCheckVoice* wall : Scenes::FindAll<ObjCheckVoice>()) {
      walls.emplace_back(wall->Owner().WorldPosition().z, static_cast<float>(wall->numVoice));
    }
    std::ranges::sort(walls);
    std::vector<float> asked = {SquereMovement::kStartHeight};
    for (const auto& [z, height] : walls) {
      // Only changes are kept, since the list of heights seen also grows only on a change. Walls
      // asking 3, 3 and 5 after another start height add just 3 and 5.
      if (asked.back() != height) asked.push_back(height);
    }
    // If no wall asked for anything but the start height, the comparison below would hold even
    // when the ball met none of them.
    ASSERT_GT(Count(asked), 1);
    std::vector<float> seen = {Ball().numVoiceGet};
    AwaitPrompt(player);
    Speak(loudness);
    if (!voice) player.Tap(kPlayfield);
    player.Await("the run", [] { return Game().isInGame; });
    for (int frame = 0; !Player::IsDecided(); ++frame) {
      ASSERT_LT(frame, 60 * 60) << "a minute, and still no finish";
      player.Frames();
      if (seen.back() != Ball().numVoiceGet) seen.push_back(Ball().numVoiceGet);
    }
    EXPECT_EQ(seen, asked);
    // Confirms that the run really was made at one end of the range; in the middle, it would say
    // nothing about walls too short for the ball.
    EXPECT_TRUE(Ball().Height() < 0.2f || Ball().Height() > kTopHeight - 0.2f)
        << Ball().Height() << " " << level;
    Speak(0);
    player.AwaitWin();
  }
}

TEST(DoReMi, EveryWallAndFinishReachesPastTheBallsWholeRange) {
  Player player;
  StartIn(2);
  for (int level = 0; level < 5; ++level) {
    Store::SetInt("level_doremi", level);
    Store::SetInt("isPlaying", 2);
    Load(player);
    const Volume& ball = *Ball().Owner().Get<Volume>();
    // The ball is measured lying on the floor, so the top of its range is its own upper edge
    // raised by kTopHeight.
    const float ballLow = ReachOf(ball).low, ballHigh = ReachOf(ball).high + kTopHeight;
    int gates = 0;
    for (const Volume* volume : Scenes::FindAll<Volume>()) {
      const std::string& tag = volume->Owner().tag;
      if (tag != kWallTag && tag != kFinishTag) continue;
      ++gates;
      const Reach reach = ReachOf(*volume);
      EXPECT_LT(reach.low, ballLow) << volume->Owner().Path();
      EXPECT_GT(reach.high, ballHigh) << volume->Owner().Path();
      // At 6 units a second a depth of 2 takes a third of a second to cross, so even a very slow
      // frame does not step over a gate.
      EXPECT_GT(reach.depth, 6.0f / 3) << "a third of a second's travel";
    }
    // Keeps the test from passing on a scan that found hardly any gates.
    EXPECT_GT(gates, 2);
  }
}

TEST(DoReMi, ASingingVoiceHoldsTheBallSteadyAtTheWallsHeight) {
  Player player;
  StartIn(1);
  Load(player);
  Speak(kSinging);
  player.Await("the run", [] { return Game().isInGame; });
  // Gives the ball time to rise from the floor, since the check that follows allows no height of
  // 0.8 or less.
  player.Wait(0.5f);
  for (int frame = 0; frame < 90 && NextHeight() > 0; ++frame) {
    player.Frames();
    ASSERT_GT(Ball().Height(), 0.8f) << "a held note never drops the ball";
  }
  Speak(0);
  player.Wait(0.5f);
  // An exact comparison: silence has to bring the ball onto the floor itself, not just near it.
  EXPECT_EQ(Ball().Height(), 0);
}

TEST(DoReMi, AFingerOnAButtonLiftsNothing) {
  Player player;
  StartIn(2);
  Load(player);
  player.Tap(kPlayfield);
  // The starting tap may lift the ball, so it has to land first; height seen later can then come
  // only from the press on the button.
  player.Await("the ball to land", [] { return Game().isInGame && Ball().Height() == 0; });
  for (const char* button : {"btnOpenTut", "btnBackChoose"}) {
    player.Down(Player::MiddleOf(Player::Get(button)));
    player.Wait(0.4f);
    EXPECT_EQ(Ball().Height(), 0) << button;
    player.Up();
    player.Frames(2);
  }
}

TEST(DoReMi, StoredValuesOutOfRangeFallBack) {
  Player player;
  StartIn(2);
  Store::SetInt("level_doremi", -7);
  Load(player);
  EXPECT_EQ(Player::TextOf("txtLevelNum"), "LEVEL 1");

  // Past the hand-made tracks: an unknown segment is the first, a missing count is six.
  Store::SetInt("level_doremi", 9);
  Store::SetInt("ObjDo0", 999);
  Load(player);
  if (Player::IsShowing("UIChooseSkinDoReMi")) player.ClickWhenReady("UIChooseSkinDoReMi/btnClose");
  EXPECT_EQ(Count(Game().mapRandom->listObjMap), MapRandom::kDefaultCount);
  EXPECT_EQ(Game().mapRandom->pointEnd->Position().z, 56);

  // A count out of its range draws a new layout.
  for (const int count : {9999, -3, 4, 8}) {
    Store::SetInt("countObjDore", count);
    Load(player);
    const int made = Count(Game().mapRandom->listObjMap);
    EXPECT_GE(made, MapRandom::kFewest) << count;
    EXPECT_LE(made, MapRandom::kMost) << count;
    // The count drawn is written back, so the next load can build the same layout again.
    EXPECT_EQ(made, Store::GetInt("countObjDore"));
  }
}

TEST(DoReMi, ThemePanelIsFreeOnceThenCostsAVideo) {
  Player player;
  StartIn(2);
  player.closesAds = false;
  Store::SetInt("level_doremi", 2);
  Load(player);
  ASSERT_TRUE(Player::IsShowing("UIChooseSkinDoReMi"));
  EXPECT_FALSE(Player::IsShowing("objTapToPlay"));
  EXPECT_EQ(Game().numRd, 0);
  auto& panel = *Game().uIChooseSkinDoReMi;
  // Theme 0 is the one in use, so both offers must differ from it and from each other.
  EXPECT_NE(panel.numThemeOne, panel.numThemeTwo);
  EXPECT_NE(panel.numThemeOne, 0);
  EXPECT_NE(panel.numThemeTwo, 0);
  player.Wait(0.6f);
  player.Snap("themes");
  player.ClickWhenReady("btnSkinTwo");
  EXPECT_FALSE(Player::IsAdShowing());
  EXPECT_EQ(Game().numRd, panel.numThemeTwo);
  EXPECT_TRUE(Player::IsShowing("objTapToPlay"));

  // The free choice has been spent by now, so the same panel on the next level asks for a video.
  Store::SetInt("level_doremi", 3);
  Load(player);
  const int before = Game().numRd;
  player.ClickWhenReady("btnSkinOne");
  player.Await("the video", Player::IsAdShowing);
  player.ClickWhenReady("btnCloseAd");  // before it pays
  player.Await("the video to close", [] { return !Player::IsAdShowing(); });
  player.Frames(2);
  EXPECT_EQ(Game().numRd, before);
  EXPECT_TRUE(Player::IsShowing("UIChooseSkinDoReMi"));
  EXPECT_FALSE(Player::IsShowing("objTapToPlay"));

  player.ClickWhenReady("btnSkinOne");
  player.Await("the video", Player::IsAdShowing);
  player.CloseAd();
  // The panel is looked up again because the reference taken above belongs to the first load.
  player.Await("the theme", [&] { return Game().numRd == Game().uIChooseSkinDoReMi->numThemeOne; });
  EXPECT_FALSE(Game().uIChooseSkinDoReMi->IsShow());

  Load(player);
  const int kept = Game().numRd;
  player.ClickWhenReady("UIChooseSkinDoReMi/btnClose");
  EXPECT_EQ(Game().numRd, kept);
  EXPECT_TRUE(Player::IsShowing("objTapToPlay"));
  player.closesAds = true;
}

TEST(DoReMi, AVideoThatPaysAfterThePanelMovedOnChangesNothing) {
  Player player;
  StartIn(2);
  player.closesAds = false;
  Store::SetInt("level_doremi", 4);
  Load(player);
  auto& panel = *Game().uIChooseSkinDoReMi;
  const int before = Game().numRd;
  player.ClickWhenReady("btnSkinOne");
  player.Await("the video", Player::IsAdShowing);
  // Meanwhile the panel closed and opened again on another offer.
  panel.Show(false, false);
  panel.Show(true, false);
  // The reward arrives while a panel is open, but not for the offer that started the video, so
  // checking that the panel is showing would not be enough to refuse it.
  player.CloseAd();
  player.Frames(2);
  EXPECT_EQ(Game().numRd, before);
  EXPECT_TRUE(Player::IsShowing("UIChooseSkinDoReMi"));
}

TEST(DoReMi, WithoutAMicrophoneTheLineSaysSoAndTappingIsAWayOut) {
  // Set before the player is made, so that no microphone is there from the boot on.
  Microphone::Simulate(std::nullopt);
  Player player;
  StartIn(1);
  Load(player);
  player.Wait(1);
  EXPECT_TRUE(Player::IsShowing("textWarning"));
  player.Snap("no_microphone");
  player.ClickWhenReady("btnBackChoose");
  player.ClickWhenReady("BtnTapTap");
  EXPECT_FALSE(Player::IsShowing("textWarning"));
  TapToTheFinish(player);
  player.AwaitWin();
}

TEST(DoReMi, TheWinClearsTheChallengesOverlayAtOnce) {
  Player player;
  StartIn(2);
  player.Level(LVL_DOREMI, TypeLevelPlay::CHALLENGE);
  EXPECT_TRUE(GameManager::Instance()->uiController->UIInGameChallenge->IsShow());
  TapToTheFinish(player);
  // Checked right after the finish and before the wait for the win, so that an overlay lingering
  // until the win screen would be caught.
  player.Frames();
  EXPECT_FALSE(GameManager::Instance()->uiController->UIInGameChallenge->IsShow());
  EXPECT_FALSE(Player::IsShowing("btnBackChoose"));
  player.AwaitWin();
}

TEST(DoReMi, ThemesAreEnoughForThePanel) {
  Player player;
  Load(player);
  // Three is the least that works: the theme in use and two different ones to offer.
  EXPECT_GE(Game().skinManager->Count(), 3);
  EXPECT_GE(Count(Game().uIChooseSkinDoReMi->spriteSkin), 3);
}

}  // namespace
}  // namespace Pelquin::DoReMi
