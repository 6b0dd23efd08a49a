/*
 * Plays the voice runner through its scene as a person would: the tests set a stored level, open
 * the scene, and drive it by simulated loudness and button clicks. SingToTheFinish is the shared
 * way through a level, used by the tests and by the bot registered here; it reads the wall ahead
 * from the stage control and speaks at the loudness of that wall's item. Two tests skip the scene
 * and check the loudness bands and the level generator directly. State passes between plays
 * through Store, so a test writes its keys before it loads a level.
 */
#include "minigames/voice_face_music/voice_runner/voice_runner.h"

#include <set>

#include "tests/support/bot.h"
#include "tests/support/voice.h"

namespace Minigame::Kovra {
namespace {

using testing::Contains;
using testing::Not;

// One loudness inside each slot's band, in slot order. By the arithmetic of LoudnessPicksByBands,
// 0.03 gives 0.03 * 60 - 0.8 = 1.0, which lies between the cases 0.65 and 1.35 that expect slot 0.
// If the bands move, these must move too.
constexpr float kLoudnessFor[kGaugeSlots] = {0.03f, 0.046f, 0.059f, 0.072f, 0.2f};

AnimalSoundStageControl& Game() { return Player::The<AnimalSoundStageControl>(); }

// Null once the index has run past the walls or the wall there is inactive, which is what ends the
// loop in SingToTheFinish. The bound is tested first because the index may equal kMostWalls.
const AnimalSoundWall* WallAhead() {
  const int index = Game().currentWallIndex;
  return index < kMostWalls && Game().walls[index]->Owner().IsActive() ? Game().walls[index].Get() : nullptr;
}

void PressStart(Player& player, bool allow = true) {
  // While the theme offer is up the start button is not showing, so the offer has to be closed
  // first.
  if (Player::IsShowing("AnimalSoundThemeSelect")) player.ClickWhenReady("AnimalSoundThemeSelect/btnClose");
  player.ClickWhenReady("startBtn");
  player.AnswerPermission(allow);
}

// Takes half a second to see what each wall shows, and then holds that item's loudness.
void SingToTheFinish(Player& player) {
  // Silence first, so that a loudness left from an earlier level does not act on the first wall.
  Speak(0);
  PressStart(player);
  while (const AnimalSoundWall* wall = WallAhead()) {
    player.Wait(0.5f);
    const Items& gauge = Game().currentSoundData;
    // The position of the wall's item in the gauge is its slot. The gauge must hold that item: a
    // failed find would index one past the loudness table.
    Speak(kLoudnessFor[std::ranges::find(gauge, wall->TargetData()) - gauge.begin()]);
    // Kept in a variable because the index has moved on by the time the second picture is due.
    const bool snaps = Game().currentWallIndex == 1;
    if (snaps) {
      player.Wait(1.6f);
      player.Snap("play");
    }
    // Breaking a wall changes what WallAhead returns, either to the next wall or to null after the
    // last.
    player.Await(
        "the wall to break, long before help comes", [&] { return WallAhead() != wall; }, 5);
    if (snaps) {
      player.Wait(0.25f);
      player.Snap("crash");
    }
  }
  player.Await("the finish", [] { return Game().player->finished; });
}

void SingAndWin(Player& player) {
  SingToTheFinish(player);
  player.AwaitWin();
}

// The value is not used; initialising it registers the bot before the tests run. Only playNormal
// waits for the win screen, while the two win entries stop as soon as the runner has finished.
const bool kHasBot = RegisterBot({.levels = {LVL_ANIMALSOUND, LVL_BRAINROT_SOUND},
                                  .winChallenge = SingToTheFinish,
                                  .playNormal = SingAndWin,
                                  .winNormal = SingToTheFinish});

// The stored index counts from zero, while the screen counts from one: index 0 shows as LEVEL 1.
void Load(Player& player, int levelIndex) {
  Store::SetInt("AnimalSoundLevel", levelIndex);
  player.Level(LVL_ANIMALSOUND, TypeLevelPlay::NORMAL);
}

// The camera looks down on the road from behind the runner: the road runs from the bottom of the screen up to
// the horizon, rather than being seen edge on.
TEST(VoiceRunner, TheRoadIsSeenFromAbove) {
  Player player;
  Load(player, 0);
  const Vec3 feet = Game().player->Owner().WorldPosition();
  const Camera& camera = *Camera::Main();
  // Compares the screen heights of the runner's feet and of a point 200 units further along the
  // road; they must lie more than 30% of the screen height apart.
  const float near = camera.WorldToScreen(feet).y, far = camera.WorldToScreen(feet + Vec3(0, 0, 200)).y;
  EXPECT_GT(std::abs(near - far), 0.3f * Screen::Size().y);
}

TEST(VoiceRunner, LoudnessPicksByBands) {
  // The value before the lift above 3, and its slot.
  const std::pair<float, int> cases[] = {{-0.8f, -1}, {0.55f, -1}, {0.65f, 0}, {1.35f, 0},
                                         {1.5f, -1},  {2, 1},      {2.95f, 2}, {3.05f, -1},
                                         {3.15f, 3},  {4, -1},     {4.85f, 4}, {59, -1}};
  for (const auto& [raw, slot] : cases) {
    // Undoes the scaling to get a loudness from the raw value: raw 2 becomes 2.8 / 60, about
    // 0.047, and must pick slot 1. Slot -1 means that nothing is picked, as in the gaps between
    // bands (1.5, 3.05, 4), at silence (-0.8) and near full loudness (59).
    EXPECT_EQ(AnimalSoundStageControl::SlotAt(AnimalSoundStageControl::ValueFor((raw + 0.8f) / 60, 5), 5),
              slot)
        << raw;
  }
}

TEST(VoiceRunner, BothScenesPlayTheirOwnLevelsAndThenGeneratedOnes) {
  Player player([] { Store::SetInt("showRate", 1); });  // or the fourth win asks for a rating
  for (const auto& [level, key] :
       {std::pair(LVL_ANIMALSOUND, "AnimalSound"), {LVL_BRAINROT_SOUND, "BrainRotSound"}}) {
    for (int index = 0; index < 4; ++index) {
      // Checked before the level opens, so it shows what the earlier wins left behind: the record
      // of a generated level appears by the end of the third win, and the fourth play uses it.
      EXPECT_EQ(Store::Has(std::string(key) + "LevelData"), index == 3);
      player.Level(level, TypeLevelPlay::NORMAL);
      EXPECT_EQ(Game().uiControl->levelDisplay->text, fmt::format("LEVEL {}", index + 1));
      EXPECT_EQ(Player::IsShowing("AnimalSoundThemeSelect"), level == LVL_ANIMALSOUND && index > 0);
      SingAndWin(player);
    }
  }
  EXPECT_EQ(Game().currentGameMode, ASGameMode::BrainRot);
}

TEST(VoiceRunner, ARefusalSkipsNoWallAndWithNoMicrophoneHelpArrives) {
  Player player;
  Microphone::Simulate(std::nullopt);
  Load(player, 0);
  PressStart(player, false);
  player.Wait(20);
  EXPECT_TRUE(Player::IsShowing("warningMessage"));
  player.Snap("refused");
  PressStart(player);
  // Nothing is spoken in this test. The runner bounces off the first wall and is still there seven
  // seconds later, yet the level is won in the end, which takes help at the walls.
  player.Await("a bounce", [] { return Game().player->dazed; });
  player.Wait(7);
  EXPECT_FALSE(Player::IsShowing("warningMessage"));
  EXPECT_EQ(Game().currentWallIndex, 0);
  player.AwaitWin(50);
}

TEST(VoiceRunner, AMicrophonePluggedInLateIsHeard) {
  Player player;
  Load(player, 0);
  PressStart(player);
  player.Wait(1);
  EXPECT_EQ(Game().kit->txtInstruction->text, Game().noMicrophoneLine);
  Speak(kLoudnessFor[0]);
  player.Await(
      "the wall to break", [] { return Game().currentWallIndex == 1; }, 5);
  EXPECT_EQ(Game().kit->txtInstruction->text, Game().listeningLine);
}

// A record that is kept stays in Store unchanged, while a refused one is replaced during the load.
// The gauge may be left out, as in the second case. The seventh case asks for item 5 though its
// own gauge holds 0 to 4. The last has eight walls, one more than the generator makes.
TEST(VoiceRunner, AStoredLevelIsPlayedIfItCanBeAndOtherwiseMadeAnew) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"gameMode":5,"data":[4,2,1,2,0],"gaugeData":[2,1,4,0,5],"isDuplicated":false})", true},
      {R"({"gameMode":2,"data":[7,2,7,1]})", true},
      {"", false},
      {R"({"gameMode":7,"data":[0,1]})", false},
      {R"({"gameMode":3,"data":[0,6]})", false},
      {R"({"gameMode":3,"data":[0,1],"gaugeData":[0,1,2,3,-1]})", false},
      {R"({"gameMode":3,"data":[0,5],"gaugeData":[0,1,2,3,4]})", false},
      {R"({"gameMode":3,"data":[0,1,0,1,0,1,0,1]})", false}};
  Player player;
  for (const auto& [record, isKept] : cases) {
    Store::SetString("AnimalSoundLevelData", record);
    Load(player, 9);
    EXPECT_EQ(Store::GetString("AnimalSoundLevelData") == record, isKept) << record;
    if (isKept) SingAndWin(player);
  }
  Load(player, -4);
  EXPECT_EQ(Player::TextOf("levelDisplay"), "LEVEL 1");
}

