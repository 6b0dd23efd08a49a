/*
 * Plays levels made of little but the level kit or a stage, and checks timer, goal, choosers,
 * input, sound and drawing. The Kit fixture launches a game with one level, which Load opens in
 * either mode; the kit's clock stays hidden until Load shows it and calls Begin. Tests then drive
 * the player and read the kit, the screen, the store and the list of clips heard. The Stage tests
 * launch their own scenes, once for each screen size or variant, and compare fill and pixels.
 */
#include "app/launch.h"
#include "core/game_manager.h"
#include "engine/audio/microphone.h"
#include "engine/physics/body.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/microphone_input.h"
#include "shell_ui/kit/movers.h"
#include "shell_ui/kit/permission.h"
#include "shell_ui/kit/two_offer_popup.h"
#include "tests/support/bot.h"

namespace Pelquin {
namespace {

using enum TypeLevelPlay;
using testing::ElementsAre;

// Counts what the level takes for play.
struct TapCounter : Component {
  Ref<LevelKit> kit;
  int taps = 0;
  int heldFrames = 0;  // of a finger held down in play
  void OnFrame() override {
    // Tapped gives at most one tap a frame, so the sum counts the frames in which the level took a
    // tap.
    taps += kit->Tapped();
    heldFrames += Input::Held() && !Ui::IsPointerOver();
  }
};

// A level that is nothing but the kit.
class Kit : public testing::Test {
 protected:
  // The first chooser has a placement and so a real lock on item 2. The vertical one names a lock
  // but no placement. Clip 0 is the win sound and clip 1 the lose sound.
  static void Build(Scene& scene, bool sameInBothModes) {
    const ChooserData items{.icons = {"ui/star", "ui/coin", "ui/heart"}, .locked = {2}, .placement = "P"};
    AddKit(scene, {.instruction = "Tap anywhere!",
                   .cameraSize = 5,
                   .seconds = 7,
                   .goal = {3, 4},
                   .sameInBothModes = sameInBothModes,
                   .chooser = items,
                   .verticalChooser = {.icons = items.icons, .locked = {1}},
                   .clips = {"shell/win", "shell/lose"}});
  }

  LevelKit& Load(TypeLevelPlay mode, LevelKit::Handlers handlers = {}) {
    player.Level(LVL_TOOTH, mode);
    auto& kit = Player::The<LevelKit>();
    // The scene hides the clock while it loads, so none of the seven seconds pass before the
    // handlers are in place. In free play Begin hides it again unless both modes are the same.
    kit.missionTime->SetActive(true);
    kit.Begin(std::move(handlers));
    kit.Owner().With<TapCounter>().kit = kit;
    // The listener is tied to this kit, so several loads in one test still record a clip once.
    Audio::ClipStarted().Add(kit, [this](const Clip& clip) { heard.push_back(clip.Address()); });
    return kit;
  }

  int Heard(std::string_view clip) const { return static_cast<int>(std::ranges::count(heard, clip)); }

