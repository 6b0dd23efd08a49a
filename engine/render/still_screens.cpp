#include "engine/render/still_screens.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/base/per_run.h"
#include "engine/render/renderer.h"
#include "engine/render/still.h"
#include "engine/scene/routine.h"
#include "engine/time/time.h"

namespace {

struct Screens {
  std::vector<Ref<Component>> open;  // the frontmost last; only its Stills show the picture
  Ref<Component> taken;              // what the picture is of
  int64_t takenFrame = 0;            // and when
  Sprite picture;
  Subscription resized;  // of the frontmost
};

Screens& State() { return PerRun<Screens>(); }

void Show(const Component& screen, const Sprite& picture) {
  for (Still* still : screen.Owner().AllBelow<Still>(Object::Among::All)) still->Show(picture);
}

// Takes `screen` out of the list, with any that has gone without closing; whether it was the frontmost.
bool Remove(const Component& screen) {
  std::vector<Ref<Component>>& open = State().open;
  const bool wasFront = !open.empty() && open.back().Get() == &screen;
  std::erase_if(open, [&](const Ref<Component>& other) {
    return !other || other.Get() == &screen || !other->IsRunning();
  });
  return wasFront;
}

Routine TakeAtEndOfFrame(Ref<Component> screen) {
  co_await EndOfFrame{};
  if (screen && screen->IsRunning()) StillScreens::Take(*screen);
}

}  // namespace

void StillScreens::Open(Component& screen) {
  if (screen.Owner().GetBelow<Still>(Object::Among::All)) Take(screen);  // so that its first frame has it
}

Sprite StillScreens::Take(Component& screen) {
  Screens& state = State();
  if (state.taken.Get() != &screen || state.takenFrame != Time::Frame() || !state.picture) {
    const Still* still = screen.Owner().GetBelow<Still>(Object::Among::All);
    state.picture = Renderer::CaptureGame(&screen.Owner(), still && still->isOverPlay);
    state.taken = screen;
    state.takenFrame = Time::Frame();
  }
  Remove(screen);
  for (const Ref<Component>& under : state.open) Show(*under, {});
  state.open.push_back(screen);
  Show(screen, state.picture);
  // A picture of the old shape would show stretched: the one of the new shape is taken once it is laid out.
  state.resized.End();
  state.resized = App::ScreenResized().Add(screen, [&screen] {
    if (screen.IsRunning()) screen.Start(TakeAtEndOfFrame(screen));
  });
  return state.picture;
}

void StillScreens::Refresh(Component& screen) {
  Screens& state = State();
  if (state.open.empty() || state.open.back().Get() != &screen) return;
  state.taken = {};
  Take(screen);
}

bool StillScreens::IsAnyOpen() {
  return std::ranges::any_of(State().open,
                             [](const Ref<Component>& screen) { return screen && screen->IsRunning(); });
}

void StillScreens::Retake() {
  Screens& state = State();
  state.taken = {};
  if (!state.open.empty() && state.open.back() && state.open.back()->IsRunning()) {
    Component& front = *state.open.back();
    front.Start(TakeAtEndOfFrame(front));
  }
}

void StillScreens::Close(Component& screen) {
  const bool wasFront = Remove(screen);
  Show(screen, {});
  if (wasFront) State().resized.End();
  // With no screen up, nothing needs the picture, and the screen's worth of memory it holds can go back.
  if (State().open.empty()) State().picture = {};
  // The picture held this one over the one under it, which takes its own at once: no frame shows the live
  // scene under both.
  if (wasFront && !State().open.empty()) Take(*State().open.back());
}
