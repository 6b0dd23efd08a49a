#include "minigames/casual/pin_wood/pin_wood.h"

#include "engine/render/camera.h"
#include "tests/support/bot.h"

namespace Pelquin::PinWoodGame {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPinHalf = 0.1f;  // of its thickness

LevelPinWoodController& Game() { return Player::The<LevelPinWoodController>(); }
Vec2 OpenSky() { return ScreenPosition(*Game().pointTut); }
float FlightY() { return Game().posStart->WorldPosition().y; }
float FloorY() { return Player::Get("ground").Get<Collider>()->WorldBounds().max.y; }
std::vector<Ref<Object>> StuckPins() {
  std::vector<Ref<Object>> pins = Game().wood->Owner().Children();
  std::erase_if(pins, [](const Ref<Object>& object) { return !object->Get<Pin>(); });
  return pins;
}
int Stuck() { return Count(StuckPins()); }

// Whether a cat's body comes within `reach` of the flight line while a pin thrown now passes it. A cat that
// lands meanwhile is taken to hop as high as a hop can go, if `bounces`, or else to stay down.
bool Meets(const Cat& cat, float reach, bool bounces) {
  const Rect box = cat.boxCollider->WorldBounds();
  const float half = box.Size().y / 2;
  const float rest = FloorY() + half;
  const float highest = (Cat::kMostHop - 1) / cat.rigi->Mass();
  // When the pin, from its tip to its tail, is over the cat.
  const float start = Game().posStart->WorldPosition().x;
  const float speed = (start - Pin::kStopX) / Pin::kFlySeconds;
  const Rect pin = Game().pinCurrent->Owner().Get<Collider>()->WorldBounds();
  const float from = (start - box.max.x) / speed;
  const float to = std::min((start + pin.Size().x - box.min.x) / speed, Pin::kFlySeconds);
  float y = box.Centre().y, v = cat.rigi->Velocity().y;
  constexpr float kStep = 0.005f;
  for (float t = 0; t <= to; t += kStep) {
    if (t >= from && std::abs(y - FlightY()) < half + kPinHalf + reach) return true;
    v -= kGravity * kStep;
    y += v * kStep;
    if (y < rest && v < 0) y = rest, v = bounces ? highest : 0;
  }
  return false;
}

// With a frame's time to spare either way.
bool MayCross(const Cat& cat) { return Meets(cat, 0.08f, true); }
bool SurelyCrosses(const Cat& cat) { return Meets(cat, -0.15f, false); }

bool AllClear() {
  if (!Game().pinCurrent) return false;
  for (const Cat& cat : Game().listCats) {
    if (!cat.isDead && MayCross(cat)) return false;
  }
  return true;
}

void Throw(Player& player) {
  player.Await(
      "a pin to throw", [] { return bool(Game().pinCurrent); }, 2);
  player.Tap(OpenSky());
}

// Throws only when no cat can reach the pins' line while a pin flies, and never faster than a person.
void ThrowWhenClear(Player& player) {
  for (int pin = 0; !Game().kit->isDoneGame && pin < 40; ++pin) {
    player.Await(
        "a pin to throw", [] { return bool(Game().pinCurrent); }, 2);
    player.Wait(0.25f);
    player.Await(
        "a clear line", [] { return Game().kit->isDoneGame || AllClear(); }, 10);
    if (Game().kit->isDoneGame) break;
    player.Tap(OpenSky());
    if (pin == 5) player.Snap("throwing");
  }
  ASSERT_EQ(Game().currentGameState, GameState::END_GAME);
  ASSERT_EQ(Game().kit->missionCount->numNow, Game().kit->missionCount->numMission);
}

// Waits for a cat to rise into the pins' line, and throws.
void ThrowAtACat(Player& player) {
  Throw(player);
  player.Await(
      "a pin to throw", [] { return bool(Game().pinCurrent); }, 2);
  player.Await(
      "a cat in the line", [] { return std::ranges::any_of(Game().listCats, SurelyCrosses); }, 20);
  player.Tap(OpenSky());
  player.Await(
      "a cat hit", [] { return Game().currentGameState == GameState::END_GAME; }, 2);
  player.Wait(0.3f);
  player.Snap("hit");
  // The cat that was hit stays on the log, red, and rides up with it.
  const auto hit = std::ranges::find_if(Game().listCats, [](const Cat& cat) { return cat.isDead; });
  ASSERT_NE(hit, Game().listCats.end());
  const Cat& cat = *hit;
  EXPECT_TRUE(cat.Owner().IsActive());
  EXPECT_EQ(cat.Owner().Parent(), &Game().wood->Owner());
  EXPECT_EQ(cat.spriteRenderer->color, Color(1, 0, 0, 1));
}

void IdleUntilTimeOut(Player& player) {
  Throw(player);
  player.AwaitDecided("the time-out", 32);
  EXPECT_FALSE(Game().kit->missionTime->IsRunning());
  EXPECT_LT(Game().kit->missionCount->numNow, Game().kit->missionCount->numMission);
}

const bool kHasBot = RegisterBot({.levels = {LVL_PIN_WOOD},
                                  .winChallenge = ThrowWhenClear,
                                  .loseChallenge = ThrowAtACat,
                                  .winNormal = ThrowWhenClear,
                                  .loseNormal = IdleUntilTimeOut});

// Both ways to lose, in both modes, end on the mode's own lose screen.
TEST(PinWood, AHitCatAndTheTimeOutLoseInEitherMode) {
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    for (const auto& play : {ThrowAtACat, IdleUntilTimeOut}) {
      Player player;
      player.Level(LVL_PIN_WOOD, mode);
      play(player);
      EXPECT_NO_THROW(player.AwaitLose()) << int(mode);
    }
  }
}