  bool sameInBothModes = false;  // for the next level to load
  Player player{[this] {
    // The builder reads sameInBothModes when the level loads, not when the fixture is made, so a
    // test has to set it before Load.
    Launch({{LVL_TOOTH, "Kit", "tooth_icon/icon", [this](Scene& scene) {
               Build(scene, sameInBothModes);
               scene.Find("missionTime")->Hidden();  // until the test calls Begin
             }}});
  }};
  std::vector<std::string> heard;
};

TEST_F(Kit, TheTimerWarnsOnceThenLosesAndNoWinFollows) {
  int timeOuts = 0;
  LevelKit& kit = Load(CHALLENGE, {.onTimeOut = [&] { ++timeOuts; }});
  EXPECT_EQ(Player::TextOf("txtTime"), "00:07");
  EXPECT_FALSE(Player::IsShowing("uILeftMove"));
  // After 1.1 of the seven seconds, 5.9 are left and the text is already red.
  player.Wait(1.1f);
  EXPECT_EQ(kit.missionTime->txtTime->color, (Color{1, 0, 0, 1}));
  player.Wait(6);
  EXPECT_EQ(Player::TextOf("txtTime"), "00:00");
  EXPECT_EQ(timeOuts, 1);
  // The time-out has decided the level, so both calls answer false, although the lose screen opens
  // only some time later.
  EXPECT_FALSE(kit.Win());
  EXPECT_FALSE(kit.Lose());
  EXPECT_FALSE(Player::IsShowing("UIGameLose"));
  player.Wait(3);
  EXPECT_TRUE(Player::IsShowing("UIGameLose"));
  EXPECT_THAT(heard, ElementsAre("shell/last_seconds", "shell/lose"));
}

TEST_F(Kit, ATimerCanLeaveTheEndingToTheGame) {
  struct Case {
    void (MissionTime::*mode)();
    int timeOuts;
    bool warns;
  };
  // SetOnlyCout warns but calls no handler, SetNotOnly5s calls the handler without a warning, and
  // SetNoPopup does both. None of the three ends the level.
  for (const Case& c : {Case{&MissionTime::SetOnlyCout, 0, true},
                        {&MissionTime::SetNotOnly5s, 1, false},
                        {&MissionTime::SetNoPopup, 1, true}}) {
    int timeOuts = 0;
    heard.clear();
    LevelKit& kit = Load(CHALLENGE, {.onTimeOut = [&] { ++timeOuts; }});
    (kit.missionTime.Get()->*c.mode)();
    // Two seconds beyond the limit, so a late ending would show.
    player.Wait(9);
    EXPECT_EQ(timeOuts, c.timeOuts);
    EXPECT_EQ(Heard("shell/last_seconds"), c.warns ? 1 : 0);
    EXPECT_FALSE(kit.isDoneGame || kit.IsEnding() || Player::IsShowing("UIGameLose"));
  }
}

// However a time-out, the game and the countdown cross, a level opens one end screen.
TEST_F(Kit, ALevelEndsOnceWhateverEndsIt) {
  struct Case {
    const char* what;
    // Runs right after Begin, while atTimeOut runs inside the kit's own time-out handler.
    std::function<void(LevelKit&)> atStart;
    std::function<void(LevelKit&)> atTimeOut;
  };
  const Case cases[] = {
      {"the game opens its own at time-out", {}, [](LevelKit& kit) { kit.ShowLose(0); }},
      {"the game loses first, then starts the clock again",
       [](LevelKit& kit) {
         kit.Lose(0);
         kit.missionTime->SetResumeTime();
       },
       {}},
      {"the game wins first, then starts the clock again",
       [](LevelKit& kit) {
         kit.Win(0);
         kit.missionTime->Init();
       },
       {}},
  };
  for (const TypeLevelPlay mode : {CHALLENGE, NORMAL}) {
    sameInBothModes = true;
    for (const Case& c : cases) {
      heard.clear();
      int timeOuts = 0;
      LevelKit* kit = nullptr;
      // The handler refers to the pointer, which is still null while Load runs. It is set by the
      // time the clock can run out.
      kit = &Load(mode, {.onTimeOut = [&] {
                    ++timeOuts;
                    if (c.atTimeOut) c.atTimeOut(*kit);
                  }});
      if (c.atStart) c.atStart(*kit);
      // Long enough for the seven seconds and for the delay before an end screen.
      player.Wait(12);
      // One win or lose clip stands for one end screen, so a second ending would raise the sum to
      // 2.
      EXPECT_EQ(Heard("shell/lose") + Heard("shell/win"), 1) << c.what;
      // In the cases where the level ended first, the restarted clock must never reach a time-out.
      EXPECT_EQ(timeOuts, c.atTimeOut ? 1 : 0) << c.what;
      EXPECT_FALSE(kit->missionTime->IsRunning()) << c.what;
    }
  }
}

TEST_F(Kit, TheGoalWinsOnceAndStopsTheClock) {
  LevelKit& kit = Load(CHALLENGE);
  EXPECT_EQ(Player::TextOf("txtMission"), "/ 3");
  // The target is 3. The fourth count comes after the win and must change neither the number nor
  // the result.
  for (int count = 1; count <= 4; ++count) {
    kit.missionCount->CheckMissionDone();
    EXPECT_EQ(kit.isDoneGame, count >= 3);
  }
  EXPECT_EQ(Player::TextOf("txtNumNowMission"), "3") << "the count stops at its target";
  // Ten seconds outlast the clock of seven, which would bring up the lose screen if the win had
  // not stopped it.
  player.Wait(10);
  EXPECT_TRUE(Player::IsShowing("UIGameWin"));
  EXPECT_FALSE(Player::IsShowing("UIGameLose"));
  EXPECT_EQ(Store::GetInt("LevelDisplay"), 2);
}

TEST_F(Kit, TheOwnCounterMovesOnlyPastTheScript) {
  struct Case {
    int step, stored, storedAfterWin;
    std::optional<int> variant;
  };
  // At step 2 a win leaves the counter alone, and at 40 it already moves it on. The counter runs
  // from 1 to 3 and the variant is one less: 2 gives variant 1 and is followed by 3, while 3 gives
  // 2 and wraps to 1. A stored -5 counts as 1, so the variant is 0 and 2 follows.
  for (const Case& c : {Case{2, 3, 3}, {40, 3, 1}, {41, 2, 3, 1}, {41, 3, 1, 2}, {41, -5, 2, 0}}) {
    Store::SetInt("showRate", 1);
    Store::SetInt("LevelDisplay", c.step);
    Store::SetInt("counter", c.stored);
    LevelKit& kit = Load(CHALLENGE);
    const int variant = kit.ChallengeVariant("counter", 3);
    // Where a case names no variant, the answer is only compared with what IndexOrFirst makes of
    // it for three entries.
    EXPECT_EQ(variant, c.variant.value_or(IndexOrFirst(variant, 3))) << c.step;
    kit.Win();
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("counter"), c.storedAfterWin) << c.step;
  }
}

TEST_F(Kit, FreePlayCountsChoosesAndKeepsTheChoiceForAReplay) {
  int picks = 0;
  LevelKit& kit = Load(NORMAL, {.onChoice = [&] { ++picks; }});
  kit.missionCount->CheckMissionDone();
  EXPECT_EQ(Player::TextOf("txtNumNowNormal"), "1");
  EXPECT_FALSE(kit.isDoneGame || Player::IsShowing("missionTime"));

  EXPECT_TRUE(kit.chooser->GetIsVideo(2));
  EXPECT_FALSE(kit.verticalChooser->GetIsVideo(1)) << "a strip without a placement has no locks";
  player.Choose(2);
  // A tap on the scene tucks the strip away, and the vertical choice after it must still work.
  player.Tap(Vec2(800, 900));
  EXPECT_TRUE(kit.uILeftMove->IsTucked());
  player.Choose(1, true);
  // Both strips were used, but the handler ran once.
  EXPECT_EQ(picks, 1);
  // The key is the placement followed by the item, so the lock on item 2 of "P" is opened under
  // "P2".
  EXPECT_EQ(Store::GetInt("P2"), 1);

  // The replay builds the level anew, so both choices have to come from outside the old kit.
  GameManager::Instance()->LoadLevelReplay();
  player.AwaitLevel();
  EXPECT_FLOAT_EQ(Camera::Main()->size, 5 * CameraSize::Stretch());
  EXPECT_EQ(Player::The<LevelKit>().chooser->Choice(), 2);
  EXPECT_EQ(Player::The<LevelKit>().verticalChooser->Choice(), 1);
}

TEST_F(Kit, FreePlayCanHaveTheChallengesTimerAndTargetSetApart) {
  sameInBothModes = true;
  LevelKit& kit = Load(NORMAL);
  EXPECT_EQ(Player::TextOf("txtMission"), "/ 3");
  EXPECT_FALSE(Player::IsShowing("txtNumNowNormal"));
  const Rect timer = *ScreenRect(Player::Get("missionTime"));
  const Rect goal = *ScreenRect(Player::Get("missionCount/goal"));
  // Either may be on the left; what counts is that the two do not overlap in x.
  EXPECT_TRUE(timer.max.x < goal.min.x || goal.max.x < timer.min.x) << "they stand apart";
  EXPECT_TRUE(Player::IsShowing("uILeftMove")) << "and the choosers stay";

  for (int count = 0; count < 3; ++count) kit.missionCount->CheckMissionDone();
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("LevelDisplay", 1), 1) << "free play moves no challenge on";

