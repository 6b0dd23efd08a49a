/*
 * Drives the whole game through its splash, level loads, challenge, endings, stored progress,
 * purse and sound. The Splash tests make a GameDriver of their own, because they look at moments
 * before the game is ready; the GameFlow tests share the fixture's player and its `levels`. Rows
 * are changed before Boot, and after it through GameBuild. Many checks sit just before and just
 * after a moment at which something must happen, so a change to a duration in the game has to be
 * followed here.
 */
#include <cmath>
#include <set>

#include "core/game_fsm.h"
#include "core/level_progress.h"
#include "core/scene_services.h"
#include "core/sound_manager.h"
#include "engine/render/renderer.h"
#include "shell_ui/loading_canvas.h"
#include "tests/shell_ui/shell_test.h"

namespace {

using namespace Pelquin;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using GameFlow = ShellTest;

TEST(Splash, OpensTheListAndShowsTheAppOpenAdFromTheSecondLaunchOn) {
  GameDriver game;
  // Left open, so that the ad of the second launch can be seen at the end of the test.
  game.closesAds = false;
  game.Launch();
  game.ClickWhenReady("btnConsentAccept");
  game.Await("the list", [] { return GameDriver::IsShowing("UIChooseLevel"); });
  EXPECT_FALSE(game.IsAdShowing());
  // The splash must outlast the list's arrival by 1.1 seconds and be gone by 1.4.
  game.Wait(1.1f);
  EXPECT_TRUE(game.IsShowing("Splash"));
  game.Wait(0.3f);
  EXPECT_FALSE(game.IsShowing("Splash"));

  // The first launch showed no ad; this one must, and is given no click on the consent form.
  game.Relaunch();
  game.Launch();
  EXPECT_TRUE(game.WaitUntil(GameDriver::IsAdShowing));
}

// The window has a picture as soon as it can: one that needs no art, no font and one shader.
TEST(Splash, ItsFirstFrameIsTheSkyAloneAndTheRestMovesInAfterIt) {
  GameDriver game;
  game.Launch();
  game.Frames();
  // Read before the next frame is drawn: it is a maximum, which one busier frame would raise.
  EXPECT_EQ(game.TakeStats().drawCallsMax, 1);
  EXPECT_TRUE(game.IsShowing("Splash"));
  game.Frames();
  EXPECT_GT(game.TakeStats().drawCallsMax, 1);
  for (const char* piece : {"cloud", "rays", "logo", "juggler", "imgLoading"}) {
    EXPECT_TRUE(game.IsShowing(piece)) << piece;
  }
}

// The consent form stands over a still picture of the splash, which is taken afresh as the splash comes in
// under it, and then no more.
TEST(Splash, ThePictureUnderTheConsentFormHoldsAllOfTheSplash) {
  GameDriver game({.draws = true});
  game.Launch();
  game.Await("the consent form", [] { return GameDriver::IsShowing("btnConsentAccept"); });
  // With the logo already at full size there would be no movement left for the captures below to
  // follow.
  ASSERT_LT(GameDriver::Find("logo")->Scale().x, 1) << "the form comes before the logo has popped in";
  const int atFirst = Renderer::Captures();
  game.Wait(1);
  // The first second must bring more than ten captures, and the next one none.
  const int comeIn = Renderer::Captures();
  EXPECT_EQ(GameDriver::Find("logo")->Scale(), Vec3(1));
  EXPECT_GT(comeIn - atFirst, 10) << "the picture is taken afresh as the splash comes in";
  game.Wait(1);
  EXPECT_EQ(Renderer::Captures(), comeIn) << "once in, the splash's picture is kept";
}

// The form comes in the frame that loads the master scene, which draws what covers hide, for its art to go
// up: the list hides it, and the splash under the form is its picture there too.
TEST(Splash, TheConsentFormsFirstFrameDrawsThePictureOfTheSplash) {
  GameDriver game;
  game.Launch();
  game.Await("the consent form", [] { return GameDriver::IsShowing("btnConsentAccept"); });
  // Fill is measured in screens: the picture takes one, which leaves less than 0.8 for the form.
  // The live splash drawn underneath would push it over.
  EXPECT_LT(Renderer::Fill(), 1.8f) << "the dimmer's picture and the form";
}

// How far `shown` is, on average over its pixels and channels, from `over` laid on `under` at `alpha`.
double DistanceFromBlend(const Picture& shown, const Picture& over, const Picture& under, float alpha) {
  // The result is in steps of a channel from 0 to 255. At alpha 0.6, 200 over 100 should show 160,
  // so a shown 163 adds 3. The pictures must be of one size, as the pixels of `shown` set the
  // range.
  double sum = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) {
    // Shifts of 0, 8 and 16 reach the three low bytes; the top one is not compared, hence the
    // division by 3 below.
    for (int shift = 0; shift < 24; shift += 8) {
      const auto channel = [&](const Picture& picture) { return picture.pixels[i] >> shift & 0xff; };
      sum += std::abs(channel(shown) - (alpha * channel(over) + (1 - alpha) * channel(under)));
    }
  }
  return sum / (3.0 * shown.pixels.size());
}

