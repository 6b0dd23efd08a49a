/*
 * Fights the creature battle by tapping the point above the hero, and checks which enemies come,
 * what decides a play and what is stored after it. ShootUntilWon taps until the level is decided,
 * while TapOnceAndWait wakes the first enemy and lets it arrive; the bot uses this pair in both
 * modes. Tests store a level number before opening the level, because that number settles the line
 * of enemies. Game and Spawner look up the live objects, so they need an open level.
 */
#include "minigames/voice_face_music/battle/battle.h"

#include "engine/storage/store.h"
#include "tests/support/bot.h"

namespace Setrin::Minigame::BrainRot::Battle {
namespace {

GameManagerBrainRot& Game() { return Player::The<GameManagerBrainRot>(); }
EnemySpawner& Spawner() { return Player::The<EnemySpawner>(); }

// Taps the field above the hero at a person's pace until the level is decided.
void ShootAtAPersonsPace(Player& player) {
  // The limit on taps makes a play that is never decided fail at the check below instead of
  // running for ever.
  for (int tap = 0; tap < 400 && !Player::IsDecided(); ++tap) {
    if (tap == 30) player.Snap("play");
    player.TapLikeAPerson(Player::Get("targetPoint"));
  }
  // A failed ASSERT leaves only this function, so ShootUntilWon still makes its own check
  // afterwards.
  ASSERT_TRUE(Player::IsDecided());
  EXPECT_TRUE(Game().kit->IsEnding());
}

void ShootUntilWon(Player& player) {
  ShootAtAPersonsPace(player);
  EXPECT_TRUE(Spawner().enemiesQueue.empty()) << "every enemy fell";
}

// One tap wakes the first enemy, which then walks all the way.
void TapOnceAndWait(Player& player) {
  player.TapLikeAPerson(Player::Get("targetPoint"));
  player.AwaitDecided("an enemy to arrive", 20);
  // The single tap may have hurt the enemy, but more than half its health must be left, so the
  // loss comes from too little shooting.
  EXPECT_GT(Spawner().enemyNow->healthBar->fill, 0.5f) << "it came on almost unhurt";
}

const bool kHasBot = RegisterBot({.levels = {LVL_BRAINROT_BATTLE},
                                  .winChallenge = ShootUntilWon,
                                  .loseChallenge = TapOnceAndWait,
                                  .winNormal = ShootUntilWon,
                                  .loseNormal = TapOnceAndWait});

// Stored levels from 0, and the strengths that each brings in turn.
TEST(Battle, EachLevelBringsOneOfEachStrengthFromTheWeakestUp) {
  const struct {
    int stored;
    std::vector<BrainRotLevel> strengths;
  } cases[] = {
      {0, {BrainRotLevel::Level1, BrainRotLevel::Level2}},
      {-5, {BrainRotLevel::Level1, BrainRotLevel::Level2}},  // out of range: the first level
      {2, {BrainRotLevel::Level1, BrainRotLevel::Level2, BrainRotLevel::Level3}},
      {5, {BrainRotLevel::Level1, BrainRotLevel::Level2, BrainRotLevel::Level3, BrainRotLevel::Level4}},
      {80, {BrainRotLevel::Level1, BrainRotLevel::Level2, BrainRotLevel::Level3, BrainRotLevel::Level4}},
  };
  Player player;
  for (const auto& level : cases) {
    Store::SetInt(GameManagerBrainRot::kLevelKey, level.stored);
    player.Level(LVL_BRAINROT_BATTLE, TypeLevelPlay::NORMAL);
    std::vector<BrainRotLevel> strengths;
    // Read in the order of spawning, so the comparison covers the order as well as the number of
    // enemies.
    for (const BrainRotCharacter* enemy : Spawner().spawnedCharacters) strengths.push_back(enemy->level);
    EXPECT_EQ(strengths, level.strengths) << "stored " << level.stored;
    EXPECT_EQ(Count(Spawner().enemyUITracker->activeIcons), Count(level.strengths));
    // The label counts from 1, and a stored number below zero shows as the first: -5 gives LEVEL
    // 1, and 80 gives LEVEL 81 though the strengths stop at four.
    EXPECT_EQ(Game().txtLevel->text, fmt::format("LEVEL {}", std::max(level.stored, 0) + 1));
  }
}

TEST(Battle, TheFirstEnemyWaitsForTheFirstTapWhichAlsoShoots) {
  // Stored level 5 brings all four strengths, so the strongest is among those to be beaten.
  Player player([] { Store::SetInt(GameManagerBrainRot::kLevelKey, 5); });
  player.Level(LVL_BRAINROT_BATTLE, TypeLevelPlay::CHALLENGE);
  player.Snap("start");
  EXPECT_TRUE(Player::IsShowing("objTut"));
  EXPECT_TRUE(Player::IsShowing("btnTapToPlay"));
  // A copy of the position, not a reference, so that it stays put when the enemy moves.
  const Vec2 from = Spawner().enemyNow->Owner().WorldPosition();
  player.Wait(2);
  EXPECT_EQ(Vec2(Spawner().enemyNow->Owner().WorldPosition()), from);

  player.Tap(Player::Get("targetPoint"));
  // The tap that starts the game is not used up by starting it: its shot is there at once.
  EXPECT_EQ(Count(Game().Owner().AllBelow<Projectile>()), 1);
  EXPECT_FALSE(Player::IsShowing("objTut"));
  EXPECT_FALSE(Player::IsShowing("btnTapToPlay"));
  player.Wait(0.5f);
  // Enemies come down towards the hero, so progress shows as a smaller y.
  EXPECT_LT(Spawner().enemyNow->Owner().WorldPosition().y, from.y);
  player.Await("the first hit",
               [] { return Spawner().enemyNow->currentHealth < Spawner().enemyNow->maxHealth; });
  EXPECT_FLOAT_EQ(Spawner().enemyNow->currentHealth, 110);

  // The strongest of the level falls well before it arrives, at a person's pace; the tutorial is then
  // learned.
  float nearest = 1e9f;
  for (int tap = 0; !Player::IsDecided(); ++tap) {
    if (tap == 40) player.Snap("play");
    player.TapLikeAPerson(Player::Get("targetPoint"));
    // There may be no current enemy, for instance once the last has fallen, so the pointer is
    // tested before the distance is taken.
    if (const Enemy* enemy = Spawner().enemyNow.Get()) {
      nearest = std::min(
          nearest, glm::distance(enemy->Owner().WorldPosition(), Spawner().targetPoint->WorldPosition()));
    }
  }
  EXPECT_TRUE(Spawner().enemiesQueue.empty());
  EXPECT_GT(nearest, 1.5f) << "world units short of the hero";
  player.AwaitWin();
  player.Wait(1);
  player.Snap("end");
  // A win moves the stored level on by one, from 5 to 6.
  EXPECT_EQ(Store::GetInt(GameManagerBrainRot::kLevelKey), 6);
  EXPECT_EQ(Store::GetInt(GameManagerBrainRot::kTutKey), 1);
  for (const auto& icon : Spawner().enemyUITracker->activeIcons)
    EXPECT_TRUE(icon.xMarkImage->Owner().IsActive());
  // Learned in a challenge, the tutorial stays away in free play too.
  player.Level(LVL_BRAINROT_BATTLE, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("objTut"));
}

// An arrival decides the play, and what comes after counts for nothing: no more shots, nor the last enemy's
// late fall, which would otherwise win.
TEST(Battle, ALossIsFinalAndOpensFreePlaysLoseScreenInBothModes) {
  Player player;
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    // Level 0 brings two enemies, so an enemyIndex of 2 means that the last has come up.
    Store::SetInt(GameManagerBrainRot::kLevelKey, 0);
    player.Level(LVL_BRAINROT_BATTLE, mode);
    while (Spawner().enemyIndex < 2) player.TapLikeAPerson(Player::Get("targetPoint"));
    // Kept here because the test needs this same enemy after the play is decided, to bring it down
    // late.
    Enemy& last = Spawner().enemyNow;
    player.AwaitDecided("the arrival", 20);
    EXPECT_LT(glm::distance(last.Owner().WorldPosition(), Spawner().targetPoint->WorldPosition()),
              Enemy::kReach);
    player.Wait(0.5f);
    player.Snap("caught");
    const int shots = Count(Game().Owner().AllBelow<Projectile>());
    player.Tap(Player::Get("targetPoint"));
    EXPECT_EQ(Count(Game().Owner().AllBelow<Projectile>()), shots);
    last.Die();
    player.Wait(3);
    // The empty queue shows that the late fall did register, so the lose screen below stands in
    // spite of it.
    EXPECT_TRUE(Spawner().enemiesQueue.empty());
    player.Snap(mode == TypeLevelPlay::NORMAL ? "lost" : "lost-challenge");
    EXPECT_TRUE(Player::IsShowing("UILoseNormal"));
    EXPECT_FALSE(Player::IsShowing("UIGameLose"));
    EXPECT_FALSE(Player::IsShowing("UIGameWin"));
    // A loss neither moves the level on nor marks the tutorial as learned.
    EXPECT_EQ(Store::GetInt(GameManagerBrainRot::kLevelKey), 0);
    EXPECT_EQ(Store::GetInt(GameManagerBrainRot::kTutKey), 0);
  }
}

TEST(Battle, ACastWithoutSomeStrengthIsRefused) {
  const auto refusal = [](std::vector<BrainRotLevel> strengths) {
    Cast cast;
    // Creatures are named by their place from 0, so c2 below is the third, the one with no
    // strength.
    for (size_t i = 0; i < strengths.size(); ++i)
      cast.creatures.push_back({.id = fmt::format("c{}", i), .level = strengths[i]});
    try {
      Validate(cast, "cast.json");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  using enum BrainRotLevel;
  EXPECT_THAT(refusal({Level1, Level2, Level4}),
              testing::AllOf(testing::HasSubstr("cast.json"), testing::HasSubstr("strength 3")));
  EXPECT_THAT(refusal({Level1, Level2, None, Level3, Level4}), testing::HasSubstr("c2"));
  // With every strength missing, the weakest is the one reported.
  EXPECT_THAT(refusal({}), testing::HasSubstr("strength 1"));
  // The cast may list its creatures in any order, provided that each strength is there.
  EXPECT_EQ(refusal({Level4, Level3, Level2, Level1}), "");
}

}  // namespace
}  // namespace Setrin::Minigame::BrainRot::Battle