  LevelKit& timed = Load(NORMAL);
  // Half a second past the limit of seven.
  player.Wait(7.5f);
  EXPECT_TRUE(timed.isDoneGame);
  player.AwaitLose();
  EXPECT_EQ(Heard("shell/lose"), 1);
}

// Labels are part of the scene beneath: only a press that begins on a control is not play, wherever it goes.
TEST_F(Kit, APressOnALabelIsPlayAndOneOnAControlIsNot) {
  for (const TypeLevelPlay mode : {CHALLENGE, NORMAL}) {
    sameInBothModes = true;
    const TapCounter& counter = *Load(mode).Owner().Get<TapCounter>();
    for (const char* label : {"txtInstruction", "txtTime", "missionCount/goal"}) {
      const int before = counter.taps;
      player.Tap(Player::Get(label));
      EXPECT_EQ(counter.taps, before + 1) << label;
    }
    const Object& button = Player::Get(mode == NORMAL ? "btnMove" : "UIInGameChallenge/btnSkip");
    // Makes sure that the press really lands on a control, as a miss would make the checks below
    // say nothing about buttons.
    ASSERT_TRUE(Ui::HitTest(Player::MiddleOf(button)));
    const int taps = counter.taps;
    const int heldFrames = counter.heldFrames;
    player.Down(Player::MiddleOf(button));
    // The finger leaves the button and goes over open scene before it lifts. Neither the held
    // frames on the way nor the release may count, because the press began on the button.
    player.Glide({540, 1200}, 0.3f);
    player.Up();
    EXPECT_EQ(counter.taps, taps);
    EXPECT_EQ(counter.heldFrames, heldFrames);
  }
}