TEST(VoiceRunner, GeneratedLevelsArePlayableAndVaried) {
  const Driver driver;
  ThemeItems themes;
  themes["Animal"] = themes["Food"] = std::vector<AnimalSoundData>(6);
  const std::vector available = {ASGameMode::Animal, ASGameMode::Food};
  std::optional<LevelData> previous;
  std::set<int> lengths;
  for (int i = 0, running = 0; i < 200; ++i) {
    const LevelData level = LevelData::Generate(previous, available, themes);
    // Length of the current run of one mode: Animal, Animal, Food counts 1, 2, 1. A third Animal
    // in a row would count 3 and fail.
    running = previous && previous->gameMode == level.gameMode ? running + 1 : 1;
    ASSERT_LE(running, 2);
    ASSERT_EQ(std::set(level.gaugeData.begin(), level.gaugeData.end()).size(), 5u);
    lengths.insert(Count(level.data));
    // Goes through JSON and back, so each generated level is also shown to be one that Parse
    // accepts.
    previous = LevelData::Parse(ToJson(level).Dump(), themes);
    ASSERT_TRUE(previous);
  }
  EXPECT_THAT(lengths, testing::ElementsAre(4, 5, 6, 7));
}

TEST(VoiceRunner, TheFirstOfferIsFreeAndLaterOnesAreNewAndCostAVideo) {
  Player player;
  // Leaves a video open until the test closes it, so that the moment before the reward can be
  // seen.
  player.closesAds = false;
  Load(player, 1);
  player.Wait(1);
  player.Snap("offer");
  EXPECT_FALSE(Player::IsShowing("startBtn"));
  player.ClickWhenReady("btnSkinOne");
  EXPECT_EQ(Game().currentGameMode, ASGameMode::Fruit);
  EXPECT_FALSE(Store::Has("num_AS_1"));

  // Theme 0 stays in this list in each round, so it may never be offered; the other two entries
  // are the previous offer, which must not come back at once.
  std::vector<int> last = {0};
  for (int play = 0; play < 3; ++play) {
    Load(player, 2);
    EXPECT_EQ(Game().currentGameMode, ASGameMode::Animal) << "a choice lasts for one play";
    const std::vector offer = {Store::GetInt("num_AS_1"), Store::GetInt("num_AS_2")};
    for (const int theme : offer) EXPECT_THAT(last, Not(Contains(theme)));
    last = {0, offer[0], offer[1]};
    player.Wait(1);
    player.ClickWhenReady("btnSkinTwo");
    player.Await("the video", Player::IsAdShowing);
    player.CloseAd();
    player.Await("the theme", [&] { return Game().currentGameMode == ASGameMode(offer[1]); });
  }
  player.closesAds = true;
  SingAndWin(player);
}

