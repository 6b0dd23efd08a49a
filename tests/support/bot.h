#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "tools/playtest/game_driver.h"

inline constexpr int kMostDrawCalls = 40;  // in any frame

// The game, booted and ready to be played by a test.
//
// With PELQUIN_SHOTS=folder the run draws, and Snap saves pictures there, named after the test;
// PELQUIN_HEIGHT=2400 changes the screen and PELQUIN_SEED the luck.
class Player : public GameDriver {
 public:
  static int DefaultHeight();  // PELQUIN_HEIGHT's, or 1920

  // `prepare` runs before the game starts: the place to fill the store or swap a service. The screen is
  // 1080 wide and `height` high. `drawsEveryFrame` hands each frame to the driver, as a window would.
  explicit Player(const std::function<void()>& prepare = {}, int height = DefaultHeight(),
                  bool drawsEveryFrame = false);

  void Snap(std::string_view moment);

  // A challenge step past the scripted ones, where the game's own counter under `key` picks the variant.
  void ChallengeVariant(LEVEL_NAME level, std::string_view key, int variant);
  // Picks from the side menu, opening it if need be and watching the video for a locked item.
  void Choose(int item, bool vertical = false);

  // A tap, and the quarter of a second that a quick person needs before the next.
  void TapLikeAPerson(Vec2 position);
  void TapLikeAPerson(const Object& object) { TapLikeAPerson(MiddleOf(object)); }

  // Each runs until that end screen is up, and throws if it does not come.
  void AwaitWin(float seconds = 10);
  void AwaitLose(float seconds = 10);  // the one that the level opens in the current mode
  // Runs until the level's kit has its result (IsDecided), and throws, saying `what` it waited for, if that
  // does not come.
  void AwaitDecided(std::string_view what, float seconds = 10);

  // For a screen that gives way to another that dims all as it does, at a click on `button`: over the next
  // `frames` frames, the dimmer of exactly one of the two shows in each, and the screen grows no lighter.
  void ClickAndExpectDimmedOnce(std::string_view button, std::string_view from, std::string_view to,
                                int frames = 60);
};

// How many channels of two pictures of one size differ by more than `rounding`.
int DifferingChannels(const Picture& a, const Picture& b, int rounding = 2);

// The paths of the buttons that a banner or the rectangle keeps a finger from, wholly or in part.
std::set<std::string> ButtonsUnderAds();

// Plays a level that has just been loaded, through real input, reading the scene as a player reads the
// screen. One test hands every catalogued level to its bot, once for each function.
struct Bot {
  using Play = std::function<void(Player&)>;

  std::vector<LEVEL_NAME> levels;
  Play winChallenge;   // until the win screen is up or about to be; empty if the level has no such win
  Play loseChallenge;  // likewise the lose screen
  Play playNormal;     // for a while, with checks of its own
  Play playChallenge;  // in place of the first two, for a level that has neither ending
  Play winNormal;      // free play's endings, where it has them, as the challenge's
  Play loseNormal;

  // What fills the store as a player of free play would: the first of its plays that there is.
  const Play& AnyNormal() const;
};

// At file scope in the game's test:  const bool kHasBot = RegisterBot({...});
bool RegisterBot(Bot bot);
const Bot* BotFor(LEVEL_NAME level);  // null if there is none