TEST_F(Kit, TheClipPlayerGatesItsLoopAndObeysTheSetting) {
  SoundAll& sounds = Load(NORMAL).soundAll;
  // The loop starts with its gate shut, so this call is silent. kFadeOut opens the gate, the next
  // call sounds and the one after it is held back. Of the two calls with clip 1, the second starts
  // nothing while the first still plays.
  sounds.PlaySoundLoop(0);
  sounds.PlayFxSoundContinues(1);
  sounds.PlayFxSoundContinues(1);
  sounds.PlaySoundLoop(SoundAll::kFadeOut);
  sounds.PlaySoundLoop(0);
  sounds.PlaySoundLoop(0);
  EXPECT_THAT(heard, ElementsAre("shell/lose", "shell/win"));

  // Set before the level loads, so the new clip player finds the sound turned off.
  Store::SetInt("SoundSetting", 0);
  SoundAll& muted = Load(NORMAL).soundAll;
  muted.PlayFxSound(0);
  muted.PlaySoundLoop2(0);
  EXPECT_FALSE(muted.fxSound->IsPlaying());
}

TEST_F(Kit, MoversKeepTheirGripAndTheirBounds) {
  Scene& scene = Load(NORMAL).Owner().GetScene();
  auto& all = scene.Add("all").With<MoveAll>();
  all.limitUp = 1;
  auto& sideways = scene.Add("sideways").At(4, 2).With<MoveLeftRight>();
  // This drag begins on a button, so the object stays where it is.
  player.Drag(Player::MiddleOf(Player::Get("btnMove")), {900, 900});
  EXPECT_EQ(all.Owner().Position(), Vec3(0));
  player.Drag({600, 600}, {1000, 1200});
  // The view is 5.625 units wide over 1080 pixels, so the drag of 400 by 600 pixels is about 2.08
  // by 3.13 units. The object stops at half the width less 2, which is 0.8125, and at limitUp. The
  // sideways one would reach 6.08 but stops at 5 and keeps its height.
  EXPECT_NEAR(all.Owner().Position().x, 5 * 9 / 16.0f - 2, 1e-3);
  EXPECT_EQ(all.Owner().Position().y, 1);
  EXPECT_EQ(sideways.Owner().Position(), Vec3(5, 2, 0));
}

