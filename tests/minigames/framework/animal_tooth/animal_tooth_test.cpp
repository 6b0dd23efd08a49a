/*
 * Pulls teeth by their looks and checks how the mouth, the hint and the stored animal respond.
 * Teeth sorts those still in place by sprite, and the bot routines tap from its result: the
 * healthy ones win the challenge and a bad one loses it. In free play no tooth looks bad, so the
 * routine pulls until the mouth shuts.
 */
#include "minigames/framework/animal_tooth/animal_tooth.h"

#include "tests/support/bot.h"

namespace Pelquin::Tooth {
namespace {

// The teeth still in the mouth that look healthy, or that do not.
std::vector<Ref<Object>> Teeth(bool healthy) {
  const ToothAll& mouth = Player::The<ToothAll>();
  std::vector<Ref<Object>> teeth;
  // The two lists run in parallel by index. An entry whose collider is gone counts as pulled and
  // is skipped.
  for (int i = 0; i < Count(mouth.box2D); ++i) {
    const bool looksHealthy = mouth.spriteTooths[i]->sprite.Address() == "tooth/tooth";
    if (mouth.box2D[i] && looksHealthy == healthy) teeth.emplace_back(mouth.box2D[i]->Owner());
  }
  return teeth;
}

std::string AnimalShown() { return Player::The<AnimalChange>().Owner().Get<SpriteView>()->sprite.Address(); }

void PullTheHealthyTeeth(Player& player) {
  // Teeth returns its own list, so pulling a tooth does not disturb the loop.
  for (const Object& tooth : Teeth(true)) player.TapLikeAPerson(tooth);
}

// Needs at least one bad tooth in the mouth; at(0) throws if there is none.
void PullTheBadTooth(Player& player) { player.TapLikeAPerson(Teeth(false).at(0)); }

void PullUntilBitten(Player& player) {
  EXPECT_TRUE(Teeth(false).empty());
  player.ClickWhenReady("btnMove");
  player.Wait(0.3f);
  // The biting tooth cannot be told by its sprite, so the teeth are tried in turn, and the rest
  // are skipped once the mouth has closed.
  for (const Object& tooth : Teeth(true)) {
    if (!Player::IsShowing("objAnimalClose")) player.TapLikeAPerson(tooth);
  }
  ASSERT_TRUE(Player::IsShowing("objAnimalClose"));
  player.Await("a fresh mouth", [] { return Player::IsShowing("objAnimalOpen"); });
  EXPECT_EQ(Count(Teeth(true)), 10);
}

const bool kHasBot = RegisterBot({.levels = {LVL_TOOTH},
                                  .winChallenge = PullTheHealthyTeeth,
                                  .loseChallenge = PullTheBadTooth,
                                  .playNormal = PullUntilBitten});

TEST(AnimalTooth, EveryAnimalCanBeWonAndTheCounterWraps) {
  Player player;
  for (int animal = 0; animal < 4; ++animal) {
    player.ChallengeVariant(LVL_TOOTH, "currentLevelTooth", animal);
    player.Snap(std::to_string(animal));
    PullTheHealthyTeeth(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("currentLevelTooth"), (animal + 1) % 4 + 1);
  }
  player.ChallengeVariant(LVL_TOOTH, "currentLevelTooth", 99);
  EXPECT_EQ(AnimalShown(), "tooth/croc_head");
}

TEST(AnimalTooth, TimeRunsOutAndLaterTapsDoNothing) {
  Player player;
  player.Level(LVL_TOOTH, TypeLevelPlay::CHALLENGE);
  // Waits for the decision and not for the lose screen, so that the tap lands between the two. If
  // it still pulled a tooth, eight would be left.
  player.AwaitDecided("the time-out", 16);
  player.Tap(*Teeth(true).at(0));
  EXPECT_EQ(Count(Teeth(true)), 9);
  player.AwaitLose();
}

TEST(AnimalTooth, TheHintStaysUntilAHealthyToothIsPulled) {
  Player player;
  // The bad tooth comes first: it hides the hint but stores 0, so the hint shows again on the
  // second pass. The healthy tooth then stores 1.
  for (const bool healthy : {false, true}) {
    player.Level(LVL_TOOTH, TypeLevelPlay::CHALLENGE);
    EXPECT_TRUE(Player::IsShowing("objTut"));
    player.Tap(*Teeth(healthy).at(0));
    EXPECT_FALSE(Player::IsShowing("objTut"));
    EXPECT_EQ(Store::GetInt("TutTooth"), healthy);
  }
}

TEST(AnimalTooth, ALockedAnimalIsUnlockedByAVideo) {
  Player player;
  player.Level(LVL_TOOTH, TypeLevelPlay::NORMAL);
  // Choices count from 0, and the same number ends the key that records the unlocking.
  player.Choose(3);
  EXPECT_EQ(AnimalShown(), "tooth/lion_head");
  EXPECT_EQ(Store::GetInt("video_item_tooth3"), 1);
}

}  // namespace
}  // namespace Pelquin::Tooth