// Its fade is one picture of the splash over one of the list, which look as the splash over the live list
// would, for two screens of fill in place of all their parts.
TEST(Splash, FadesAsOnePictureOverOneOfTheList) {
  GameDriver game({.draws = true});
  game.Launch();
  game.ClickWhenReady("btnConsentAccept");
  game.Await("the list", [] { return GameDriver::IsShowing("UIChooseLevel"); });
  Picture splash;
  // Reads the screen before each step, so what remains is the last frame before the still picture
  // took over.
  while (!game.IsShowing("still")) {
    splash = Renderer::ReadScreen();
    game.Frames();
  }
  float fadeFill = 0;
  Picture halfway;
  float halfwayAlpha = 1;
  // Until the splash goes, which takes its parts before the object itself.
  const auto fading = [] {
    // The object can still be found when its Group is already gone, so either one missing ends the
    // loop.
    const Object* still = GameDriver::Find("still");
    return still ? still->Get<Group>() : nullptr;
  };
  for (game.Frames(); fading(); game.Frames()) {
    EXPECT_FALSE(game.IsShowing("juggler"));
    fadeFill = std::max(fadeFill, Renderer::Fill());
    const float alpha = fading()->alpha;
    // Takes the first frame below 0.6 and no later one, since the picture is no longer empty after
    // that.
    if (halfway.pixels.empty() && alpha < 0.6f) {
      halfway = Renderer::ReadScreen();
      halfwayAlpha = alpha;
    }
  }
  game.Wait(0.1f);
  EXPECT_LE(fadeFill, 2.2f);
  ASSERT_FALSE(halfway.pixels.empty());
  // Much lower, and the splash would weigh too little in the blend to be compared.
  EXPECT_GT(halfwayAlpha, 0.2f);
  // Read after the fade, when the list stands on the screen without the splash.
  const Picture list = Renderer::ReadScreen();
  EXPECT_LT(DistanceFromBlend(halfway, splash, list, halfwayAlpha), 4);  // the clouds and toys move on
  // At alpha 1 the expected blend is the splash alone, so a large distance proves that the list
  // shows through.
  EXPECT_GT(DistanceFromBlend(halfway, splash, list, 1), 20);            // it does show the fade
}

TEST(Splash, OpensTheFirstScreenWhenTheMasterSceneComesLate) {
  GameDriver game;
  game.Launch();
  // An empty builder stands in for the master scene, and the real one is kept for the late load
  // below. It must be swapped before the consent click, which lets the game go on.
  const SceneBuilder master = std::exchange(GameBuild::Get().master, [](Scene&) {});
  game.ClickWhenReady("btnConsentAccept");
  game.Wait(8);
  // However long it takes, the splash stays until there is a screen to open.
  EXPECT_TRUE(game.IsShowing("Splash"));
  Scenes::Load("Master", master);
  game.Boot();
  EXPECT_TRUE(game.IsShowing("UIChooseLevel"));
}

TEST_F(GameFlow, ResetStartsOverFromTheSplash) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  // The level's scene holds the ResetScene here, so the reset also has to take away the scene it
  // was called from.
  Game().LevelScene()->With<ResetScene>().Reset();
  player->Wait(1.5f);
  player->Snap("splash");
  EXPECT_TRUE(Shows("Splash"));
  player->Boot();
  EXPECT_TRUE(Shows("UIChooseLevel"));
  // The master scene alone; the level has gone with the reset.
  EXPECT_EQ(Scenes::Loaded().size(), 1u);
}