TEST_F(Kit, TheMicrophoneFollowsTheVoiceAcrossTheEndOfItsLoop) {
  auto& microphone = Load(NORMAL).Owner().With<MicrophoneInput>();
  // Without the permission there is no recording, and the volume is 0.
  microphone.Init();
  EXPECT_EQ(microphone.GetMicVolume(), 0);

  Microphone::Simulate(0.2f);
  AskPermission(microphone, Platform::kMicrophonePermission, [&](bool granted) {
    if (granted) microphone.Init();
  });
  player.AnswerPermission(true);
  for (int frame = 0; frame < 330; ++frame) {
    // The loudness changes on each frame, so a reading one frame old would be off by 0.5, far
    // beyond the tolerance of 0.01.
    const float loudness = frame % 2 ? 0.2f : 0.7f;
    Microphone::Simulate(loudness);
    player.Frames();
    ASSERT_NEAR(microphone.GetMicVolume(), loudness, 0.01f) << frame;
    ASSERT_NEAR(microphone.GetCurrentMicVolume(), loudness, 0.01f) << frame;
  }
}

TEST_F(Kit, AHandWalksItsPathAtAnEvenPaceUntilDisabled) {
  Object& root = Load(NORMAL).hud->Add("path");
  auto& path = root.With<TutHand>();
  path.transHands = root.Add("hand");
  path.listTransPoint = {root.Add("a"), root.Add("b").At(500, 0), root.Add("c").At(500, 1000)};
  player.Wait(2);
  // The legs are 500 and 1000 long. Halfway down the second after two seconds means 1000 units
  // covered, or 500 a second on both legs.
  EXPECT_LT(glm::distance(path.transHands->Position(), Vec3(500, 500, 0)), 10);
  // Turned off and on again, the hand must not go on from where it was: half a second more would
  // take it to about 750.
  root.SetActive(false).SetActive(true);
  player.Wait(0.5f);
  EXPECT_LT(path.transHands->Position().y, 510);
}

// A world laid out for 9:16 keeps its scale on a taller screen, so that forces and distances keep their
// meaning; the camera sees more above and below, and the same width.
TEST(Stage, ATallScreenShowsMoreOfTheWorldAndScalesNothing) {
  for (const int height : {1920, 2400}) {
    Player player(
        [] {
          Launch({{LVL_TOOTH, "Stage", "tooth_icon/icon", [](Scene& scene) {
                     AddKit(scene, {.cameraSize = 8});
                     AddStage(scene, "stage").Add("ball").At(0, 4).With<Body>();
                   }}});
        },
        height);
    player.Level(LVL_TOOTH, TypeLevelPlay::NORMAL);
    Object& ball = Player::Get("stage/ball");
    EXPECT_EQ(ball.WorldScale(), Vec3(1)) << height;
    // A size of 8 shows 16 units of height at 1920 pixels and 20 at 2400, while the width stays at
    // 9.
    const Rect view = Camera::Main()->View();
    EXPECT_NEAR(view.Size().x, 16 * 9 / 16.0f, 1e-3) << height;
    EXPECT_NEAR(view.Size().y, 16 * height / 1920.0f, 1e-3) << height;
    // The ball has been falling since the level loaded, so it is stopped to measure a fall from
    // rest. Half a second gives 9.81 * 0.5 * 0.5 / 2, about 1.23 units.
    ball.Get<Body>()->SetVelocity(Vec2(0));
    const float from = ball.WorldPosition().y;
    player.Wait(0.5f);
    EXPECT_NEAR(from - ball.WorldPosition().y, 9.81f / 8, 0.15f) << "it falls as far on any screen";
  }
}

