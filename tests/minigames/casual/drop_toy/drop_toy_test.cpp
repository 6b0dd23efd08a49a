#include "minigames/casual/drop_toy/drop_toy.h"

#include <set>

#include "engine/content/baked.h"
#include "tests/support/bot.h"

namespace Pelquin::DropToy {
namespace {

constexpr float kToyRadius = 72;                                           // pixels, as drop_toy.json has it
constexpr float kAim = (kChuteInside / 2 - kToyRadius) * 14 / 960 * 0.8f;  // world units, with a margin

DropToyContrller& Game() { return Player::The<DropToyContrller>(); }

void Gather(const Object& parent, std::vector<Toy*>& toys) {
  for (const Ref<Object>& child : parent.Children()) {
    if (Toy* toy = child->Get<Toy>()) toys.push_back(toy);
    Gather(*child, toys);
  }
}

// Those falling, landed, or riding in the chute.
std::vector<Toy*> Toys() {
  std::vector<Toy*> toys;
  Gather(Game().Owner(), toys);
  return toys;
}

bool AToyIsFalling() {
  return std::ranges::any_of(Toys(), [](const Toy* toy) { return !toy->isHit; });
}

float ClawX() { return Game().sprSpawnToy->Owner().WorldPosition().x; }
float GoalX() { return Game().objGround->WorldPosition().x; }

// Anywhere over the cabinet: the tap's place does not matter, only that it is off the UI.
Vec2 OverTheCabinet() { return ScreenPosition(Game().Owner()) + Vec2(0, 200); }

// Drops a toy whenever the claw is over the chute and the last toy has landed, until the level is decided.
void DropIntoTheChute(Player& player) {
  float lastGoalX = GoalX();
  int looks = 0;
  player.Await(
      "the end of the level",
      [&] {
        if (looks++ == 200) player.Snap("dropping");
        const bool still = GoalX() == lastGoalX;
        lastGoalX = GoalX();
        if (Player::IsDecided() || !still || !Game().IsToyReady() || AToyIsFalling())
          return Player::IsDecided();
        if (std::abs(ClawX() - GoalX()) < kAim) player.TapLikeAPerson(OverTheCabinet());
        return Player::IsDecided();
      },
      40);
  EXPECT_EQ(Game().missionCount->numNow, Game().missionCount->numMission);
}

// Drops only where the chute is not, until the countdown runs out.
void DropBesideTheChute(Player& player) {
  player.Await(
      "the time-out",
      [&] {
        if (!Player::IsDecided() && Game().IsToyReady() && std::abs(ClawX() - GoalX()) > 4)
          player.TapLikeAPerson(OverTheCabinet());
        return Player::IsDecided();
      },
      40);
  EXPECT_EQ(Game().missionCount->numNow, 0);
}

const bool kHasBot = RegisterBot({.levels = {LVL_DROP_TOY},
                                  .winChallenge = DropIntoTheChute,
                                  .loseChallenge = DropBesideTheChute,
                                  .winNormal = DropIntoTheChute,
                                  .loseNormal = DropBesideTheChute});

void AwaitAim(Player& player, const std::function<bool()>& aimed) {
  player.Await(
      "the claw in place", [&] { return Game().IsToyReady() && !AToyIsFalling() && aimed(); }, 10);
}

// A missed toy sounds its bump once and fades from the floor instead of piling up; one in the chute counts
// once, however it bounces there, and moves the chute.
TEST(DropToy, AMissedToyGoesAndAToyInTheChuteCountsOnce) {
  Player player;
  player.Level(LVL_DROP_TOY, TypeLevelPlay::CHALLENGE);
  AwaitAim(player, [] { return std::abs(ClawX() - GoalX()) > 4; });
  player.Tap(OverTheCabinet());
  ASSERT_EQ(Count(Toys()), 1);
  EXPECT_FALSE(Game().IsToyReady());
  player.Await(
      "the landing", [] { return Toys().empty() || Toys().front()->isHit; }, 3);
  EXPECT_EQ(Count(Toys()), 1);
  player.Wait(Toy::kMissWait + Toy::kMissFade + 0.2f);
  EXPECT_TRUE(Toys().empty());
  EXPECT_EQ(Game().missionCount->numNow, 0);

  const float goalBefore = GoalX();
  AwaitAim(player, [] { return std::abs(ClawX() - GoalX()) < kAim; });
  player.Tap(OverTheCabinet());
  player.Await(
      "the goal", [] { return Game().missionCount->numNow == 1; }, 3);
  player.Wait(Toy::kGoalWait + Toy::kGoalFade + 0.2f);
  EXPECT_EQ(Game().missionCount->numNow, 1);
  EXPECT_TRUE(Toys().empty());
  EXPECT_NE(GoalX(), goalBefore);
}

// The claw stays open for half a second with nothing in it, and a tap on a button drops nothing.
TEST(DropToy, TapsWhileTheClawIsOpenOrOnAButtonDropNothing) {
  Player player;
  player.Level(LVL_DROP_TOY, TypeLevelPlay::NORMAL);
  player.Tap(OverTheCabinet());
  EXPECT_EQ(Game().currentGameState, GameState::IN_GAME);
  player.Wait(0.2f);
  player.Tap(OverTheCabinet());
  EXPECT_EQ(Count(Toys()), 1);
  player.Await(
      "the next toy", [] { return Game().IsToyReady(); }, 1);
  // A press that begins on a button and slides off it.
  player.Down(Player::MiddleOf(Player::Get("btnHome")));
  player.Move(OverTheCabinet());
  player.Up();
  EXPECT_EQ(Count(Toys()), 1);
  EXPECT_TRUE(Game().IsToyReady());
}

// Until the first win the target is 2; after it, 2 to 5. A stored mark that is not a win counts as none.
TEST(DropToy, TheFirstTargetIsSmall) {
  for (const int stored : {0, 7, -3}) {
    Player player([stored] { Store::SetInt("WinDropToy", stored); });
    player.Level(LVL_DROP_TOY, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(Game().missionCount->numMission, 2) << stored;
    EXPECT_EQ(Player::TextOf("missionCount/goal/txtMission"), "/ 2");
  }
  std::set<int> targets;
  Player player([] { Store::SetInt("WinDropToy", 1); });
  for (int play = 0; play < 12; ++play) {
    player.Level(LVL_DROP_TOY, TypeLevelPlay::NORMAL);
    targets.insert(Game().missionCount->numMission);
  }
  EXPECT_GE(*targets.begin(), 2);
  EXPECT_LE(*targets.rbegin(), 5);
  EXPECT_GT(Count(targets), 1);
}

// A win stops the countdown for good and is never followed by a lose screen; a toy that lands after the
// time-out counts nothing and leaves the chute where it is.
TEST(DropToy, OneEndingPerLevel) {
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    Player player;
    player.Level(LVL_DROP_TOY, mode);
    DropIntoTheChute(player);
    EXPECT_EQ(Store::GetInt("WinDropToy"), 1);
    player.AwaitWin();
    player.Wait(30);
    EXPECT_FALSE(Player::IsShowing("UIGameLose") || Player::IsShowing("UILoseNormal"));
  }
  Player player;
  player.Level(LVL_DROP_TOY, TypeLevelPlay::CHALLENGE);
  AwaitAim(player, [] { return std::abs(ClawX() - GoalX()) < kAim; });
  player.Tap(OverTheCabinet());
  Game().missionTime->numTimeNow = 0.3f;  // runs out while the toy falls
  player.AwaitDecided("the time-out", 2);
  ASSERT_TRUE(AToyIsFalling());
  const float goalAt = GoalX();
  player.Wait(2);
  EXPECT_EQ(Game().missionCount->numNow, 0);
  EXPECT_EQ(GoalX(), goalAt);
  EXPECT_TRUE(Player::IsShowing("UIGameLose"));
  EXPECT_EQ(Store::GetInt("WinDropToy"), 0);
}

// A file whose game could not be played, or whose first target is nothing, is refused by name.
TEST(DropToy, AnUnplayableFileIsAnErrorThatNamesIt) {
  const DropTuning shipped = LoadData<DropTuning>("drop_toy");
  EXPECT_NO_THROW(Check(shipped));
  using Change = std::function<void(DropTuning&)>;
  const std::vector<std::pair<std::string, Change>> cases = {
      {"no toys", [](DropTuning& t) { t.toys.clear(); }},
      {"a target of nothing",
       [](DropTuning& t) {
         t.kit.goal = {0, 4};
       }},
      {"a first target out of reach",
       [](DropTuning& t) {
         t.kit.goal = {3, 6};
       }},
      {"an empty range",
       [](DropTuning& t) {
         t.kit.goal = {2, 2};
       }},
      {"no countdown", [](DropTuning& t) { t.kit.seconds = 0; }},
      {"toys too big", [](DropTuning& t) { t.toyRadius = 120; }},
      {"a claw that stands still", [](DropTuning& t) { t.clawSeconds = 0; }},
  };
  for (const auto& [name, change] : cases) {
    DropTuning tuning = shipped;
    change(tuning);
    EXPECT_THAT([&] { Check(tuning); },
                testing::ThrowsMessage<Baked::Error>(testing::HasSubstr("drop_toy.json")))
        << name;
  }
}

// The game has one layout, so a step that the script names plays as any other.
TEST(DropToy, AScriptedStepCanBeWon) {
  Player player;
  Store::SetInt("LevelDisplay", 34);
  player.Level(LVL_DROP_TOY, TypeLevelPlay::CHALLENGE);
  ASSERT_TRUE(LevelKit::IsScripted());
  DropIntoTheChute(player);
  player.AwaitWin();
}

}  // namespace
}  // namespace Pelquin::DropToy