TEST(VoiceRunner, EachModeShowsOneLevelNumberAndTheButtonsKeepTheirPlacesAndNames) {
  Player player;
  for (const LEVEL_NAME level : {LVL_ANIMALSOUND, LVL_BRAINROT_SOUND}) {
    std::optional<Vec2> back;
    for (const TypeLevelPlay mode : {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE}) {
      SCOPED_TRACE(static_cast<int>(mode));
      player.Level(level, mode);
      player.Wait(0.5f);
      const auto levels = std::ranges::count_if(
          Scenes::FindAll<Label>(), [](const Label* label) { return label->text.starts_with("LEVEL"); });
      EXPECT_EQ(levels, 1);
      EXPECT_EQ(Player::TextOf("backBtn/txtLabel"), "BACK");
      const Vec2 middle = Player::MiddleOf(Player::Get("backBtn"));
      // The first mode has nothing to compare with, so it is compared with itself; the second must
      // match the first exactly.
      EXPECT_EQ(middle, back.value_or(middle));
      back = middle;
      if (level == LVL_ANIMALSOUND) {
        EXPECT_EQ(Player::TextOf("themeElement/txtLabel"), "THEME");
      }
    }
  }
}

TEST(VoiceRunner, TheThemeButtonIsFreeOnceAndBackGoesHome) {
  Player player;
  player.closesAds = false;
  Load(player, 0);
  for (const bool costsAVideo : {false, true}) {
    EXPECT_EQ(Player::IsShowing("themeElement/adsIcon"), costsAVideo);
    player.ClickWhenReady("themeElement");
    EXPECT_EQ(player.WaitUntil(Player::IsAdShowing, 1), costsAVideo);
    // On the second pass the video is still open, so this shows that the theme has not changed
    // yet.
    EXPECT_EQ(Game().currentGameMode, ASGameMode::Food);
  }
  player.closesAds = true;
  player.ClickWhenReady("backBtn");
  player.Await("home", [] { return !AnimalSoundStageControl::Instance(); });
  EXPECT_EQ(Camera::Main()->fieldOfView, 0);
}

}  // namespace
}  // namespace Minigame::Kovra
