/*
 * Once a frame DispatchPointer turns the state of the one pointer into enter, exit, down, drag, up
 * and click hooks. Touchables add themselves to a shared list when they are made, and HitTest
 * picks from it the one drawn last among those that catch the point. The press keeps its target
 * and starting place, so a touch goes on talking to the object it began on, or to the Touchable
 * that took over its drag. Presses cut short by a pause or a switched-off target are ended before
 * anything new is sent.
 */
#include "engine/ui/touchable.h"

#include <tuple>

#include "engine/base/per_run.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace {

struct Press {
  Ref<Touchable> target;
  Vec2 position{0};
  bool dragging = false;
  bool handedOver = false;
};

struct State {
  std::vector<Ref<Touchable>> touchables;
  Press press;
  Press interrupted;  // by a pause; it ends when its scene runs again
  Ref<Touchable> entered;
  bool wasHeld = false;
  bool touchIsOver = false;  // this touch began on some Touchable
};

State& state() { return PerRun<State>(); }

// The frame of the release still counts as touching, so it too is answered by where the touch
// began.
bool IsTouching() { return Input::Held() || Input::Released(); }

template <class T>
const T* Running(const Object& object) {
  const T* component = object.Get<T>();
  return component && component->IsRunning() ? component : nullptr;
}

Vec2 LocalPointOf(const Object& object, Vec2 position) {
  return object.ToLocal(FromScreen(object, position));
}

bool Covers(const Object& object, Vec2 position, float padding) {
  const Mat4& matrix = object.Matrix();
  // An object scaled flat has no inverse to take the point through, so it catches nothing.
  if (Cross(matrix[0], matrix[1]) == 0) return false;
  // The squash is undone, or a button would shrink away from under a finger on its edge.
  const Rect& box = object.Box();
  // At a squash of 0.9 a finger 50 from the centre reads as about 55.6 in local space; the lerp
  // brings it back to 50.
  return box.Grown(padding).Contains(Lerp(box.Centre(), LocalPointOf(object, position), object.Squash()));
}

bool Catches(const Touchable& touchable, Vec2 position) {
  const Object& owner = touchable.Owner();
  if (owner.IsFrozen() || !Covers(owner, position, touchable.padding)) return false;
  // A Group or Mask anywhere above can veto the touch: a group that lets the pointer through, or a
  // mask whose box misses the point. The owner's own mask and inverted masks do not clip.
  for (const Object* object = &owner; object; object = object->Parent()) {
    if (const auto* group = Running<Group>(*object); group && !group->blocksPointer) return false;
    if (const auto* mask = Running<Mask>(*object); mask && !mask->inverted && object != &owner) {
      if (!Covers(*object, position, 0)) return false;
    }
  }
  return true;
}

// Greater for what is drawn later.
auto DrawOrder(const Object& object) {
  // The path from scene to object, compared item by item. Child 1 of the root's child 2 in scene 0
  // gives {0, 2, 1}: after its parent {0, 2}, which is a prefix of it, and before {0, 3}.
  std::vector<int> treePlace;
  for (const Object* step = &object; step->Parent(); step = step->Parent()) {
    treePlace.push_back(step->SiblingIndex());
  }
  const std::vector<Scene*> scenes = Scenes::All();
  treePlace.push_back(std::ranges::find(scenes, &object.GetScene()) - scenes.begin());
  std::ranges::reverse(treePlace);

  const Canvas* canvas = object.GetAbove<Canvas>();
  // The tuple compares left to right: overlay canvases beat everything in the world, then come
  // layer, order, nearness and tree place. An object without a canvas ranks as layer 0, order 0 by
  // its own z, a smaller z being nearer.
  if (!canvas) return std::tuple(false, 0, 0, -object.WorldPosition().z, treePlace);
  const bool overlay = canvas->Root().mode == Canvas::Mode::Overlay;
  const float nearness = overlay ? 0 : -canvas->Owner().WorldPosition().z;
  return std::tuple(overlay, canvas->layer, canvas->order, nearness, treePlace);
}

using Hook = void (Component::*)(const PointerEvent&);

void Send(Ref<Touchable> target, Hook hook, const PointerEvent& event) {
  if (!target || target->Owner().IsFrozen()) return;
  target->Owner().Notify([&](Component& component) { (component.*hook)(event); });
}

