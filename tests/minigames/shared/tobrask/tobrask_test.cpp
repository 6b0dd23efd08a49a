/*
 * Checks the relays, which hand pointer and trigger events to a stored action, and the tables that
 * draw numbered asset paths out of raw data. The relay test writes every event into one string, so
 * that order and content are checked together; the asset tests are plain calls that need no
 * driver.
 */
#include <gmock/gmock.h>

#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "minigames/shared/tobrask/asset_names.h"
#include "minigames/shared/tobrask/relays.h"
#include "tools/harness/driver.h"

namespace Tobrask {
namespace {

using testing::ElementsAre;

TEST(Relays, EachRunsTheLatestActionItWasGivenAndNoneWithout) {
  Driver driver;
  Scene& scene = Scenes::Load("relays", [](Scene& s) { s.Add("camera").At(0, 0, -10).With<Camera>(); });
  Object& stick = scene.Add("stick").With<BoxCollider>(Vec2(2)).Owner();
  auto& down = stick.With<Utils::MouseDownEvent>();
  auto& drag = stick.With<Utils::MouseDragEvent>();
  auto& enter = stick.With<Utils::TriggerEnter2DEvent>();
  stick.Get<BoxCollider>()->SetTrigger();
  std::string trace;
  driver.Tap({540, 960});  // with no actions yet

  down.AddListener([&] { trace += "first "; });
  down.AddListener([&] { trace += "down "; });
  drag._mouseDrag = [&] { trace += "drag "; };
  enter.AddListener([&](Collider& other) { trace += "+" + other.Owner().name + " "; });
  driver.Down({540, 960});
  driver.Move({900, 960});  // off the stick, still dragging it
  driver.Up();
  EXPECT_THAT(trace, testing::StartsWith("down drag "));
  // A second AddListener replaces the first action; it does not add to it.
  EXPECT_EQ(trace.find("first"), std::string::npos);

  trace.clear();
  scene.Add("ring").At(0, 0).With<CircleCollider>(0.5f).Owner().With<Body>(Body::Type::Kinematic);
  // The ring appears inside the stick's box, and the overlap is reported only when physics steps
  // run.
  driver.Wait(3 * Time::kStep);
  EXPECT_EQ(trace, "+ring ");
}

TEST(AssetNames, NumberedPathsAreReadFromAListingAndFromPairs) {
  // "7" numbers clips/a, but clips/b follows a path and not a number, so it is dropped, as is
  // texture/alone. "x" and "y" are neither.
  Editor::JE_LoadedData0 tables;
  tables.LoadListValidName(
      R"({"12": "sounds/game8/tap.wav", "x": "y", "13": "data/level", "texture/alone", "7", "clips/a", "clips/b"})");
  // A path is numbered by the number quoted just before it; one without is left out.
  EXPECT_THAT(tables.listValidName,
              ElementsAre(Editor::JE_LoadedData2{12, "sounds/game8/tap.wav"},
                          Editor::JE_LoadedData2{13, "data/level"}, Editor::JE_LoadedData2{7, "clips/a"}));
  EXPECT_EQ(tables.GetValidName(13)->content, "data/level");
  EXPECT_FALSE(tables.GetValidName(99));

  // Read two at a time, number then path. "5" counts as a number and its null as an empty path.
  // The other pairs drop out: "nope" is no number, 1 << 40 does not fit an int, 3 is no path, and
  // the closing 8 has no partner.
  tables.versions.native = {Json(4),        Json("audio/hit.wav"),  Json("5"),      Json(),  Json("nope"),
                            Json("data/x"), Json(int64_t(1) << 40), Json("data/y"), Json(6), Json(3),
                            Json(8)};
  tables.LoadListRawName();
  EXPECT_THAT(tables.listRawName,
              ElementsAre(Editor::JE_LoadedData2{4, "audio/hit.wav"}, Editor::JE_LoadedData2{5, ""}));
  EXPECT_FALSE(tables.GetRawName(6));
}

TEST(AssetNames, FoldersAndFileNamesOfAPath) {
  // A folder is at most the first two parts, and a file name joins the second and third: a/b/c/d
  // gives a/b and b_c, without the d. With two parts there is nothing to join, and a single part
  // serves as both.
  const struct {
    const char* content;
    const char* folder;
    const char* file;
  } cases[] = {{"sounds/game8/tap.wav", "sounds/game8", "game8_tap.wav"},
               {"data/level", "data", "level"},
               {"alone", "alone", "alone"},
               {"a/b/c/d", "a/b", "b_c"}};
  for (const auto& each : cases) {
    const Editor::JE_LoadedData2 entry{0, each.content};
    EXPECT_EQ(entry.GetFolder(), each.folder) << each.content;
    EXPECT_EQ(entry.GetFileName(), each.file) << each.content;
  }
}

}  // namespace
}  // namespace Tobrask
