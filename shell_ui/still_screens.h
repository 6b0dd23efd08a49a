#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/object.h"

// The screens that the player must answer before going on, such as an end screen or a popup over the list,
// dim all under them with a Still (AddStill). Such a screen takes a still picture of what lies under it as
// it opens, and while it is the frontmost such screen that picture stands in for all of it: the level or list
// under it is not drawn, and stands still. As its close begins the live scene comes back, and the one under
// it, if it is such a screen too, takes its picture afresh at the end of that frame, since a run has one.
namespace StillScreens {

// `screen` is the component that opens and closes it; the Stills are on or under its object.
void Open(Component& screen);
void Close(Component& screen);
// The picture of what lies under it, taken now unless it was already this frame, and shown by its Stills.
Sprite Take(Component& screen);
// Whether a screen is up that shows the picture, which another capture would then draw over.
bool IsAnyOpen();
// Takes the frontmost screen's picture afresh at the end of the frame, once another capture has drawn over
// it.
void Retake();

}  // namespace StillScreens
