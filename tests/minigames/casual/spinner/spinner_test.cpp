/*
 * Plays the spinner level with simulated finger strokes and checks its speed, sound, trail, hint
 * and stored progress. Whirl draws an arc and leaves the finger down, Flick adds the release, and
 * the win, lose and free-play routines are built on flicks. Those routines are registered as the
 * level's bot, and the tests reuse the winning one. The helpers look the controller up afresh at
 * each call, so they follow the level now loaded. Stored values outlive a level within one test,
 * which the hint test depends on.
 */
#include "minigames/casual/spinner/spinner.h"

#include "engine/input/screen.h"
#include "tests/support/bot.h"

namespace Pelquin::Spinner {
namespace {

constexpr float kReach = 300;  // from the middle, in Screen pixels

SpinnerController& Game() { return Player::The<SpinnerController>(); }
std::string ModelShown() { return Game().spinePart->pointRotate->Get<SpriteView>()->sprite.Address(); }
int Turns() { return Game().kit->missionCount->numNow; }

struct Stroke {
  float degrees = 90;  // round the spinner
  float seconds = 0.3f;
  bool clockwise = false;
};

// A stroke round the spinner, the finger still down at its end.
void Whirl(Player& player, Stroke stroke) {
  const Vec2 middle = ScreenPosition(Game().Owner());
  const float side = stroke.clockwise ? -1 : 1;
  const auto at = [&](float degrees) {
    // The arc starts 45 degrees below the right-hand side, with screen y growing upward. The
    // default stroke so runs from -45 to 45 degrees, and its clockwise twin from -45 to -135.
    const float radians = glm::radians(-45 + side * degrees);
    return middle + kReach * Vec2(std::cos(radians), std::sin(radians));
  };
  constexpr int kSteps = 12;
  player.Down(at(0));
  // Down has already touched the start, so the glides begin at step 1. A stroke of 330 degrees in
  // 0.45 s becomes twelve glides of 27.5 degrees and 0.0375 s.
  for (int step = 1; step <= kSteps; ++step)
    player.Glide(at(stroke.degrees * step / kSteps), stroke.seconds / kSteps);
}

// And the finger off for a moment.
void Flick(Player& player, Stroke stroke = {}) {
  Whirl(player, stroke);
  player.Up();
  player.Wait(0.1f);
}

// Returns with the finger still down, so the caller has to lift it before the next stroke.
void Hold(Player& player, float seconds) {
  player.Down(ScreenPosition(Game().Owner()) + Vec2(kReach, 0));
  player.Wait(seconds);
}

void FlickUntilWon(Player& player) {
  // The cap of 200 ends the loop even when the target is not reached; the assertion below then
  // fails and the run does not hang.
  for (int flick = 0; flick < 200 && !Game().isGameDone; ++flick) {
    if (flick == 6) player.Snap("spinning");
    Flick(player);
  }
  ASSERT_TRUE(Game().kit->IsChallenge() && Game().kit->isDoneGame);
}

void FlickTooFewTimes(Player& player) {
  for (int flick = 0; flick < 3; ++flick) Flick(player);
  player.Await(
      "the time-out", [] { return Game().isGameDone; }, 20);
  EXPECT_LT(Turns(), Game().kit->missionCount->numMission);
}

void SpinBrakeAndSwap(Player& player) {
  for (int flick = 0; flick < 6; ++flick) Flick(player);
  EXPECT_GT(Turns(), 3);
  EXPECT_GT(Game().spinSpeed, SpinnerController::kShowsTrail);
  EXPECT_TRUE(Player::IsShowing("objFxRotate"));
  // Read before the hold because the brake is judged against it: from a speed of 20, one second
  // has to leave less than 1.
  const float spinning = Game().spinSpeed;
  Hold(player, 1);
  EXPECT_LT(Game().spinSpeed, spinning * 0.05f);
  EXPECT_FALSE(Game().kit->soundAll->fxSound->IsPlaying());
  player.Up();
  player.Choose(4, true);
  EXPECT_EQ(ModelShown(), "spinner/flower");
  Flick(player);
}

const bool kHasBot = RegisterBot({.levels = {LVL_SPINNER},
                                  .winChallenge = FlickUntilWon,
                                  .loseChallenge = FlickTooFewTimes,
                                  .playNormal = SpinBrakeAndSwap});

TEST(Spinner, EveryModelCanBeWonAndTheCounterWraps) {
  Player player;
  const char* models[] = {"spinner/tri",  "spinner/duo",    "spinner/quad",
                          "spinner/star", "spinner/flower", "spinner/gear"};
  for (int model = 0; model < 6; ++model) {
    // The variant counts from 0 but the stored counter from 1. After model 5 is won, (5 + 1) % 6 +
    // 1 brings the counter back to 1.
    player.ChallengeVariant(LVL_SPINNER, "currentLevelSpine", model);
    EXPECT_EQ(ModelShown(), models[model]);
    FlickUntilWon(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("currentLevelSpine"), (model + 1) % 6 + 1);
  }
  // Counters outside 1 to 6 fall back to the first model.
  for (const int stored : {0, -3, 99}) {
    player.ChallengeVariant(LVL_SPINNER, "currentLevelSpine", stored - 1);
    EXPECT_EQ(ModelShown(), "spinner/tri") << stored;
  }
}

// The challenge's script names a model, and leaves the game's own counter as it was.
TEST(Spinner, AScriptedStepPlaysItsModel) {
  Player player;
  // A counter of 2 would show "spinner/duo", so the "spinner/quad" expected below can come only
  // from the script.
  Store::SetInt("currentLevelSpine", 2);
  Store::SetInt("LevelDisplay", 34);  // scripted as 2
  player.Level(LVL_SPINNER, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(ModelShown(), "spinner/quad");
  FlickUntilWon(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("currentLevelSpine"), 2);
}

// Strokes either way round gain speed alike, up to a limit; the finger held down brakes the spinner.
TEST(Spinner, StrokesSpeedItUpAndAHoldBrakes) {
  Player player;
  player.Level(LVL_SPINNER, TypeLevelPlay::NORMAL);
  for (const bool clockwise : {false, true}) {
    // Each whirl of the finger would add about 19.
    const Stroke whirl{.degrees = 330, .seconds = 0.45f, .clockwise = clockwise};
    for (int flick = 0; flick < 4; ++flick) Flick(player, whirl);
    // This fifth whirl keeps the finger down, so the speed is read before a release lets it fall.
    // Without a limit or any loss, five whirls would come to about 95.
    Whirl(player, whirl);
    EXPECT_GT(std::abs(Game().spinSpeed), 25) << clockwise;
    EXPECT_LE(std::abs(Game().spinSpeed), SpinnerController::kMostSpeed + 1) << clockwise;
    // Clockwise speed is negative, which is why the bounds above use the absolute value.
    EXPECT_EQ(Game().spinSpeed < 0, clockwise);
    player.Up();
    player.Wait(2);
  }

  Flick(player);
  const float flicked = Game().spinSpeed;
  EXPECT_GT(flicked, 2);
  Hold(player, 0.45f);
  EXPECT_FLOAT_EQ(Game().spinSpeed, flicked);  // held still, and not yet braking
  // The finger is still down from Hold, so this lengthens the same press to 0.8 s, by when the
  // brake has to have acted.
  player.Wait(0.35f);
  EXPECT_LT(Game().spinSpeed, flicked * 0.3f);
  EXPECT_FALSE(Game().kit->soundAll->fxSound->IsPlaying());
  player.Up();
}

// The trail shows the speed of the frame before.
TEST(Spinner, ReleasedAtTenItFallsBelowSixInTenFrames) {
  Player player;
  player.Level(LVL_SPINNER, TypeLevelPlay::NORMAL);
  Game().spinSpeed = 10;
  player.Frames(9);
  EXPECT_GT(Game().spinSpeed, SpinnerController::kShowsTrail);
  // The tenth frame takes the speed under the threshold while the trail still shows; it goes at
  // the eleventh.
  player.Frames(1);
  EXPECT_LT(Game().spinSpeed, SpinnerController::kShowsTrail);
  EXPECT_TRUE(Player::IsShowing("objFxRotate"));
  player.Frames(1);
  EXPECT_FALSE(Player::IsShowing("objFxRotate"));
}

TEST(Spinner, TheDragValueIsPositiveCounterClockwiseAllRound) {
  Player player;
  const Vec2 middle = Screen::Size() / 2.0f;
  struct Case {
    Vec2 offset, movement;
  };
  for (const Case& c : {Case{{300, 0}, {0, 10}}, Case{{0, 300}, {-10, 0}}, Case{{-300, 0}, {0, -10}},
                        Case{{0, -300}, {10, 0}}}) {
    // The expected sign is that of x * dy - y * dx. At (0, 300) a movement of (-10, 0) gives 3000,
    // and divided by the radius of 300 that is 10.
    EXPECT_EQ(DragValue(middle + c.offset, c.movement), 10);
    EXPECT_EQ(DragValue(middle + c.offset, -c.movement), -10);
  }
}

TEST(Spinner, TheHintGoesAtTheFirstPressForGood) {
  Player player;
  // The order matters: the first pass stores the hint as seen, and the second finds it stored.
  for (const bool shows : {true, false}) {
    player.Level(LVL_SPINNER, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(Game().kit->tutorial->IsShowing(), shows);
    Flick(player);
    EXPECT_FALSE(Game().kit->tutorial->IsShowing());
    EXPECT_EQ(Store::GetInt("TutSpinner"), 1);
  }
}

}  // namespace
}  // namespace Pelquin::Spinner
