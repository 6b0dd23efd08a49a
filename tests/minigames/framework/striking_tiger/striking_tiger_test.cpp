#include "minigames/framework/striking_tiger/striking_tiger.h"

#include <map>

#include "tests/support/bot.h"

namespace Pelquin::StrikingTiger {
namespace {

constexpr Vec2 kLeftHalf{400, 700}, kRightHalf{700, 700};

LevelController& Level() { return LevelController::Instance(); }
Object& Animal() { return Level().playerController->Owner(); }
int Score() { return Level().kit->missionCount->numNow; }

// Thinks some hops ahead, as a player who has learned the animal's arc does, and plans its next tap
// from what it sees now.
class Climber {
 public:
  struct Hop {
    float side;
    float seconds;  // from now until the tap
  };

  // `margin` is how wide a berth it gives the obstacles; `slack` is how early or late its taps may come.
  Climber(float margin, float slack) : slack_(slack) {
    const PlayerController& animal = Level().playerController;
    push_ = Vec2(animal.forceX, animal.forceY) * Time::kStep;
    gravity_ = 9.81f * animal.rigiBody->GravityScale();
    if (animal.rigiBody->GetType() == Body::Type::Dynamic) velocity_ = animal.rigiBody->Velocity();
    const float berth = Animal().Get<CircleCollider>()->Radius() + margin;
    for (const Collider* collider : Level().Owner().AllBelow<Collider>()) {
      const Rect bounds = collider->WorldBounds();
      const bool isNear = std::abs(bounds.Centre().y - start_.y) < 8;
      if (isNear && collider->Owner().tag == kObstacleTag) {
        const auto* pest = dynamic_cast<const CircleCollider*>(collider);
        const float round = pest ? pest->Radius() : 0;
        dangers_.push_back({bounds.Grown(-round), berth + round});
      }
    }
  }

  // The next tap of a safe way up past the next row, that stays safe however its slack falls.
  std::optional<Hop> Plan() {
    const bool isFlying = velocity_ != Vec2(0);
    for (const float seconds : kRhythm) {
      const Vec2 middle = Fly(start_, velocity_, seconds).value_or(start_);
      const float inwards = middle.x > 0 ? -1 : 1;
      for (const float side : {inwards, -inwards}) {
        const auto isSafe = [&](float off) {
          const std::optional<Vec2> at = isFlying ? Fly(start_, velocity_, seconds + off) : start_;
          return at && Leads(*at, side);
        };
        if (isSafe(0) && isSafe(-slack_) && isSafe(slack_)) return Hop{side, seconds};
      }
    }
    return std::nullopt;
  }

 private:
  static constexpr std::array kRhythm{0.4f, 0.3f, 0.5f, 0.6f, 0.7f, 0.8f};  // seconds between taps

  // All that is within `reach` of a box.
  struct Danger {
    Rect core;
    float reach;

    float DistanceTo(Vec2 point) const { return glm::distance(point, glm::clamp(point, core.min, core.max)); }
  };

  Vec2 Push(float side) const { return {push_.x * side, push_.y}; }

  // Whether a tap at `from` to that side leads on to the next row's height and beyond.
  bool Leads(Vec2 from, float side) {
    for (const float seconds : kRhythm) {
      const std::optional<Vec2> landing = Fly(from, Push(side), seconds);
      if (landing && Leads(*landing)) return true;
    }
    return false;
  }

  bool Leads(Vec2 from) {
    if (from.y > start_.y + 5.5f) return true;
    const std::pair<long, long> cell{std::lround(from.x * 8), std::lround(from.y * 8)};
    if (const auto known = ways_.find(cell); known != ways_.end()) return known->second;
    ways_[cell] = false;
    const float inwards = from.x > 0 ? -1 : 1;
    return ways_[cell] = Leads(from, inwards) || Leads(from, -inwards);
  }

  std::optional<Vec2> Fly(Vec2 position, Vec2 velocity, float seconds) const {
    for (int step = 0; step < std::lround(seconds / Time::kStep); ++step) {
      velocity.y -= gravity_ * Time::kStep;
      const Vec2 before = std::exchange(position, position + velocity * Time::kStep);
      if (std::abs(position.x) > edge_ || position.y < start_.y - 1) return std::nullopt;
      for (const Danger& danger : dangers_) {
        // A tap that came a little late can leave it too near; from there, moving away is safe.
        const float distance = danger.DistanceTo(position);
        if (distance < danger.reach && distance < danger.DistanceTo(before)) return std::nullopt;
      }
    }
    return position;
  }

  float slack_;
  Vec2 start_ = Animal().WorldPosition();
  Vec2 velocity_{0};
  float edge_ = Camera::Main()->View().max.x;
  Vec2 push_;
  float gravity_;
  std::vector<Danger> dangers_;
  std::map<std::pair<long, long>, bool> ways_;
};

// Plays as a person does: it looks right after each tap and decides the next, which comes a quarter of a
// second later or more, and then its finger is early or late by 40 to 80 ms. A steady one is on time.
class Person {
 public:
  static constexpr float kSlack = 0.08f;