TEST_F(GameFlow, TheLevelIsSwappedOnlyOnceTheCardIsIn) {
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  // A Ref turns false once its scene is destroyed, which is how the checks below tell whether the
  // old level still lives.
  const Ref<Scene> first = Game().LevelScene();
  // Empties the list of sounds, so that the check below sees the curtain's and not those of the
  // first level.
  Heard();
  Game().LoadAddressbleLevel(LVL_TOOTH);
  // A load left alone takes 0.3 + 0.6 + 0.5 + 0.1 = 1.5 seconds, the legs summed in the next test.
  // This stops at 1.3, with the card in and the old level still there; the wait below goes on to
  // 1.55, past the swap.
  player->Wait(1.3f);
  player->Snap("curtain");
  EXPECT_EQ(Text("nameMiniGame"), "Game 2");
  EXPECT_THAT(Heard(), ElementsAre("shell/curtain"));
  EXPECT_TRUE(first && Game().IsLevelLoading());
  EXPECT_EQ(Game().levelNow, LVL_EGG);
  player->Wait(0.25f);
  EXPECT_FALSE(first || Game().IsLevelLoading());
  EXPECT_EQ(Game().levelNow, LVL_TOOTH);
}

TEST_F(GameFlow, TapsHurryTheCardButNotItsLastLegInTheChallenge) {
  Boot();
  // Taps on each pass until the load is over and gives the game seconds that took. The level is
  // awaited after the clock is read, so that the next load starts from a settled game.
  const auto secondsToLoad = [&](void (GameManager::*load)(int)) {
    const double began = Time::Now();
    (Game().*load)(LVL_EGG);
    while (Game().IsLevelLoading()) player->Tap(Screen::Size() / 2.0f);
    const double seconds = Time::Now() - began;
    player->AwaitLevel();
    return seconds;
  };
  // About 0.67 seconds: the taps make the 0.6 leg six times as fast and the 0.5 leg three times.
  EXPECT_NEAR(secondsToLoad(&GameManager::LoadAddressbleLevel), 0.3 + 0.6 / 6 + 0.5 / 3 + 0.1, 0.08);
  // One second, as the 0.5 leg keeps its pace. The two sums lie 0.33 apart, so the tolerance of
  // 0.08 cannot confuse them.
  EXPECT_NEAR(secondsToLoad(&GameManager::LoadAddressbleLevelChallenge), 0.3 + 0.6 / 6 + 0.5 + 0.1, 0.08);
}

TEST_F(GameFlow, ASecondRequestAtAnyMomentEndsInItsLevelAlone) {
  Boot();
  // At 60 frames a second the 1.5 seconds of a load are 90 frames, so 83 to 90 go through the swap
  // frame by frame. The others fall at the start, on the way in and after it.
  for (const int frames : {0, 1, 30, 83, 84, 85, 86, 87, 88, 89, 90, 95, 110}) {
    SCOPED_TRACE(frames);
    Game().LoadAddressbleLevel(LVL_EGG);
    player->Frames(frames);
    Game().LoadAddressbleLevel(LVL_TOOTH);
    player->AwaitLevel();
    // The master scene and one level: the first request must not leave a scene of its own behind.
    ASSERT_EQ(Scenes::Loaded().size(), 2u);
    EXPECT_EQ(Game().LevelScene()->name, "LVL_TOOTH");
  }
}