void Enter(Ref<Touchable> target, const PointerEvent& event) {
  // State is swapped before either hook runs, and the exit goes out before the enter. An empty
  // target only exits.
  if (state().entered == target) return;
  Send(std::exchange(state().entered, target), &Component::OnPointerExit, event);
  Send(target, &Component::OnPointerEnter, event);
}

// Ends, without a click, a press whose target has been switched off or was frozen under the finger.
void EndBrokenPress(const PointerEvent& event) {
  State& s = state();
  // A frozen target can receive no hook, so its press is set aside and gets its up hook once it
  // thaws, with no movement and the original starting place.
  if (s.press.target && s.press.target->Owner().IsFrozen()) s.interrupted = std::exchange(s.press, {});
  if (s.interrupted.target && !s.interrupted.target->Owner().IsFrozen()) {
    const Press press = std::exchange(s.interrupted, {});
    Send(press.target, &Component::OnPointerUp, {event.position, Vec2(0), press.position});
  }
  if (s.press.target && !s.press.target->IsRunning()) {
    // Only the target is cleared, which leaves the rest of this touch with nobody to drag, release
    // or click.
    Send(std::exchange(s.press.target, {}), &Component::OnPointerUp, event);
  }
}

void OfferDrag(Press& press, const PointerEvent& event) {
  // Set even if nobody takes the drag, so the offer is made once a press. Without a taker the
  // pressed object keeps getting the drag hooks.
  press.dragging = true;
  for (Object* object = &press.target->Owner(); object; object = object->Parent()) {
    Touchable* taker = object->Get<Touchable>();
    if (!taker || !taker->IsRunning() || !taker->TakesDrag(event)) continue;
    if (press.target == taker) return;
    press.handedOver = true;
    Send(std::exchange(press.target, taker), &Component::OnPointerUp, event);
    Send(press.target, &Component::OnPointerDown, event);
    return;
  }
}

}  // namespace

Touchable::Touchable() {
  auto& touchables = state().touchables;
  // Empty refs are swept out only when the list is full and about to grow, which keeps most
  // registrations cheap.
  if (touchables.size() == touchables.capacity()) std::erase(touchables, Ref<Touchable>());
  touchables.emplace_back(this);
}

Vec2 Touchable::LocalPoint(Vec2 position) const { return LocalPointOf(Owner(), position); }

Touchable* Ui::HitTest(Vec2 position) {
  Touchable* front = nullptr;
  for (const Ref<Touchable>& candidate : state().touchables) {
    if (!candidate || !candidate->IsRunning() || !Catches(*candidate, position)) continue;
    if (!front || DrawOrder(candidate->Owner()) > DrawOrder(front->Owner())) front = candidate.Get();
  }
  return front;
}

bool Ui::IsPointerOver() {
  // During the frame of a press this is right only after DispatchPointer has run, since that is
  // what sets touchIsOver.
  return IsTouching() ? state().touchIsOver : HitTest(Input::Position()) != nullptr;
}
bool Ui::PressedOutside() { return Input::Pressed() && !IsPointerOver(); }

void Ui::DispatchPointer() {
  State& s = state();
  const Vec2 position = Input::Position();
  const PointerEvent event{position, Input::Movement(), Input::Pressed() ? position : s.press.position};
  EndBrokenPress(event);

  // A release can come late, after a pause, when the finger is long gone.
  const bool present = std::exchange(s.wasHeld, Input::Held()) || Input::Held();
  const Ref<Touchable> hit = present ? HitTest(position) : nullptr;
  // A touch is the UI's or the play's by where it began, wherever the finger goes from there.
  if (Input::Pressed() || !present) s.touchIsOver = static_cast<bool>(hit);
  Enter(hit, event);

  if (Input::Pressed()) {
    s.press = {hit, position};
    Send(hit, &Component::OnPointerDown, event);
  } else if (Input::Released()) {
    const Press press = std::exchange(s.press, {});
    Send(press.target, &Component::OnPointerUp, event);
    // Without handedOver, a drag taken from a button by its scroll view would click the view when
    // released over it.
    if (press.target == hit && !press.handedOver) Send(hit, &Component::OnPointerClick, event);
    Enter({}, event);
  } else if (s.press.target) {
    // Measured from the start of the press, not from the last frame. The distance only times the
    // offer; drag hooks go out in each held frame after the press, even below it.
    const bool moved = glm::distance(position, s.press.position) >= kDragDistance;
    if (moved && !s.press.dragging) OfferDrag(s.press, event);
    Send(s.press.target, &Component::OnPointerDrag, event);
  }
}