// Until the first win the target is 16 pins, whatever nonsense is stored; after it the range applies.
TEST(PinWood, TheFirstGameWantsSixteenPinsAndLaterOnesTheRange) {
  for (const int stored : {0, -3, 2, 99}) {
    Player player([=] { Store::SetInt("WinPinWood", stored); });
    player.Level(LVL_PIN_WOOD, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(Game().kit->missionCount->numMission, LevelPinWoodController::kFirstTarget) << stored;
  }
  Player player;
  player.Level(LVL_PIN_WOOD, TypeLevelPlay::NORMAL);
  ThrowWhenClear(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("WinPinWood"), 1);
  for (int game = 0; game < 4; ++game) {
    player.Level(LVL_PIN_WOOD, TypeLevelPlay::CHALLENGE);
    EXPECT_GE(Game().kit->missionCount->numMission, 12);
    EXPECT_LT(Game().kit->missionCount->numMission, 20);
  }
}

// Every pin goes into the log and rides up with it, and the log climbs a step for each.
TEST(PinWood, StuckPinsRideWithTheLog) {
  Player player;
  player.Level(LVL_PIN_WOOD, TypeLevelPlay::CHALLENGE);
  EXPECT_TRUE(Game().kit->tutorial->IsShowing());
  const float logY = Game().wood->Owner().Position().y;
  for (int pin = 0; pin < 3; ++pin) {
    player.Await(
        "a clear line", [] { return AllClear(); }, 10);
    Throw(player);
    player.Wait(0.4f);
  }
  EXPECT_FALSE(Game().kit->tutorial->IsShowing());
  EXPECT_EQ(Stuck(), 3);
  EXPECT_EQ(Game().kit->missionCount->numNow, 3);
  EXPECT_NEAR(Game().wood->Owner().Position().y - logY, 3 * Game().wood->offsetY, 1e-4f);
  // The first pin is now three steps above the line, and its collider with it.
  const Object& first = *StuckPins().front();
  const Rect box = first.Get<Collider>()->WorldBounds();
  EXPECT_NEAR(box.Centre().y, FlightY() + 3 * Game().wood->offsetY, 1e-3f);
  EXPECT_NEAR(box.min.x, Pin::kStopX, 1e-3f);
}

// A tap while a pin is in the air throws nothing; a tap on a button throws nothing either.
TEST(PinWood, OnePinAtATimeAndNoneFromTheUi) {
  Player player;
  player.Level(LVL_PIN_WOOD, TypeLevelPlay::NORMAL);
  // A press on the home button, slid off it so that it goes nowhere.
  player.Down(Player::MiddleOf(Player::Get("UIInGameNormal/btnHome")));
  player.Glide(OpenSky(), 0.2f);
  player.Up();
  player.Wait(0.3f);
  EXPECT_EQ(Game().currentGameState, GameState::LOBBY);
  EXPECT_TRUE(Game().pinCurrent);
  player.Tap(OpenSky());
  EXPECT_FALSE(Game().pinCurrent);
  player.Tap(OpenSky());
  player.Tap(OpenSky());
  player.Wait(0.5f);
  EXPECT_EQ(Stuck(), 1);
  EXPECT_EQ(Game().kit->missionCount->numNow, 1);
}

// A cat that lands on a pin from above only hops, and that pin can hurt no cat after it.
TEST(PinWood, ACatLandingOnAPinOnlyHops) {
  Player player;
  player.Level(LVL_PIN_WOOD, TypeLevelPlay::CHALLENGE);
  player.Tap(OpenSky());
  player.Wait(0.5f);
  Pin& waiting = *Game().pinCurrent;
  Cat& cat = Game().listCats.back();
  cat.rigi->Freeze(false, false, true);
  cat.Owner().SetWorldPosition(Vec2(Game().posStart->WorldPosition()) + Vec2(0.6f, 1.2f));
  cat.rigi->SetVelocity(Vec2(0));
  player.Await(
      "the landing", [&] { return waiting.Owner().tag != "Player"; }, 2);
  EXPECT_FALSE(cat.isDead);
  EXPECT_GT(cat.rigi->Velocity().y, 0);
  // The same pin, now from the side.
  cat.Owner().SetWorldPosition(Vec2(waiting.Owner().WorldPosition()) + Vec2(0.6f, 0.2f));
  player.Frames(3);
  EXPECT_FALSE(cat.isDead);
  EXPECT_FALSE(Game().kit->isDoneGame);
}

// Once the target is reached, a cat that meets a pin does not turn the win into a loss.
TEST(PinWood, ACatHitAfterTheTargetLeavesTheWin) {
  Player player;
  player.Level(LVL_PIN_WOOD, TypeLevelPlay::CHALLENGE);
  ThrowWhenClear(player);
  Cat& cat = Game().listCats.back();
  cat.Owner().SetWorldPosition(Vec2(Game().posStart->WorldPosition()) + Vec2(0.6f, 0));
  player.Await(
      "a cat hit", [&] { return cat.isDead; }, 2);
  player.AwaitWin();
  player.Wait(2);
  EXPECT_FALSE(Player::IsShowing("UIGameLose"));
  EXPECT_TRUE(Player::IsShowing("UIGameWin"));
}

}  // namespace
}  // namespace Pelquin::PinWoodGame
