#pragma once

#include "engine/scene/object.h"

// What the win and lose screens have in common.
namespace EndScreen {

// A hidden object for one, which sorts in front of the overlays.
Object& Add(Object& canvas, std::string name);

// A child at the middle of what the rectangle ad leaves free: 700 up and 700 down at the least.
Object& AddBody(Object& screen);

// An ending that comes while the player is already on the way to another level counts for nothing.
bool IsTooLate();
// The music fades out under the jingle, and a fresh banner is asked for.
void Announce(bool withWinSound);

void ShowRectangleAd(bool isShow);

}  // namespace EndScreen
