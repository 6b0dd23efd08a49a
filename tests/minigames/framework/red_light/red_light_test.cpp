/*
 * Plays the red light race with a bot that finds its own way, and checks the lights, traps,
 * shield, skins and events. RunToTheFinish chooses on each turn between CrossLane, for a rolling
 * burr just ahead, and WayUp, a search for a clear path around the other things; both act through
 * Steer, which holds the stick for a moment. Distances are in map pixels, which PlaceOf works out
 * from world positions. The fixture opens a map, clears the recorded events, and can remove the
 * other runners so that a trap is still unsprung when StepOn puts the player in front of it.
 */
#include "minigames/framework/red_light/red_light.h"

#include <deque>
#include <set>

#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

namespace Pelquin::RedLight {
namespace {

using enum TypeLevelPlay;

constexpr Vec2 kThumb{760, 420};
// The map is 960 pixels to 14 units, about 68.6 pixels a unit; positions are multiplied by this
// and distances given to the engine are divided by it.
constexpr float kPixelsPerUnit = 960 / 14.0f;

GreenRedLightManager& Game() { return GreenRedLightManager::Ins(); }
PlayerMove& Runner() { return Game().playMove; }
bool IsGreen() { return Game().txtTraffic->text == "RUN!"; }

// In the pixels that the maps are written in.
Vec2 PlaceOf(const Object& object) {
  return Game().Owner().ToLocal(Vec2(object.WorldPosition())) * kPixelsPerUnit;
}
Vec2 Here() { return PlaceOf(Runner().Owner()); }

std::vector<Object*> AllNamed(std::string_view name) {
  std::vector<Object*> found;
  for (Object& object : Player::Get("objMapNew").Children()) {
    // Inactive things are left out, so the result has to be fetched again after something may have
    // been used up.
    if (object.name == name && object.IsActive()) found.push_back(&object);
  }
  return found;
}

// Holds the stick that way, or still, for as long as a person takes to decide again.
void Steer(Player& player, Vec2 heading) {
  // Presses only when no finger is down, so that calls in a row are one unbroken touch. Whoever
  // steers last has to lift it.
  if (!Input::Held()) player.Down(kThumb);
  player.Move(kThumb + Normalized(heading) * 100.0f);
  player.Wait(0.15f);
}

bool IsClear(Vec2 place) {
  static constexpr std::pair<const char*, float> kBerths[] = {{"bush", 92},   {"banana", 80}, {"snapper", 90},
                                                              {"shield", 80}, {"portal", 84}, {"bomb", 180}};
  // The berths are in map pixels. A bomb counts while either its body or its blast is active; the
  // other things count only while their collider is enabled, so a spent trap no longer blocks the
  // way.
  for (const auto& [name, berth] : kBerths) {
    for (const Object* thing : AllNamed(name)) {
      const auto* bomb = thing->Get<TrapBomb>();
      const bool isLive = bomb ? bomb->objBomb->IsActive() || bomb->objDead->IsActive()
                               : thing->Get<Collider>() && thing->Get<Collider>()->IsEnabled();
      if (isLive && glm::distance(PlaceOf(*thing), place) < berth) return false;
    }
  }
  return std::abs(place.x) < 470 && place.y > -700;
}

// The first steps of the shortest clear way to the finish; zero when there is none for now.
Vec2 WayUp() {
  // A breadth-first search over cells of 25 pixels, centred on the runner. It cannot run on for
  // ever: IsClear bounds it at the sides and below, and passing 280 ends it at the top.
  constexpr float kCell = 25;
  struct Step {
    Vec2i cell;
    Vec2i first;
  };
  std::deque<Step> open{{}};
  std::set<std::pair<int, int>> seen{{0, 0}};
  for (const Vec2 here = Here(); !open.empty(); open.pop_front()) {
    const Step step = open.front();
    if (here.y + step.cell.y * kCell > 280) return step.first;
    // Straight up comes first and so wins among ways of equal length. A diagonal counts as one
    // step, like a straight one.
    for (const Vec2i move : {Vec2i(0, 1), {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}}) {
      const Vec2i next = step.cell + move;
      // The cell is marked as seen before it is tested, so a blocked one is not measured against
      // the traps again.
      if (seen.emplace(next.x, next.y).second && IsClear(here + Vec2(next) * kCell)) {
        // The first move is handed on from cell to cell, so the finish can be reported as a
        // direction to take now, without walking the path back.
        open.push_back({next, step.cell == Vec2i(0) ? move : step.first});
      }
    }
  }
  return {0, 0};
}

// Waits at the edge of a burr's lane until the light is green and the burr has just rolled by, and crosses.
void CrossLane(Player& player, const Object& burr) {
  // Only x is updated below; y stays at the lane's height, and the crossing is over 72 pixels
  // above it.
  Vec2 last = PlaceOf(burr);
  while (!Player::IsDecided()) {
    Steer(player, {0, 0});
    const float x = PlaceOf(burr).x;
    // Steer holds for 0.15 seconds, and the frame time is added to give the whole interval between
    // two readings.
    const float velocity = (x - std::exchange(last.x, x)) / (0.15f + Driver::kFrameSeconds);
    const float end = velocity > 0 ? 460 : -460;
    const bool leaving = (x - Here().x) * velocity > 0;
    // The way the burr has to travel before it meets the runner; if it is moving off, that is to
    // the turn and back. With the runner at 0 and the burr at 100 going right at 240, the gap is
    // 360 + 460 = 820, and 750 is more than 360, so it is time to cross. Coming the other way, the
    // gap is 100 and the runner waits.
    const float gap = leaving ? std::abs(end - x) + std::abs(end - Here().x) : std::abs(x - Here().x);
    if (IsGreen() && std::abs(x - Here().x) > 60 && gap - 70 > std::abs(velocity) * 1.5f &&
        std::abs(velocity) > 230)
      break;
  }
  while (!Player::IsDecided() && Here().y < last.y + 72) Steer(player, {0, 1});
}

void RunToTheFinish(Player& player) {
  while (!Player::IsDecided()) {
    const std::vector<Object*> burrs = AllNamed("burr");
    // Burrs are not among the things IsClear avoids, so one less than 98 pixels above has to be
    // caught here before WayUp is asked.
    const auto ahead = std::ranges::find_if(burrs, [](const Object* burr) {
      const float distance = PlaceOf(*burr).y - Here().y;
      return distance > 0 && distance < 98;
    });
    if (ahead != burrs.end()) {
      CrossLane(player, **ahead);
    } else {
      // A little into the warning is still safe; the bar shows how far.
      const bool mayRun = !Game().isStopKill && Game().imgGreenLight->fill > 0.12f;
      Steer(player, mayRun ? WayUp() : Vec2(0));
    }
    if (std::abs(Here().y + 200) < 12) player.Snap("play");
  }
  player.Up();
}

void AwaitRed(Player& player) {
  player.Await("the red light", [] { return Game().isStopKill; });
}

void MoveOnRed(Player& player) {
  AwaitRed(player);
  Steer(player, {1, 0});
  // Keeps the stick pushed well into the red phase, so that the movement is sure to be noticed.
  player.Wait(0.7f);
  player.Up();
}

void WinInFreePlay(Player& player) {
  if (Game().isChooseSkin) player.ClickWhenReady("UIChooseSkinSquid/btnClose");
  RunToTheFinish(player);
  player.AwaitWin();
}

const bool kHasBot = RegisterBot({.levels = {LVL_SQUID_RED_GREEN},
                                  .winChallenge = RunToTheFinish,
                                  .loseChallenge = MoveOnRed,
                                  .winNormal = WinInFreePlay,
                                  .loseNormal = MoveOnRed});

class RedLightGame : public testing::Test {
 protected:
  void Open(int map, TypeLevelPlay mode = CHALLENGE) {
    // A round that ended in the middle of a run may have left the thumb down, and Steer would then
    // go on with that old touch.
    if (Input::Held()) player.Up();
    Store::SetInt("showRate", 1);  // or the rate popup would stay up over the next level
    Store::SetInt("level_normal_green", map);
    player.Level(LVL_SQUID_RED_GREEN, mode);
    // Drops what the loading sent, so that the tests see only events from the race itself.
    telemetry->sent.clear();
  }

