#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"

// The ads of the local networks: cards, labelled as ads, that take turns at Services::promotions, of which
// there must be one at least.
namespace Platform {

inline constexpr float kRewardSeconds = 3;

// Any may be left empty.
struct CardEvents {
  std::function<void()> clicked;
  std::function<void()> refreshed;  // a view has moved on to another game
  std::function<void()> earned;     // setting this makes a full-screen card a rewarded one
  std::function<void()> closed;     // after the game has resumed
};

// Views at the bottom of the screen, which stay until the object is destroyed.
Object& ShowBannerCard(std::string name, Color background, CardEvents events);
Object& ShowRectangleCard(CardEvents events);
bool IsRectangleShowing();

// Pauses the game until a tap, which it takes only after its first half second. While a reward is still to
// be earned it shows "rewardPending", and only "btnCloseAd" closes it, which gives the reward up; until then
// a tap on the card is a click. A tap that closes it is none.
void ShowFullScreenCard(std::string name, CardEvents events);

}  // namespace Platform