TEST_F(GameFlow, ALevelThatCannotStartSendsThePlayerHomeWithAWord) {
  // Two of the ways to fail: a builder that throws, and one that returns but leaves no level in
  // the scene. They are added before Boot, like any change to the rows.
  levels.push_back({LVL_GUN, "Throws", "ui/star", [](Scene&) { throw std::runtime_error("no such sheet"); }});
  levels.push_back({LVL_X_RAY, "Never registers", "ui/star", [](Scene&) {}});
  Boot();
  for (const int level : {int{LVL_GUN}, int{LVL_X_RAY}, int{LVL_SELFIE}, 99}) {
    SCOPED_TRACE(level);
    // Starts from a running level, so that each failure also has an old level to clear away.
    player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
    Game().LoadAddressbleLevel(level);
    player->Wait(4);
    EXPECT_FALSE(Game().IsLevelLoading() || Screens().Loading->IsOpen() || Shows("UIInGameNormal"));
    // Neither the old level nor the half-built one may stay loaded.
    EXPECT_EQ(Scenes::Loaded().size(), 1u);
    EXPECT_TRUE(Shows("UIChooseLevel"));
    player->Snap("dialog");
    // Closed in each round, or the next one would start under the dialog.
    Click("Pelquin.UI.PopupDialogCanvas/btnClose");
  }
  // The builder that throws is the one failure that is logged, and it is logged once.
  EXPECT_THAT(Log::TakeFaults(), ElementsAre(HasSubstr("no such sheet")));
}

TEST_F(GameFlow, TheChallengeFollowsItsScriptAndThenDrawsEveryLevelOnce) {
  Boot();
  Data().DataLevel.ListLevelCore = {LVL_EGG, LVL_TOOTH, LVL_CUT_DOC};
  // Read side by side with the list of levels: step 2 takes the second entry of both, LVL_TOOTH
  // and -1.
  Data().DataLevel.indexLevel = {4, -1, 2};
  Click("btnPlayChallenge");
  std::vector<std::pair<int, int>> steps;
  for (int step = 1; step <= 3; ++step) {
    // Noted before SetDataLevelNew, which moves on to the next step.
    steps.emplace_back(Game().levelNow, Game().GetValueLevel());
    Game().SetDataLevelNew();
  }
  // Step 1 is the stored default, and the level of step 3 is not built.
  EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{LVL_CUT_NGANG_1, 4}, {LVL_TOOTH, -1}, {LVL_EGG, 2}}));
  // Beyond the script a step has no variant, which reads as -1.
  EXPECT_EQ(Game().GetValueLevel(), -1);

  for (int round = 0; round < 2; ++round) {
    std::set<int> drawn;
    for (size_t i = 0; i < levels.size(); ++i, Game().SetDataLevelNew()) drawn.insert(Game().levelNow);
    // As many different levels as draws means that none came twice in the round.
    EXPECT_EQ(drawn.size(), levels.size());
  }

  // Already drawn but not played, so it must come back from the store after the relaunch and not
  // be drawn again.
  const int next = Game().levelNow;
  Relaunch();
  Click("btnPlayChallenge");
  player->AwaitLevel();
  EXPECT_EQ(Game().levelNow, next);
  // Counts from 1: three script steps make 4, and two rounds of seven levels add 14. Another row
  // in the fixture would raise it by two.
  EXPECT_EQ(Game().LevelDisplay, 18);
}

TEST_F(GameFlow, TheDrawLeavesOutALevelThatCannotWinAStep) {
  levels[2].inChallenge = InChallenge::NotDrawn;
  Boot();
  // Without a script the draw begins at the first step.
  Data().DataLevel.ListLevelCore.clear();
  for (int round = 0; round < 3; ++round) {
    std::multiset<int> drawn;
    // One draw fewer than there are rows, which is a full round without the row left out.
    for (size_t i = 1; i < levels.size(); ++i) {
      // Moves on before reading, unlike the test above, so the stored default of step 1 is not
      // counted as drawn.
      Game().SetDataLevelNew();
      drawn.insert(Game().levelNow);
    }
    EXPECT_EQ(drawn.count(levels[2].level), 0u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), levels.size() - 1);
  }

  // Changed in the GameBuild, which the running game reads; the fixture's rows have done their
  // part at Boot.
  for (Pelquin::LevelEntry& entry : GameBuild::Get().levels) entry.inChallenge = InChallenge::NotDrawn;
  Game().SetDataLevelNew();
  EXPECT_TRUE(GameBuild::Get().Find(Game().levelNow))
      << "with nothing to draw from, a built level still comes";
}