// Draws a frame and gives what the objects whose paths hold `part` fill of the view.
float FillOfObjects(GameDriver& player, std::string_view part) {
  // Has to come before the frame, as it asks for the shares of whatever that frame draws; 0 leaves
  // no frame out.
  Renderer::ExplainFillOver(0);
  player.Frames();
  float fill = 0;
  for (const auto& [path, share] : Renderer::TakeFillShares()) {
    // Shares of objects that overlap add up, so the sum can pass 1.
    if (path.find(part) != std::string::npos) fill += share;
  }
  return fill;
}

// A translucent tray whose middle is drawn as the sky seen through it, in one opaque blend, looks as it did
// over the sky, on any screen, and the sky behind its middle is left out.
TEST(Stage, APanelOnTheSkyLooksAsOverItAndTheSkyBehindItIsLeftOut) {
  const Backdrop backdrop = TryParseJson<Backdrop>(R"({"top": "#ffd9a8", "bottom": "#5a3d9a"})").value();
  const Prop tray{.sprite = "oddtiles/tray", .at = {0, -20}, .size = {964, 964}, .order = -90};
  for (const int height : {1920, 2400}) {
    std::vector<std::pair<Picture, float>> seen;
    for (const bool onSky : {false, true}) {
      // Drawn, though only the frame read back goes to the driver.
      GameDriver player({.size = {1080, height}, .draws = true});
      Launch({{LVL_TOOTH, "Stage", "tooth_icon/icon", [&](Scene& scene) {
                 AddKit(scene, {});
                 Object& stage = AddStage(scene, "stage");
                 AddBackdrop(stage, backdrop, Pixels{});
                 // Only this branch differs between the two runs, so a difference in the picture
                 // or the fill comes from how the tray is drawn.
                 if (onSky) {
                   AddPanelOnSky(stage, tray, kWhite.WithAlpha(0.42f), Pixels{});
                 } else {
                   AddProp(stage, tray, Pixels{});
                 }
               }}});
      player.Boot();
      player.Level(LVL_TOOTH, TypeLevelPlay::NORMAL);
      const float fill = FillOfObjects(player, "stage/");
      seen.emplace_back(Renderer::ReadScreen(), fill);
    }
    EXPECT_EQ(DifferingChannels(seen[0].first, seen[1].first), 0) << height;
    // Within the tray's borders of 70 pixels.
    EXPECT_NEAR(seen[0].second - seen[1].second, 824.0f * 824 / (1080 * height), 0.005f) << height;
  }
}

// Plays a level that is nothing but the backdrop, and gives how much of the view it fills in a frame.
float ShowBackdrop(GameDriver& player, const Backdrop& backdrop) {
  Launch({{LVL_TOOTH, "Stage", "tooth_icon/icon", [backdrop](Scene& scene) {
             AddKit(scene, {.cameraSize = 8});
             AddBackdrop(AddStage(scene, "stage"), backdrop, Pixels{8});
           }}});
  player.Boot();
  player.Level(LVL_TOOTH, TypeLevelPlay::NORMAL);
  return FillOfObjects(player, "stage/backdrop");
}

// A white sunburst behind all other props is drawn with the sky, as one layer: the backdrop fills the view
// once. A tinted one is drawn over the sky as its beams.
TEST(Stage, AWhiteSunburstBehindThePropsIsLaidOnTheSky) {
  for (const char* tint : {"#ffffff30", "#ffe08a30"}) {
    const std::string json = fmt::format(
        R"({{"top": "#5a3d9a", "bottom": "#2b1d5c", "props": [{{"sprite": "who_quiz/rays", "at": [0, 300],
            "scale": 1.6, "tint": "{}", "sway": 6, "beams": {{"count": 12, "reach": 880, "halfWidth": 120}}}}]}})",
        tint);
    GameDriver player({.size = {1080, Player::DefaultHeight()}});
    const float fill = ShowBackdrop(player, TryParseJson<Backdrop>(json).value());
    const bool white = std::string_view(tint) == "#ffffff30";
    // When the sunburst is laid on the sky, the combined layer takes the place of the plain
    // gradient, which is then turned off.
    EXPECT_EQ(Player::Get("stage/backdrop/sky").Get<Gradient>()->IsEnabled(), !white) << tint;
    if (white) {
      EXPECT_NEAR(fill, 1, 0.01f);
    } else {
      EXPECT_GT(fill, 1.3f) << "the sky, and the beams over it";
    }
  }
}

