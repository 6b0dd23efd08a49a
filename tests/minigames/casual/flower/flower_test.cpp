/*
 * Plays the flower game through taps as a player would and checks what it shows and stores.
 * Petals() finds the petals still attached, TapPetal() taps one, and the larger helpers build a
 * win, a time-out or a free-play round from them; the same helpers serve the registered bot and
 * the tests. Progress lives in the store under two separate keys: currentLevelFlower for
 * challenges, counted from 1, and index_flower for free play, counted from 0. Tests that set these
 * keys do so before opening the level.
 */
#include "minigames/casual/flower/flower.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "tests/support/bot.h"

namespace Pelquin::Flower {
namespace {

// Both counts mirror the game's content. Free play starts with flowers 0 to 3 open; the other two
// are locked.
constexpr int kFlowers = 6;
constexpr int kFreeFlowers = 4;

// The petals that still hold on, the topmost first, as a player sees them.
std::vector<Ref<FlowerFall>> Petals() {
  std::vector<Ref<FlowerFall>> petals;
  for (const Ref<FlowerFall>& petal : Player::The<FlowerPart>().flowerFalls) {
    // Inserting at the front reverses flowerFalls, so its last petal comes first here. Empty
    // references and fallen petals are left out.
    if (petal && !petal->isFallen) petals.insert(petals.begin(), petal);
  }
  return petals;
}

// Reads the first entry of flowerFalls whether or not it has fallen, so it still identifies a
// flower that is already bare.
std::string PetalShown() {
  return Player::The<FlowerPart>().flowerFalls.front()->Owner().Get<SpriteView>()->sprite.Address();
}

void TapPetal(Player& player, const FlowerFall& petal) {
  player.TapLikeAPerson(ScreenPosition(petal.Owner()));
}

void PluckEveryPetal(Player& player) {
  // Petals() returns a list of its own, so petals that fall during the loop do not disturb it.
  // Petals plucked earlier are not in it.
  for (const Ref<FlowerFall>& petal : Petals()) TapPetal(player, *petal);
}

void LetTheTimeRunOut(Player& player) {
  TapPetal(player, *Petals().front());
  player.AwaitDecided("the time-out", 14);
}

// Free play: the bare flower is won, and the next free one is the one that comes after it.
void PluckAndMoveOn(Player& player) {
  const FlowerManager& game = Player::The<FlowerManager>();
  // Worked out before the win is stored. With four free flowers, index 3 gives (3 + 1) % 4 = 0.
  const int next = (game.indexLevelCurrent + 1) % Count(game.listLevelCurrentNormal);
  PluckEveryPetal(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("index_flower"), next);
}

const bool kHasBot = RegisterBot({.levels = {LVL_FLOWER},
                                  .winChallenge = PluckEveryPetal,
                                  .loseChallenge = LetTheTimeRunOut,
                                  .winNormal = PluckAndMoveOn});

TEST(Flower, EveryFlowerCanBeWonAndTheCounterWraps) {
  Player player;
  std::set<std::string> looks;
  for (int flower = 0; flower < kFlowers; ++flower) {
    player.ChallengeVariant(LVL_FLOWER, "currentLevelFlower", flower);
    looks.insert(PetalShown());
    player.Snap(std::to_string(flower));
    PluckEveryPetal(player);
    player.Snap(std::to_string(flower) + "-bare");
    player.AwaitWin();
    // The stored number is one above the index of the next flower: after flower 0 it is 2, and
    // after flower 5 it is 6 % 6 + 1 = 1.
    EXPECT_EQ(Store::GetInt("currentLevelFlower"), (flower + 1) % kFlowers + 1);
  }
  // Six different petal sprites show that no two variants opened the same flower.
  EXPECT_EQ(Count(looks), kFlowers);

  // Stored numbers outside 1 to 6 fall back to the first flower. ChallengeVariant counts from 0,
  // hence the minus one.
  for (const int stored : {0, 99, -3}) {
    player.ChallengeVariant(LVL_FLOWER, "currentLevelFlower", stored - 1);
    EXPECT_EQ(PetalShown(), "flower/daisy_petal") << stored;
  }
}

TEST(Flower, AScriptedStepNamesTheFlowerAndLeavesTheCounter) {
  Player player;
  // 4 + 6 = 10, and 10 % 6 = 4, which is the poppy. The stored 2 must neither choose the flower
  // nor change.
  PlayerDataManager::Instance()->DataLevel.indexLevel.at(0) = 4 + kFlowers;  // taken modulo the flowers
  Store::SetInt("LevelDisplay", 1);
  Store::SetInt("currentLevelFlower", 2);
  player.Level(LVL_FLOWER, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(PetalShown(), "flower/poppy_petal");
  PluckEveryPetal(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("currentLevelFlower"), 2);
}

TEST(Flower, TheTimeRunsOutOnceAndLaterPetalsFallForNothing) {
  Player player;
  player.Level(LVL_FLOWER, TypeLevelPlay::CHALLENGE);
  LetTheTimeRunOut(player);
  // Taken after the time-out, so the petal tapped by LetTheTimeRunOut is no longer in the list.
  const std::vector<Ref<FlowerFall>> left = Petals();
  Object& petal = left.front()->Owner();
  const float before = petal.WorldPosition().y;
  TapPetal(player, *left.front());
  EXPECT_TRUE(left.front()->isFallen);
  player.Wait(0.3f);
  EXPECT_LT(petal.WorldPosition().y, before - 1);
  player.AwaitLose();
  player.Wait(2);
  EXPECT_FALSE(Player::IsShowing("UIGameWin"));
  EXPECT_TRUE(Player::IsShowing("UIGameLose"));
}

TEST(Flower, AFallingPetalPassesThroughThoseThatHoldOn) {
  Player player;
  player.Level(LVL_FLOWER, TypeLevelPlay::CHALLENGE);
  const std::vector<Ref<FlowerFall>> petals = Petals();
  // Starting from 0 means that the limit below is at or under -3 even if the petals all hang
  // higher.
  float lowest = 0;
  for (const Ref<FlowerFall>& petal : petals) lowest = std::min(lowest, petal->Owner().WorldPosition().y);
  Object& falls = petals.front()->Owner();
  TapPetal(player, *petals.front());
  player.Wait(1);
  // Had the topmost petal come to rest on one beneath it, it would not get this far below the
  // lowest.
  EXPECT_LT(falls.WorldPosition().y, lowest - 3);
}

TEST(Flower, TheHintGoesAtTheFirstPetalAndComesBackUntilAWin) {
  Player player;
  for (const bool win : {false, true}) {
    player.Level(LVL_FLOWER, TypeLevelPlay::CHALLENGE);
    EXPECT_TRUE(Player::IsShowing("objTut"));
    TapPetal(player, *Petals().front());
    EXPECT_FALSE(Player::IsShowing("objTut"));
    // Plucking one petal hides the hint but does not mark it as learnt, so the second round shows
    // it again.
    EXPECT_EQ(Store::GetInt("TutFlower"), 0);
    // Plucks the petals left after the first tap. The mark is checked straight after the last of
    // them, without waiting for the win screen.
    if (win) PluckEveryPetal(player);
  }
  EXPECT_EQ(Store::GetInt("TutFlower"), 1);
  player.Level(LVL_FLOWER, TypeLevelPlay::CHALLENGE);
  EXPECT_FALSE(Player::IsShowing("objTut"));
}

TEST(Flower, FreePlayMovesOnFromTheLastFreeFlowerToTheFirst) {
  Player player;
  Store::SetInt("index_flower", kFreeFlowers - 1);
  player.Level(LVL_FLOWER, TypeLevelPlay::NORMAL);
  EXPECT_EQ(PetalShown(), "flower/cornflower_petal");
  EXPECT_EQ(GameManager::Instance()->numChooseVertical, kFreeFlowers - 1);
  PluckAndMoveOn(player);
  EXPECT_EQ(Store::GetInt("index_flower"), 0);

  // An index past the end of the free list opens the first flower.
  Store::SetInt("index_flower", 17);
  player.Level(LVL_FLOWER, TypeLevelPlay::NORMAL);
  EXPECT_EQ(PetalShown(), "flower/daisy_petal");
}

TEST(Flower, APickAfterTheLastPetalLeavesTheBareFlowerToItsWin) {
  Player player;
  player.Level(LVL_FLOWER, TypeLevelPlay::NORMAL);
  PluckEveryPetal(player);
  // The pick arrives between the last petal and the win screen. If it took effect, a fresh flower
  // would replace the bare one and PetalsLeft() would not be 0.
  player.Choose(1, true);
  EXPECT_EQ(PetalShown(), "flower/daisy_petal");
  EXPECT_EQ(Player::The<FlowerPart>().PetalsLeft(), 0);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("index_flower"), 1);
}

TEST(Flower, ALockedFlowerIsUnlockedByAVideoAndBecomesTheOneToComeBackTo) {
  Player player;
  player.Level(LVL_FLOWER, TypeLevelPlay::NORMAL);
  player.Choose(5, true);
  EXPECT_EQ(Player::The<FlowerPart>().flowerFalls.front()->Owner().Get<SpriteView>()->color,
            Color::Hex(0xff6b7d));
  EXPECT_EQ(Store::GetInt("video_item_flower5"), 1);
  // index_flower is a place in the list of free flowers, not a flower number: the list is now 0,
  // 1, 2, 3, 5, so flower 5 sits at place 4.
  EXPECT_EQ(Store::GetInt("index_flower"),
            kFreeFlowers);  // the sixth flower is free now, and the fifth free one
  PluckEveryPetal(player);
  player.AwaitWin();
  // Five flowers are free by now, so the place after 4 is (4 + 1) % 5 = 0.
  EXPECT_EQ(Store::GetInt("index_flower"), 0);
}

}  // namespace
}  // namespace Pelquin::Flower
