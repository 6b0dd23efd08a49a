#pragma once

#include "engine/scene/object.h"
#include "engine/ui/touchable.h"

class Group;

// The base of screens and popups. Opening plays the auto-playing TweenPlayers on and under it (see PopIn);
// an animated close rewinds them and waits for the longest. Build a screen hidden. One with a Still under it
// is one of the StillScreens.
class UICanvas : public Component {
 public:
  bool isDestroyWhenClosed = false;  // only counts without isDisableWhenClosed
  bool isDisableWhenClosed = true;
  bool isAutoSetSortingLayer = true;  // opening brings it in front of its siblings
  bool closesOnUnscaledTime = false;  // for a screen that can be open while time stands still
  // For one of the StillScreens whose dimmer stays whole as it closes, such as a choice before play: what
  // lies under it stays a still until the close ends, rather than coming back as the close begins.
  bool isStillWhileClosing = false;

  Event<> ActionOpen;
  Event<> ActionClose;  // as any close begins
  Event<> OnClose;      // as an animated close ends

  // False from the moment a close begins.
  bool IsShow() const { return isShow; }

  // An override calls this first, and then acts if `isShow`. Opening calls off a close under way.
  virtual void Show(bool isShown, bool isShowAni = true);
  virtual void OnBackPressed() { Show(false, true); }

 protected:
  bool isShow = false;

 private:
  void Open();
  Routine CloseAnimated();
  void End();

  Task closing_;
  Ref<Group> muffle_;
};

// A child of `canvas` that fills it and is hidden: the object for a screen.
inline Object& AddScreen(Object& canvas, std::string name) {
  return canvas.Add(std::move(name)).Stretch().Hidden();
}

namespace Pelquin::UI {

// Closes when its background is tapped.
class UICanvasPopup : public UICanvas {
 public:
  Ref<Button> btnBG;

  void OnCreate() override;
};

}  // namespace Pelquin::UI