  // A map with no bots to spring its traps first.
  void OpenAlone(int map, TypeLevelPlay mode = CHALLENGE) {
    Open(map, mode);
    for (Object* bot : AllNamed("bot")) bot->DestroyNow();
    if (mode == NORMAL) player.ClickWhenReady("UIChooseSkinSquid/btnClose");
    player.Wait(0.5f);
  }

  // Walks the player onto the first thing of that name, from just below it.
  void StepOn(std::string_view name) {
    player.Await("a fresh green light", [] { return IsGreen() && Game().imgGreenLight->fill > 0.6f; });
    const Object& thing = *AllNamed(name).at(0);
    // Starts 70 map pixels below the thing, converted to units. Two steps up then carry the runner
    // onto it, and the last one brings the stick back to the middle.
    Runner().Owner().At(Vec2(thing.Position()) - Vec2(0, 70 / kPixelsPerUnit));
    for (int step = 0; step < 2; ++step) Steer(player, {0, 1});
    Steer(player, {0, 0});
  }

  // Has to stay above `player`: members are initialised in this order, and the player's setup
  // fills in the pointer. The other way round, this null would overwrite it.
  Fake::Telemetry* telemetry = nullptr;
  Player player{[this] { telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry); }};
};

TEST_F(RedLightGame, EveryMapCanBeWonAndTheFirstIsPlayedOnlyOnce) {
  for (int map = 0; map < 5; ++map) {
    SCOPED_TRACE(map);
    Open(map);
    player.Snap(std::to_string(map));
    // Throws away the figures gathered while loading, so that the limit on draw calls applies to
    // the race.
    player.TakeStats();
    RunToTheFinish(player);
    player.AwaitWin();
    EXPECT_LE(player.TakeStats().drawCallsMax, 40);
    // Maps 0 to 3 lead to the next one, and map 4 leads to 1, so the first map does not come round
    // again.
    EXPECT_EQ(Store::GetInt("level_normal_green"), map < 4 ? map + 1 : 1);
    EXPECT_THAT(telemetry->sent, testing::Contains(fmt::format("level_win_red_20002 level='{}'", map)));
  }
  Open(99, NORMAL);
  EXPECT_EQ(Game().txtLevel->text, "LEVEL 1");
}

TEST_F(RedLightGame, BotsFreezeOnRedAndGoOnToTheFinish) {
  Open(0);
  AwaitRed(player);
  // Gives the bots three frames to come to a stop before their place is noted.
  player.Frames(3);
  const Object& bot = *AllNamed("bot").at(0);
  const Vec2 frozen = PlaceOf(bot);
  player.Wait(1.2f);
  EXPECT_EQ(PlaceOf(bot), frozen);
  player.Await(
      "a bot to win", [&] { return bot.GetBelow<Animator>()->StateName() == "win"; }, 25);
  // A bot that reaches the finish must not decide the race for the player.
  EXPECT_FALSE(Player::IsDecided());
}

TEST_F(RedLightGame, TimeRunsOutInFreePlayTooAndSendsNoEvent) {
  Open(0, NORMAL);
  player.AwaitLose(40);
  EXPECT_TRUE(Runner().isGameLose);
  EXPECT_THAT(telemetry->sent, testing::Not(testing::Contains(testing::HasSubstr("_red_"))));
}

TEST_F(RedLightGame, AShieldLastsOneRedPhaseAndOnlyTheFirstIsFree) {
  Open(0, NORMAL);
  player.ClickWhenReady("btnShield");
  MoveOnRed(player);
  EXPECT_TRUE(Runner().isHaveShield);
  // The shield takes the whole offence and then breaks within a second, and the race must still be
  // open.
  player.Await(
      "the shield to break", [] { return !Runner().isHaveShield; }, 1);
  EXPECT_FALSE(Player::IsDecided());
  EXPECT_EQ(Store::GetInt("TutShield"), 1);

  player.ClickWhenReady("btnShield");
  player.Await("the next shield", [] { return Runner().isHaveShield; });
  EXPECT_THAT(telemetry->sent, testing::Contains("vd_video_shield_squid"));
}

TEST_F(RedLightGame, ThePopupHoldsTheRaceUpAndOnlyTheFirstSkinIsFree) {
  for (const bool needsVideo : {false, true}) {
    Open(3, NORMAL);
    const int skin = Game().skinManager->numSkinNow;
    // Eight seconds with the popup open must change nothing: the light stays green, the full 35
    // seconds remain and the bomb has not gone off.
    player.Wait(8);
    EXPECT_TRUE(IsGreen());
    EXPECT_EQ(Game().kit->missionTime->GetTimeRemaining(), 35);
    EXPECT_TRUE(Player::The<TrapBomb>().objBomb->IsActive());

    player.ClickWhenReady("btnSkinOne");
    player.Await("the race", [] { return !Game().isChooseSkin; });
    EXPECT_NE(Game().skinManager->numSkinNow, skin);
    // The flag serves as the expected count, 0 for the first skin and 1 for the second; Open has
    // cleared the events in between.
    EXPECT_EQ(std::ranges::count(telemetry->sent, "vd_video_theme_greenred"), needsVideo);
  }
}

TEST_F(RedLightGame, ABananaHoldsThePlayerUpAndAPortalMovesThem) {
  OpenAlone(2);
  StepOn("banana");
  player.Snap("banana");
  // The runner must still be held after 2.8 seconds and be free within another 0.6, which places
  // the end of the hold between 2.8 and 3.4.
  EXPECT_FALSE(player.WaitUntil([] { return !Runner().isStopBanana; }, 2.8f));
  EXPECT_TRUE(player.WaitUntil([] { return !Runner().isStopBanana; }, 0.6f));

  StepOn("portal");
  player.Wait(0.6f);
  EXPECT_LT(glm::distance(Here(), PlaceOf(Player::Get("pointTele"))), 1);
  EXPECT_FALSE(Player::IsDecided());
}

TEST_F(RedLightGame, ABombCountsThreeTwoOneAndBlowsAsItWouldSayNought) {
  OpenAlone(3, NORMAL);  // which holds the map still until the skin is chosen
  const auto& bombs = Player::The<AllMap>().bombAll;
  // The bomb with the longest delay is taken, since its first text stays up longest before the
  // count begins.
  const TrapBomb& bomb = *std::ranges::max(bombs, {}, [](const TrapBomb& each) { return each.timeDelay; });
  std::vector<std::pair<std::string, int>> shown;  // each text, and for how many frames
  while (bomb.objBomb->IsActive()) {
    if (shown.empty() || shown.back().first != bomb.txtBomb->text) shown.emplace_back(bomb.txtBomb->text, 0);
    ++shown.back().second;
    player.Frames(1);
  }
  // The first is up from the start, through the bomb's delay.
  ASSERT_EQ(Count(shown), 3);
  EXPECT_EQ(shown[0].first, "3");
  // Checks the 2 and the 1, at about 60 frames or one second each. The length of the 3 is left
  // open because the delay is part of it.
  for (int second = 1; second < 3; ++second) {
    EXPECT_EQ(shown[second].first, std::to_string(3 - second));
    EXPECT_NEAR(shown[second].second, 60, 2);
  }
}

TEST_F(RedLightGame, ASnapperOrABlastEndsTheRaceUnlessAShieldTakesIt) {
  for (const char* trap : {"snapper", "bomb"}) {
    for (const bool shielded : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, shielded {}", trap, shielded));
      OpenAlone(3, NORMAL);
      if (shielded) StepOn("shield");
      ASSERT_EQ(Runner().isHaveShield, shielded);
      StepOn(trap);
      // With a shield, its loss is the sign that the trap has sprung; the second that follows
      // would show a defeat that came late.
      player.Await("the trap to spring", [] { return Player::IsDecided() || !Runner().isHaveShield; });
      player.Wait(shielded ? 1 : 0.3f);
      player.Snap(trap);
      if (shielded) {
        EXPECT_FALSE(Player::IsDecided());
      } else {
        player.AwaitLose();
        EXPECT_THAT(telemetry->sent, testing::Contains("level_lose_red_20002 level='3'"));
      }
    }
  }
}

}  // namespace
}  // namespace Pelquin::RedLight