TEST_F(GameFlow, StoredProgressOutOfRangeGivesTheDefaults) {
  Boot();
  // Below the range, off it on both sides, and the largest int, to which one more step could not
  // be added.
  for (const auto& [step, level] : {std::pair{0, -1}, {-7, 55}, {INT_MAX, INT_MAX}}) {
    Store::SetInt("LevelDisplay", step);
    Store::SetInt("LevelNow", level);
    Game().LoadLevelBeginChallenge();
    EXPECT_EQ(Game().LevelDisplay, 1);
    EXPECT_EQ(Game().levelNow, LVL_CUT_NGANG_1);
  }
}

TEST_F(GameFlow, TheShippedScriptHasAVariantForEachOfItsFortySteps) {
  Boot();
  // Both lists are read by the same step, so a new step needs an entry in each.
  EXPECT_EQ(Count(Data().DataLevel.ListLevelCore), DataLevel::kSteps);
  EXPECT_EQ(Count(Data().DataLevel.indexLevel), DataLevel::kSteps);
  for (const LEVEL_NAME level : Data().DataLevel.ListLevelCore)
    EXPECT_LT(level, kLevelCount) << NameOf(level);
}

TEST_F(GameFlow, HomeLeadsToTheLobbyOnlyFromTheChallengeWithTheSwitchOff) {
  BootIntoLobby();
  // The lobby's switch is turned off here, which is what makes the challenge's home button lead
  // back to the lobby.
  Click("btnHide");
  Click("UIInGameChallenge/btnHome");
  EXPECT_TRUE(Shows("UiMainLobby") && !Shows("UIChooseLevel") && !Shows("UIInGameChallenge"));
  EXPECT_EQ(Scenes::Loaded().size(), 1u);

  // Free play goes to the list, even with the switch still off.
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Click("UIInGameNormal/btnHome");
  EXPECT_TRUE(Shows("UIChooseLevel") && !Shows("UiMainLobby"));
  EXPECT_EQ(Scenes::Loaded().size(), 1u);
}

// A level that ends on demand: the using line makes EndGame public, and `starts` tells how often
// the game started it.
struct EndingLevel : LevelManager {
  using LevelManager::EndGame;
  void StartLevel() override { ++starts; }
  int starts = 0;
};

TEST_F(GameFlow, TheStateMachineTakesALevelToItsFirstResultAndOnToTheNext) {
  // Every row gets this level, so that the one that follows the win can be loaded as well.
  for (LevelEntry& level : levels) level.build = [](Scene& scene) { scene.Add("level").With<EndingLevel>(); };
  Boot();
  player->Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
  auto& level = InLevel<EndingLevel>();
  Game().StartLevel();
  EXPECT_EQ(level.starts, 1);

  level.EndGame(LevelResult::Lose);
  // Comes after the loss and must change nothing: the first result stands.
  level.EndGame(LevelResult::Win);
  // The result is held back for a moment: at 0.4 seconds the game is still on, and by 0.6 the lose
  // screen is up.
  player->Wait(0.4f);
  EXPECT_EQ(Game().GameStateController().CurrentGameState, GameState::IN_GAME);
  player->Wait(0.2f);
  EXPECT_TRUE(Shows("UiLose") && !Shows("UiWin"));
  // A loss writes no progress.
  EXPECT_FALSE(Store::Has("DataLevel"));

  Click("btnSkipLevel");
  level.EndGame(LevelResult::Win);
  Click("btnX3Coin");
  player->AwaitLevel();
  EXPECT_EQ(Game().levelNow, LVL_KNEANING);
  EXPECT_EQ(Game().GameStateController().CurrentGameState, GameState::LOBBY);
  EXPECT_EQ(Scenes::Loaded().size(), 2u);
  Relaunch();
  // Read from the store after the relaunch, which proves that the step forward was saved.
  EXPECT_EQ(Game().CurrentLevel(), 2);
}

