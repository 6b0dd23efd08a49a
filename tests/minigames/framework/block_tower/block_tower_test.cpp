/*
 * Stops falling blocks at chosen heights to build a path for the animal, then checks whether it
 * reaches the flag. Build does the timing for both outcomes: BuildSteps gives it an even climb
 * from the starting cliff to the finishing one, and BuildAPit a gap followed by a wall. The tests
 * also cover the starting tap, the single push and the time-out.
 */
#include "minigames/framework/block_tower/block_tower.h"

#include "tests/support/bot.h"

namespace Pelquin::Minecraft {
namespace {

constexpr Vec2 kOpenSky(800, 1400);

LevelController& Game() { return Player::The<LevelController>(); }
float TopOf(const Object& object) { return object.Get<Collider>()->WorldBounds().max.y; }

// Starts the play and stops each block as its top comes down to `heightOf(i)`, up to 70 ms early or late.
void Build(Player& player, const std::function<float(int)>& heightOf) {
  Rng nerves(Random::Cosmetic().Next());
  // This tap starts the play and stops no block, so a full build takes one tap more than there are
  // blocks.
  player.Tap(kOpenSky);
  for (int i = 0; i < Count(Game().listCubes); ++i) {
    const Cube& cube = Game().listCubes[i];
    // The error in time becomes one in height: at a speed of 5, 0.07 s is 0.35 units.
    const float height = heightOf(i) + cube.speed * nerves.Range(-0.07f, 0.07f);
    player.Wait(0.3f);
    player.Await("the block", [&] { return TopOf(cube.Owner()) <= height; });
    if (i == 3) player.Snap("play");
    player.Tap(kOpenSky);
  }
}

void BuildSteps(Player& player) {
  const float from = TopOf(*Player::The<LevelController>().Owner().Find("cliff"));
  const float to = TopOf(*Game().objFinishLine->Find("cliff"));
  // Block i stops (i + 1) sixths of the way up. From 0 to 3, block 0 stops at 0.5 and block 2 at
  // 1.5.
  Build(player, [&](int i) { return Lerp(from, to, (i + 1) / 6.0f); });
  player.Wait(2.5f);
  player.Snap("rolled");
}

void BuildAPit(Player& player) {
  // Blocks 0 to 2 stop at -2 and later ones at 3, a wall of about five units.
  Build(player, [](int i) { return i < 3 ? -2 : 3; });
}

const bool kHasBot = RegisterBot({.levels = {LVL_MINECRAFT},
                                  .winChallenge = BuildSteps,
                                  .loseChallenge = BuildAPit,
                                  .winNormal = BuildSteps,
                                  .loseNormal = BuildAPit});

TEST(BlockTower, StepsReachTheFlagAtAnyHeight) {
  Player player;
  for (const float height : {-0.5f, 0.5f, 1.5f, 2.5f}) {
    player.Level(LVL_MINECRAFT, TypeLevelPlay::NORMAL);
    // Has to come before BuildSteps, which measures the finish cliff to space its steps.
    Game().objFinishLine->SetY(height);
    BuildSteps(player);
    // A missed win throws; catching it here lets the remaining heights run.
    EXPECT_NO_THROW(player.AwaitWin()) << height;
  }
}

TEST(BlockTower, TheFirstTapOnlyStartsAndThePushComesOnce) {
  Player player;
  player.Level(LVL_MINECRAFT, TypeLevelPlay::NORMAL);
  player.Tap(kOpenSky);
  EXPECT_TRUE(Game().listCubes[0]->IsStartMove);
  EXPECT_FALSE(Game().listCubes[0]->IsMoveCompleted);
  // More taps than the build needs: a second push would take the speed above the force of one.
  for (int tap = 0; tap < 9; ++tap) player.Tap(kOpenSky);
  EXPECT_LE(Game().sheep->rigi->Velocity().x, Game().sheep->force);
  player.AwaitLose();
}

TEST(BlockTower, FreePlayKeepsItsAnimalAndRunsOutOfTime) {
  Player player;
  player.Level(LVL_MINECRAFT, TypeLevelPlay::NORMAL);
  player.Choose(3);
  player.Tap(kOpenSky);
  player.Await(
      "the time-out", [] { return Game().gameState == GameState::END_GAME; }, 26);
  player.Tap(kOpenSky);
  // Only the starting tap was made in time, so the first block is still the current one after the
  // late tap.
  EXPECT_EQ(Game().currentIndexCube, 0);
  player.AwaitLose();
  player.ClickWhenReady("UILoseNormal/btnKeepGoing");
  player.AwaitLevel();
  EXPECT_EQ(Game().sheep->icon->sprite.Address(), "block_tower/panda");
}

}  // namespace
}  // namespace Pelquin::Minecraft