// Lights behind all the other props are drawn with the sky and its wallpaper, as one layer: the backdrop
// fills the view about once, and looks as it does with the lights drawn over the sky, where a prop before
// them keeps them off it. The two lights cross, and one reaches past the view's side.
TEST(Stage, LightsBehindThePropsAreLaidOnTheSky) {
  std::vector<Picture> pictures;
  std::vector<float> fills;
  // The extra star at x 4000 is far outside the view, so it changes no pixel. It only stands
  // between the wallpaper and the lights and so keeps the lights in layers of their own.
  for (const bool apart : {false, true}) {
    const std::string json = fmt::format(
        R"({{"top": "#ffd9a0", "bottom": "#ff9fb0", "props": [
          {{"sprite": "face_puzzle/wall_stripes", "scale": 4, "size": [2240, 2640], "tiled": true}},
          {}
          {{"light": {{"points": [[-60, 0], [60, 0], [420, -1400], [-420, -1400]], "color": "#fff7c22e"}},
            "at": [-330, 900], "angle": 14}},
          {{"light": {{"points": [[-420, -1400], [420, -1400], [60, 0], [-60, 0]], "color": "#ffffff60",
            "soft": 12}}, "at": [500, 700], "angle": -30}},
          {{"sprite": "face_puzzle/star", "at": [0, -200]}}]}})",
        apart ? R"({"sprite": "face_puzzle/star", "at": [4000, 0]},)" : "");
    // Drawn, so that the screen can be read back.
    GameDriver player({.size = {1080, Player::DefaultHeight()}, .draws = true});
    fills.push_back(ShowBackdrop(player, TryParseJson<Backdrop>(json).value()));
    pictures.push_back(Renderer::ReadScreen());
    EXPECT_EQ(Player::Get("stage/backdrop/sky").Get<Gradient>()->IsEnabled(), apart);
  }
  EXPECT_LT(fills[0], 1.02f);
  EXPECT_GT(fills[1], 1.4f) << "the sky, and the lights over it";
  int differing = 0, most = 0;
  for (size_t i = 0; i < pictures[0].pixels.size(); ++i) {
    // Shifts of 0, 8 and 16 read the three lower channels; the top byte is left out.
    for (int shift = 0; shift < 24; shift += 8) {
      const int by =
          std::abs(int(pictures[0].pixels[i] >> shift & 255) - int(pictures[1].pixels[i] >> shift & 255));
      // A channel counts as differing from a step of 4: 200 against 203 passes, 200 against 204
      // counts. The largest step is kept apart, so a few strong errors cannot hide behind a low
      // count.
      differing += by > 3;
      most = std::max(most, by);
    }
  }
  EXPECT_LT(differing, 50) << "no more than a rounding";
  EXPECT_LE(most, 6);
}

TEST(TwoOfferPopup, AlwaysDrawsTwoDifferentOffers) {
  Driver driver;
  // -1 names no offer, so 1 and 3 remain of the four.
  EXPECT_THAT(TwoOfferPopup::DrawTwo(4, {0, 2, -1}), testing::UnorderedElementsAre(1, 3));
  // With all three offers named, two still have to be drawn: 1 and 2 are let back in and 0 stays
  // out.
  EXPECT_THAT(TwoOfferPopup::DrawTwo(3, {0, 1, 2}), testing::UnorderedElementsAre(1, 2));
}

}  // namespace
}  // namespace Pelquin