TEST(ProgressRecord, KeepsItsStoredFormAndStartsAfreshFromAnyDamage) {
  const std::string fresh =
      R"({"levelType":0,"displayLevel":1,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,)"
      R"("currentLevel":1,"maxLevel":-2147483648}},"LevelConstraint":{},"LevelType":0,"DisplayLevel":1})";
  // Broken text, other kinds of JSON, wrong types, missing parts and numbers out of range. One bad
  // field resets the whole record.
  for (const char* text : {"", "null", "{", "[1]", R"({"displayLevel":"x"})", R"({"levelType":3})",
                           R"({"displayLevel":2147483647})", R"({"levelTypesIndex":{}})",
                           R"({"levelTypesIndex":{"Normal":{"currentLevel":0}}})"}) {
    EXPECT_EQ(PelquinDataLevel::Parse(text).Serialize(), fresh) << text;
  }
  // A field that is merely absent is no damage: the level given is kept and the rest is filled in.
  EXPECT_EQ(PelquinDataLevel::Parse(R"({"levelTypesIndex":{"Normal":{"currentLevel":4}}})").ToString(),
            "level: 4, levelType: Normal");
}

TEST(ProgressRecord, LevelsWrapAndClampToTheScenesOfTheirType) {
  // Scenes 2 to 4 of 5 belong to the type, so it has 5 - 2 = 3 levels.
  const LevelConstraint three{.startIndexes = {2}, .sceneCount = 5};
  LevelTypeInfo info;
  // Braces evaluate from left to right, so these are three steps in turn: from 1 to 2, to 3, and
  // round to 1.
  EXPECT_EQ((std::vector{info.IncreaseLevel(three), info.IncreaseLevel(three), info.IncreaseLevel(three)}),
            (std::vector{2, 3, 1}));
  EXPECT_EQ(info.maxLevel, 1);
  info.SetLevel(9, three);
  // SetLevel clamps where IncreaseLevel wraps: 9 becomes 3, not 1.
  EXPECT_EQ(info.currentLevel, 3);
  // With no start index for the type there is nothing to count from.
  EXPECT_THROW(LevelConstraint{}.GetLevelCount(LevelType::Normal), std::out_of_range);
}

TEST_F(GameFlow, ThePurseTellsOfGoldAndOfSingleKeys) {
  Boot();
  std::vector<TypeItem> told;
  Data().actionUITop.Add(Data(), [&](TypeItem item) { told.push_back(item); });
  // Two keys at once are stored but not announced; one key is, and so is a change of gold.
  Game().Profile.AddKey(2, "");
  Game().Profile.AddKey(1, "");
  Game().Profile.AddGold(-50, "");
  EXPECT_THAT(told, ElementsAre(TypeItem::Key, TypeItem::Coin));
  EXPECT_EQ(Store::GetInt("KEY"), 3);
  // Gold may go below zero; the purse does not stop at 0.
  EXPECT_EQ(Store::GetInt("GOLD"), -50);

  Data().SetUnlockSkin(TypeEquipment::Hat, 3);
  EXPECT_EQ(Store::GetInt("DataTypeSkinHat3"), 1);
  // Unlocking a skin also puts it on.
  EXPECT_EQ(Store::GetInt("DataEquipSkinHat"), 3);
}

TEST_F(GameFlow, TheMusicLeavesWithALevelAndComesBackAtHome) {
  Boot();
  const AudioSource& music = SoundManager::Instance()->bgMusic;
  EXPECT_TRUE(music.IsPlaying() && music.volume == 1);
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(music.IsPlaying() && music.volume < 1);
  player->Home();  // in the middle of the fade
  // Longer than the fade: had it not been stopped, it would have silenced the music by now.
  player->Wait(2);
  EXPECT_TRUE(music.IsPlaying() && music.volume == 1);
  player->Level(LVL_EGG, TypeLevelPlay::NORMAL);
  // Undisturbed this time, the fade runs out within the second and stops the source.
  player->Wait(1);
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(GameFlow, SoundsWithoutAClipAreSilentAndAClickComesOnceAFrame) {
  Boot();
  Heard();
  SoundManager& sounds = SoundManager::Instance();
  for (const GameSound sound : {GameSound::RewardClick, GameSound::Spin, GameSound::Footstep})
    sounds.PlayFxSound(sound);
  // A result not yet decided has no sound either, through the overload that takes a LevelResult.
  sounds.PlayFxSound(LevelResult::NotDecided);
  EXPECT_THAT(Heard(), IsEmpty());
  sounds.PlaySoundButton();
  // No frame passes between the two calls, so the second is swallowed.
  sounds.PlaySoundButton();
  EXPECT_THAT(Heard(), ElementsAre("shell/click"));
}

}  // namespace