  explicit Person(uint64_t seed, bool isSteady = false) : luck_(seed), isSteady_(isSteady) {}

  void Climb(Player& player, int gaps) {
    for (int taps = 0; taps < 40 * gaps && !Level().kit->isDoneGame && Score() < gaps; ++taps) {
      std::optional<Climber::Hop> hop;
      for (const float margin : {0.28f, 0.18f, 0.1f, 0.0f}) {
        for (const float slack : {kSlack, 0.0f}) {
          if (!hop) hop = Climber(margin, slack).Plan();
        }
      }
      // Even with no way up in sight, a person keeps tapping.
      if (!hop) hop = Climber::Hop{Animal().WorldPosition().x < 0 ? 1.0f : -1.0f, 0.4f};
      const float error = isSteady_ ? 0 : luck_.Range(0.04f, kSlack) * (luck_.Chance(0.5f) ? 1 : -1);
      player.Wait(hop->seconds + error - Player::kFrameSeconds);
      player.Tap(hop->side < 0 ? kLeftHalf : kRightHalf);
      // The push comes with the next physics step, which may be a frame away.
      if (Level().playerController->rigiBody->Velocity() == Vec2(0)) player.Frames(1);
      if (Score() == 2) player.Snap("play");
    }
  }

 private:
  Rng luck_;
  bool isSteady_;
};

void Climb(Player& player, int gaps) { Person(1, true).Climb(player, gaps); }

void ClimbToTheTarget(Player& player) { Climb(player, Level().kit->missionCount->numMission); }

void HopIntoTheWall(Player& player) {
  for (int taps = 0; taps < 100 && !Level().kit->isDoneGame; ++taps) player.TapLikeAPerson(kLeftHalf);
}

void ClimbAndFallIn(Player& player) {
  Climb(player, 12);
  EXPECT_EQ(Count(Level().listObtacles), 10);
  player.AwaitLose();
  EXPECT_EQ(Store::GetInt("Highscore_Striking"), Score());
  EXPECT_GE(Score(), 12);
  EXPECT_EQ(Level().txtTextScore->text, "Highscore:");
}

const bool kHasBot = RegisterBot({.levels = {LVL_STRIKING_TIGER},
                                  .winChallenge = ClimbToTheTarget,
                                  .loseChallenge = HopIntoTheWall,
                                  .playNormal = ClimbAndFallIn,
                                  .loseNormal = HopIntoTheWall});

TEST(StrikingTiger, OnlyTheFirstChallengeAsksForSixAndEveryAnimalWins) {
  Player player;
  for (int animal = 0; animal < 4; ++animal) {
    player.ChallengeVariant(LVL_STRIKING_TIGER, "currentLevelStriking", animal);
    EXPECT_EQ(Player::TextOf("txtMission") == "/ 6", animal == 0);
    ClimbToTheTarget(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("currentLevelStriking"), (animal + 1) % 4 + 1);
  }
}

// The ninth step of the challenge, a new player's first climb, played through on many days.
TEST(StrikingTiger, APersonWinsTheFirstClimbNearlyEveryTime) {
  constexpr int kTries = 24;
  Player player;
  int wins = 0;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    Store::SetInt("LevelDisplay", 9);
    Store::SetInt("WINHAMSTER", 0);
    Random::Seed(1000 + attempt);
    player.Level(LVL_STRIKING_TIGER, TypeLevelPlay::CHALLENGE);
    ASSERT_EQ(Level().kit->missionCount->numMission, 6);
    Person(attempt).Climb(player, 6);
    wins += player.WaitUntil([] { return Player::IsShowing("UIGameWin"); }, 3);
  }
  std::cout << "a person won " << wins << " climbs of " << kTries << "\n";
  EXPECT_GE(wins, kTries - 2);
}

TEST(StrikingTiger, TheMiddlePushesRightAndTheEdgeStopsTheAnimal) {
  Player player([] { Store::SetInt("Highscore_Striking", 10); });
  player.Level(LVL_STRIKING_TIGER, TypeLevelPlay::NORMAL);
  EXPECT_EQ(Player::TextOf("txtHighScores"), "HIGHSCORE: 10");
  for (int hop = 0; hop < 5; ++hop) {
    player.Tap(Vec2(Screen::kWidth / 2, 700));
    player.Wait(0.7f);
  }
  EXPECT_NEAR(ScreenPosition(Animal()).x, Screen::kWidth, 12);
  EXPECT_FALSE(Player::IsShowing("uILeftMove"));

  // Nothing is under it there but the water.
  player.AwaitLose();
  EXPECT_EQ(Store::GetInt("Highscore_Striking"), 10);
  EXPECT_EQ(Player::TextOf("txtHighScoresLose"), "0");
}

}  // namespace
}  // namespace Pelquin::StrikingTiger
