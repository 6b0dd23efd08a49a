#include "minigames/framework/striking_tiger/striking_tiger.h"

#include <set>

#include "tests/support/bot.h"

namespace Pelquin::StrikingTiger {
namespace {

constexpr Vec2 kLeftHalf{400, 700}, kRightHalf{700, 700};

LevelController& Level() { return LevelController::Instance(); }
Object& Animal() { return Level().playerController->Owner(); }
int Score() { return Level().kit->missionCount->numNow; }

// Thinks some hops ahead, as a player who has learned the animal's arc does.
class Climber {
 public:
  struct Hop {
    float side;
    float seconds;  // until the next tap
  };

  // `margin` is how wide a berth it gives the obstacles.
  explicit Climber(float margin) {
    const PlayerController& animal = Level().playerController;
    push_ = Vec2(animal.forceX, animal.forceY) * Time::kStep;
    gravity_ = 9.81f * animal.rigiBody->GravityScale();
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

  std::optional<Hop> Plan() { return Plan(start_); }

 private:
  // All that is within `reach` of a box.
  struct Danger {
    Rect core;
    float reach;

    float DistanceTo(Vec2 point) const { return glm::distance(point, glm::clamp(point, core.min, core.max)); }
  };

  // The first hop of a safe way to the next row's height and beyond.
  std::optional<Hop> Plan(Vec2 from) {
    if (from.y > start_.y + 5.5f) return Hop{};
    if (!tried_.emplace(std::lround(from.x * 8), std::lround(from.y * 8)).second) return std::nullopt;
    const float inwards = from.x > 0 ? -1 : 1;
    for (const float seconds : {0.4f, 0.3f, 0.5f, 0.6f, 0.7f, 0.8f}) {
      for (const float side : {inwards, -inwards}) {
        const std::optional<Vec2> landing = Fly(from, {side, seconds});
        if (landing && Plan(*landing)) return Hop{side, seconds};
      }
    }
    return std::nullopt;
  }

  std::optional<Vec2> Fly(Vec2 position, Hop hop) const {
    Vec2 velocity(push_.x * hop.side, push_.y);
    for (int step = 0; step < std::lround(hop.seconds / Time::kStep); ++step) {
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

  Vec2 start_ = Animal().WorldPosition();
  float edge_ = Camera::Main()->View().max.x;
  Vec2 push_;
  float gravity_;
  std::vector<Danger> dangers_;
  std::set<std::pair<long, long>> tried_;
};

void Climb(Player& player, int gaps) {
  for (int taps = 0; taps < 40 * gaps && !Level().kit->isDoneGame && Score() < gaps; ++taps) {
    std::optional<Climber::Hop> hop;
    for (const float margin : {0.28f, 0.18f, 0.1f, 0.0f}) {
      if (!hop) hop = Climber(margin).Plan();
    }
    ASSERT_TRUE(hop) << "there is no way up";
    player.Tap(hop->side < 0 ? kLeftHalf : kRightHalf);
    player.Wait(hop->seconds - 2 * Player::kFrameSeconds);
    if (Score() == 2) player.Snap("play");
  }
}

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
