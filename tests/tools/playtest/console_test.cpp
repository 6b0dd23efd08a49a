/*
 * Feeds text commands to a GameDriver through RunCommand and checks the JSON answers, the frame
 * counts and what is left on screen. Commands build on one another, since each acts on the game as
 * the one before left it. Where a test needs objects of its own, it makes the driver first and
 * then adds them through Scenes.
 */
#include "tools/playtest/console.h"

#include <gmock/gmock.h>

#include <map>

#include "engine/render/camera.h"
#include "engine/render/sprite_view.h"

namespace {

using testing::HasSubstr;

struct Thrower : Component {
  void OnStart() override { throw std::runtime_error("oops"); }
};

TEST(Console, PlaysFromTheSplashIntoALevelAndHome) {
  GameDriver game({.size = {540, 960}});
  const auto run = [&](const char* line) { return RunCommand(game, line).Dump(); };
  for (const char* line : {"set LevelDisplay 7", "boot", "level LVL_TOOTH challenge", "wait 0.5"}) {
    ASSERT_EQ(run(line), R"({"ok":true})") << line;
  }
  EXPECT_THAT(run("levels"), HasSubstr("LVL_TOOTH"));
  EXPECT_EQ(run("get LevelDisplay"), R"({"ok":true,"value":7})");
  EXPECT_EQ(run("get nothing"), R"({"ok":true,"value":null})");
  EXPECT_THAT(run("tree"), HasSubstr(R"("text":"LEVEL 7")"));
  // Taking the stats starts a new count, so this answer is dropped and the next one covers the tap
  // alone: 2 frames.
  run("stats");
  run("tap 57 57");  // Home, in a window of half the size
  EXPECT_EQ(RunCommand(game, "stats")["frames"], Json(2));
  EXPECT_FALSE(GameDriver::IsShowing("AnimalTooth"));
}

// As on a 3D road, where the scenery runs on behind the camera.
TEST(Console, TheTreeGivesRectsOnlyForWhatIsInFrontOfThe3DCamera) {
  GameDriver game;
  Scene& road = Scenes::Load("road", [](Scene&) {});
  road.Add("eye").At(0, 2, -10).With<Camera>().fieldOfView = 60;
  road.Add("ahead").At(0, 0, 5).With<SpriteView>("ui/coin");
  road.Add("behind").At(0, 0, -40).With<SpriteView>("ui/coin");
  // Level with the camera in z, so its depth is 0 and a perspective divide has no answer.
  road.Add("alongside").At(0, 0, -10).Size(4, 4);
  // In front of the camera, but so large that its sides would not fit in an int.
  road.Add("boundless").At(0, 0, 5).SetScale(1e12f).With<SpriteView>("ui/coin");
  game.Frames();
  std::map<std::string, Json> rects;
  // Held by name because the loop walks an array inside it, which must outlive the loop's header.
  const Json tree = RunCommand(game, "tree");
  for (const Json& object : tree["objects"].AsArray()) {
    if (!object["rect"].IsNull()) rects[object["path"].AsString()] = object["rect"];
  }
  ASSERT_TRUE(rects.contains("road/ahead"));
  for (const Json& side : rects["road/ahead"].AsArray()) EXPECT_LT(std::abs(side.AsInt()), 1920);
  EXPECT_FALSE(rects.contains("road/behind"));
  EXPECT_FALSE(rects.contains("road/alongside"));
  EXPECT_FALSE(rects.contains("road/boundless"));
}

TEST(Console, ClickPrefersTheNamesakeThatATapReaches) {
  GameDriver game;
  for (const char* line : {"boot", "click btnChoose", "wait 3"}) RunCommand(game, line);
  EXPECT_FALSE(GameDriver::IsShowing("UIChooseLevel"));  // the list's last cards lie beyond its edge
}

TEST(Console, ABadCommandOrAFaultIsAnErrorAndTheToolGoesOn) {
  GameDriver game;
  Scenes::Persistent().Add("bad").With<Thrower>();
  // "wait nan" is here because common number parsers accept "nan" as a number.
  for (const char* line :
       {"level LVL_TOOTH normal", "wait 0.1", "dance", "wait soon", "wait nan", "tap 5", "click btnNone",
        "key any", "level LVL_NONE normal", "set a {", "camera none.png"}) {
    const Json answer = RunCommand(game, line);
    EXPECT_EQ(answer["ok"], Json(false)) << line;
    EXPECT_TRUE(answer["error"].IsString()) << line;
  }
  // The same wait fails in the list above, so this shows that one fault does not spoil later
  // frames.
  EXPECT_EQ(RunCommand(game, "wait 0.1")["ok"], Json(true));
}

// A level's run that relaunches the game counts the level's frames and not those of the splash again.
TEST(GameDriver, AStartAfterARelaunchCountsTowardsNoStats) {
  GameDriver game;
  game.Boot();
  // Shows that a boot alone takes over 30 frames, so the 3 below can't include the second one.
  EXPECT_GT(game.TakeStats().frames, 30);
  game.Relaunch();
  game.Boot();
  game.Frames(3);
  EXPECT_EQ(game.TakeStats().frames, 3);
}

}  // namespace
