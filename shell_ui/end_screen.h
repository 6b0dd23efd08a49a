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
// The player may still be tapping at the game when its ending comes: for a moment the screen's buttons take
// no tap, so that a tap meant for the play never leaves the level or skips the screen.
void HearNoTapAtFirst(Component& screen);

// A lose screen, or a game's own screen over the whole play, takes the play's place: the shell's overlay
// closes and the level's HUD is not drawn, or their buttons and texts would show through and look as if they
// could be used. Uncovering brings them back. A screen with a Still is one of the StillScreens.
void CoverPlay(Component& screen, bool cover);

// The rectangle ad of a screen made by Add: it comes once the screen has come in, so that it never lies over
// the play, and goes with the screen or as soon as the player is on the way to another level, since it lies
// over the curtain.
void ShowRectangleAd(Component& screen, bool isShow);
// At once, whatever asked for it.
void ShowRectangleAd(bool isShow);

}  // namespace EndScreen
