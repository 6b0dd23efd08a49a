#include "minigames/casual/catch_candy/catch_candy.h"

#include <set>

#include "tests/support/bot.h"

namespace Pelquin::CatchCandy {
namespace {

constexpr float kStep = 0.05f;        // seconds between two looks at the screen
constexpr float kFingerSpeed = 1500;  // Screen pixels a second: a brisk slide, not a flick
constexpr float kBoxReach = 2.7f;     // world units from the box's middle to a candy that it would catch
constexpr float kCatchHigh = 0.58f;   // the catching volume above the box's pivot

CatchCandyManager& Game() { return Player::The<CatchCandyManager>(); }
Object& Box() { return Game().moveBoxCatch->Owner(); }

struct Seen {
  Vec2 at;
  Vec2 velocity;
  bool isCorrect;
};

std::vector<Seen> Candies() {
  std::vector<Seen> seen;
  for (const Ref<Object>& child : Game().Owner().Children()) {
    if (const CandyDown* candy = child->Get<CandyDown>())
      seen.push_back({child->WorldPosition(), child->Get<Body>()->Velocity(), candy->isCorrect});
  }
  return seen;
}

int CandiesInScene() { return Count(Candies()); }

// Seconds until a candy reaches the box's mouth; negative once it has gone past.
float SecondsToBox(const Seen& candy) {
  const float above = candy.at.y - (Box().WorldPosition().y + kCatchHigh);
  return above / std::max(-candy.velocity.y, 1.0f);
}

bool IsAboutToLand(const Seen& candy) {
  const float seconds = SecondsToBox(candy);
  return seconds > -0.3f && seconds < 0.55f;
}

// Where the box goes on its way to `wanted`: as near to it as it can get without passing under a candy about
// to land that it must `avoid`, or, if one is about to land in it already, the nearest place out of its way.
float SafePlace(float wanted, const std::function<bool(const Seen&)>& avoid) {
  constexpr float kPace = 0.1f;
  const std::vector<Seen> candies = Candies();
  const auto safe = [&](float x) {
    for (const Seen& candy : candies) {
      if (avoid(candy) && IsAboutToLand(candy) && std::abs(candy.at.x - x) < kBoxReach) return false;
    }
    return true;
  };
  const float now = Box().WorldPosition().x;
  if (!safe(now)) {
    for (float away = kPace; away < 10; away += kPace) {
      for (const float x : {std::max(now - away, -5.0f), std::min(now + away, 5.0f)}) {
        if (safe(x)) return x;
      }
    }
    return now;
  }
  float low = now;
  while (low - kPace >= -5 && safe(low - kPace)) low -= kPace;
  float high = now;
  while (high + kPace <= 5 && safe(high + kPace)) high += kPace;
  return std::clamp(wanted, low, high);
}

// Holds the box and slides it, a look at a time, until the level is decided or `seconds` have passed.
void Steer(Player& player, const std::function<float()>& place, float seconds) {
  player.Await(
      "the candies", [] { return !Game().isGameDone; }, 3);
  const Camera& camera = *Camera::Main();
  Vec2 finger = camera.WorldToScreen(Box().WorldPosition());
  player.Down(finger);
  for (float t = 0; t < seconds && !Game().isGameDone; t += kStep) {
    const Vec3 box = Box().WorldPosition();
    const float toward = camera.WorldToScreen({place(), box.y, 0}).x - camera.WorldToScreen(box).x;
    finger.x += std::clamp(toward, -kFingerSpeed * kStep, kFingerSpeed * kStep);
    player.Glide(finger, kStep);
  }
  player.Up();
}

const Seen* Lowest(const std::vector<Seen>& candies, bool isCorrect) {
  const Seen* lowest = nullptr;
  for (const Seen& candy : candies) {
    if (candy.isCorrect == isCorrect && SecondsToBox(candy) > 0 && (!lowest || candy.at.y < lowest->at.y))
      lowest = &candy;
  }
  return lowest;
}

void CatchTheRightOnes(Player& player) {
  int snapped = 0;
  Steer(
      player,
      [&] {
        if (snapped++ == 80) player.Snap("catching");
        const std::vector<Seen> candies = Candies();
        const Seen* next = Lowest(candies, true);
        return SafePlace(next ? next->at.x : Box().WorldPosition().x,
                         [](const Seen& c) { return !c.isCorrect; });
      },
      40);
  ASSERT_TRUE(Game().kit->isDoneGame);
  EXPECT_EQ(Game().numCorrectNow, 0);
}

void CatchAWrongOne(Player& player) {
  Steer(
      player,
      [] {
        const std::vector<Seen> candies = Candies();
        const Seen* next = Lowest(candies, false);
        return next ? next->at.x : 0.0f;
      },
      30);
  ASSERT_TRUE(Game().kit->isDoneGame);
  EXPECT_GT(Game().numCorrectNow, 0);
}

void DodgeThemAll(Player& player) {
  Steer(
      player, [] { return SafePlace(Box().WorldPosition().x, [](const Seen&) { return true; }); }, 40);
  ASSERT_TRUE(Game().kit->isDoneGame);
  EXPECT_EQ(Game().numCorrectNow, Game().numMustCorrect);
}

const bool kHasBot = RegisterBot({.levels = {LVL_CATCH_CANDY},
                                  .winChallenge = CatchTheRightOnes,
                                  .loseChallenge = CatchAWrongOne,
                                  .winNormal = CatchTheRightOnes,
                                  .loseNormal = DodgeThemAll});

// No candy falls during the opening; later, caught and missed candies alike leave the scene, and at the
// time-out the countdown opens the one lose screen.
TEST(CatchCandy, CandiesComeAfterTheOpeningAndGoOnceCaughtOrMissed) {
  Player player;
  player.Level(LVL_CATCH_CANDY, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(CandiesInScene(), 0);
  EXPECT_TRUE(Game().kit->missionTime->IsRunning());  // from the start
  const std::string caption = Game().txtNumCorrect->text;
  EXPECT_THAT(caption, testing::AnyOf("X 5", "X 6", "X 7"));
  EXPECT_EQ(Game().imgCandy->sprite.Address(), Game().spriteCandys.at(Game().numChoose).Address());

  DodgeThemAll(player);
  EXPECT_LE(CandiesInScene(), 4);  // those still in the air
  EXPECT_EQ(Game().txtNumCorrect->text, caption);
  player.AwaitLose(3);
  player.Wait(4);
  EXPECT_EQ(CandiesInScene(), 0);
}

// A run of candies of other kinds is cut short by one of the kind shown.
TEST(CatchCandy, NoMoreThanThreeWrongCandiesComeInARow) {
  Player player;
  player.Level(LVL_CATCH_CANDY, TypeLevelPlay::NORMAL);
  player.Await(
      "the candies", [] { return !Game().isGameDone; }, 3);
  for (const Ref<Object>& child : Box().Children()) {
    if (Collider* volume = child->Get<Collider>()) volume->SetEnabled(false);  // lets every candy by
  }
  std::vector<bool> order;
  std::set<const Object*> before;
  for (int look = 0; look < 20 * 60; ++look) {
    std::set<const Object*> now;
    for (const Ref<Object>& child : Game().Owner().Children()) {
      const CandyDown* candy = child->Get<CandyDown>();
      if (!candy) continue;
      now.insert(&*child);
      if (!before.contains(&*child)) order.push_back(candy->isCorrect);  // spawned in the last frame
    }
    before = std::move(now);
    player.Frames(1);
  }
  ASSERT_GT(Count(order), 20);
  int wrongInARow = 0;
  int mostInARow = 0;
  for (const bool isCorrect : order) {
    wrongInARow = isCorrect ? 0 : wrongInARow + 1;
    mostInARow = std::max(mostInARow, wrongInARow);
  }
  EXPECT_LE(mostInARow, 3);
  EXPECT_GE(mostInARow, 1);
}

// A wrong catch decides the level: the box turns red and stands still, the countdown stops, and a right catch
// after it cannot win.
TEST(CatchCandy, AWrongCatchLosesAtOnce) {
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    Player player;
    player.Level(LVL_CATCH_CANDY, mode);
    CatchAWrongOne(player);
    EXPECT_FALSE(Game().kit->missionTime->IsRunning());
    EXPECT_EQ(Game().spriteBoxCatch->color, Color(1, 0, 0, 1));
    const float stoppedAt = Game().kit->missionTime->numTimeNow;
    EXPECT_GT(stoppedAt, 1);
    const float boxAt = Box().WorldPosition().x;
    player.Drag(Player::MiddleOf(Box()), Player::MiddleOf(Box()) + Vec2(300, 0));
    EXPECT_EQ(Box().WorldPosition().x, boxAt);
    player.AwaitLose(2);
    Game().numCorrectNow = 1;
    Game().CatchCorrect();
    player.Wait(2);
    EXPECT_EQ(Game().kit->missionTime->numTimeNow, stoppedAt);
    EXPECT_FALSE(Player::IsShowing("UIGameWin"));
  }
}

// The game has one layout, so a step that the challenge's script names plays as any other.
TEST(CatchCandy, AScriptedStepCanBeWon) {
  Player player;
  Store::SetInt("LevelDisplay", 34);
  player.Level(LVL_CATCH_CANDY, TypeLevelPlay::CHALLENGE);
  ASSERT_TRUE(LevelKit::IsScripted());
  CatchTheRightOnes(player);
  player.AwaitWin();
}

}  // namespace
}  // namespace Pelquin::CatchCandy
