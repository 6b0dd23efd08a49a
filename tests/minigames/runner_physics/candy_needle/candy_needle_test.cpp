#include "minigames/runner_physics/candy_needle/candy_needle.h"
#include "engine/storage/store.h"
#include "tests/support/bot.h"

namespace Tobrask::Game2 {
namespace {

CheckLine& Game() { return Player::The<CheckLine>(); }

void AwaitCandy(Player& player) {
  player.Await("a candy to carve", [] { return !Game().isStopTouch && !Game().isDoneGame; });
  player.Wait(0.3f);
}

Vec2 OnScreen(Vec2 world) { return Camera::Main()->WorldToScreen(Vec3(world, 0)); }

// Presses the needle and moves the finger through the world points, `seconds` in all.
void DragNeedle(Player& player, const std::vector<Vec2>& path, float seconds) {
  const Vec2 start = Vec2(Game().needleTransform->WorldPosition());
  player.Down(OnScreen(start));
  player.Frames(2);
  Vec2 at = start;
  const float each = seconds / Count(path);
  for (const Vec2 point : path) {
    player.Glide(OnScreen(point), each);
    at = point;
  }
  player.Up();
}

// Round the outline at a person's pace, about seven seconds a candy.
void Carve(Player& player) {
  AwaitCandy(player);
  player.Snap("carving");
  DragNeedle(player, Game().candyPrefab->TracedPath(), 7);
}

void CarveToTheWin(Player& player) {
  Carve(player);
  ASSERT_TRUE(Game().kit->isDoneGame || Game().isDoneGame);
}

// Straight in towards the middle, off the band.
void SlipOff(Player& player) {
  AwaitCandy(player);
  const Vec2 start = Vec2(Game().needleTransform->WorldPosition());
  const Vec2 middle = Vec2(Game().candyPrefab->Owner().WorldPosition());
  DragNeedle(player, {start + (middle - start) * 0.25f, start + (middle - start) * 0.5f}, 1);
}

void CarveTwoInARow(Player& player) {
  const Ref<CandyPrefab> first = Game().candyPrefab;
  Carve(player);
  player.Await(
      "the next candy", [&] { return !first && Game().candyPrefab; }, 5);
  Carve(player);
  EXPECT_FALSE(Game().kit->isDoneGame) << "free play carves on, one candy after another";
}

const bool kHasBot = RegisterBot({.levels = {LVL_CANDY_SQUID},
                                  .winChallenge = CarveToTheWin,
                                  .loseChallenge = SlipOff,
                                  .playNormal = CarveTwoInARow,
                                  .loseNormal = SlipOff});

// The outline that the bot follows is the one a player sees, and it touches every checkpoint on the band.
TEST(CandyNeedle, EveryCandysTracedOutlineLiesOnItsBandAndMeetsEveryCheckpoint) {
  Player player;
  player.Level(LVL_CANDY_SQUID, TypeLevelPlay::NORMAL);
  for (int candy = 0; candy < Count(Game().candyOrigins); ++candy) {
    Game().ChangeCandy(candy);
    AwaitCandy(player);
    const CandyPrefab& prefab = *Game().candyPrefab;
    std::vector<bool> met(prefab.fragmentCheckPoint.size());
    const std::vector<Vec2> path = prefab.TracedPath();
    for (size_t i = 1; i < path.size(); ++i) {
      for (float t = 0; t < 1; t += 0.1f) {
        const Vec2 at = glm::mix(path[i - 1], path[i], t);
        ASSERT_TRUE(prefab.band->Contains(at)) << prefab.Owner().name << " at point " << i;
        for (size_t k = 0; k < met.size(); ++k) met[k] = met[k] || prefab.fragmentCheckPoint[k]->Contains(at);
      }
    }
    EXPECT_TRUE(std::ranges::all_of(met, [](bool each) { return each; })) << prefab.Owner().name;
  }
}

// A stroke from one side of the band to the other within a frame was tested only where it ended.
TEST(CandyNeedle, AQuickStrokeAcrossTheMiddleBreaksTheCandy) {
  Player player;
  player.Level(LVL_CANDY_SQUID, TypeLevelPlay::NORMAL);
  AwaitCandy(player);
  const std::vector<Vec2>& outline = Game().candyPrefab->outline;
  const Vec2 at = Vec2(Game().candyPrefab->Owner().WorldPosition());
  const Vec2 start = Vec2(Game().needleTransform->WorldPosition());
  player.Down(OnScreen(start));
  player.Frames(2);
  player.Move(OnScreen(at + outline[outline.size() / 2]));  // across in one frame, onto the band again
  player.Frames(2);
  player.Up();
  EXPECT_TRUE(Game().isDoneGame);
  player.AwaitLose();
}

TEST(CandyNeedle, AQuickCarveBreaksEveryPieceAndThePickOfAnotherCandyStands) {
  Player player([] { Store::SetInt(CheckLine::kNormalKey, 99); });
  player.Level(LVL_CANDY_SQUID, TypeLevelPlay::NORMAL);
  EXPECT_EQ(Game().indexLevelCurrent, 0);
  AwaitCandy(player);
  DragNeedle(player, Game().candyPrefab->TracedPath(), 1.2f);
  EXPECT_TRUE(std::ranges::all_of(Game().isFragmentMove, [](bool moved) { return moved; }));
  EXPECT_TRUE(Game().isDoneGame);
  player.Choose(2);  // in the win's pause, before the next candy would come
  player.Wait(2.5f);
  EXPECT_EQ(Game().candyPrefab->Owner().name, "Diamond");
  EXPECT_EQ(Store::GetInt(CheckLine::kNormalKey), 2);
}

TEST(CandyNeedle, TheChallengeCarvesItsOwnCandyInTurnAndTheClockEndsIt) {
  Player player;
  player.ChallengeVariant(LVL_CANDY_SQUID, CheckLine::kLevelKey, 5);
  EXPECT_EQ(Game().candyPrefab->Owner().name, "Heart");
  CarveToTheWin(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt(CheckLine::kLevelKey), 1) << "past the last candy comes the first";

  player.ChallengeVariant(LVL_CANDY_SQUID, CheckLine::kLevelKey, 0);
  player.Wait(45);
  EXPECT_TRUE(Player::IsShowing("UIGameLose"));
}

}  // namespace
}  // namespace Tobrask::Game2
