#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/object.h"

// The screens that the player must answer before going on, such as an end screen, a popup, a mode choice
// over a level or the device's prompt, dim all under them with a Still. Such a screen takes a still picture
// of what lies under it as it opens, and while it is the frontmost such screen that picture stands in for
// all of it: the level or list under it is not drawn, and stands still. As its close begins, or for some as
// it ends, the live scene comes back; or, if the one under it is such a screen too, that one takes its
// picture afresh at once.
namespace StillScreens {

// `screen` is the component that opens and closes it; the Stills are on or under its object.
void Open(Component& screen);
void Close(Component& screen);
// The picture of what lies under it, taken now unless it was already this frame, and shown by its Stills.
Sprite Take(Component& screen);
// Takes the picture afresh if `screen` is the frontmost, for when what lies under it has changed behind a
// cover, such as a level under the curtain.
void Refresh(Component& screen);
// Whether a screen is up that shows the picture, which another capture would then draw over.
bool IsAnyOpen();
// Takes the frontmost screen's picture afresh at the end of the frame, once another capture has drawn over
// it.
void Retake();

}  // namespace StillScreens

// Makes its object one of the StillScreens while it is active, for a screen that is shown and hidden by
// its object's activity rather than by a UICanvas.
class StillScreen : public Component {
 public:
  void OnEnable() override { StillScreens::Open(*this); }
  void OnDisable() override { StillScreens::Close(*this); }
};
