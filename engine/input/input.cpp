#include "engine/input/input.h"

#include <deque>
#include <optional>
#include <utility>

#include "engine/base/per_run.h"

namespace {

struct Touch {
  Vec2 position;
  std::optional<bool> down;  // nothing for a move
};

struct State {
  std::deque<Touch> touches;
  float queuedWheel = 0;
  unsigned queuedKeys = 0;

  Vec2 position{0};
  Vec2 movement{0};
  float wheel = 0;
  bool pressed = false;
  bool held = false;
  bool released = false;
  bool heldInPlay = false;  // as of the last frame that was not paused
  unsigned keysPressed = 0;
  unsigned keysHeld = 0;
};

State& state() { return PerRun<State>(); }
unsigned Bit(Key key) { return 1u << static_cast<int>(key); }

}  // namespace

bool Input::Pressed() { return state().pressed; }
bool Input::Held() { return state().held; }
bool Input::Released() { return state().released; }
Vec2 Input::Position() { return state().position; }
Vec2 Input::Movement() { return state().movement; }
float Input::Wheel() { return state().wheel; }
bool Input::KeyPressed(Key key) { return state().keysPressed & Bit(key); }
bool Input::KeyHeld(Key key) { return state().keysHeld & Bit(key); }

void Input::QueueMove(Vec2 position) { state().touches.push_back({position, std::nullopt}); }
void Input::QueueButton(bool down, Vec2 position) { state().touches.push_back({position, down}); }
void Input::QueueWheel(float notches) { state().queuedWheel += notches; }

void Input::QueueKey(Key key, bool down) {
  State& s = state();
  if (down) s.queuedKeys |= Bit(key);
  s.keysHeld = down ? s.keysHeld | Bit(key) : s.keysHeld & ~Bit(key);
}

void Input::BeginFrame(bool paused) {
  State& s = state();
  const Vec2 before = s.position;
  s.pressed = false;
  // A touch that ended during a pause ends for the game now, or a drag would stay open for ever.
  s.released = !paused && s.heldInPlay && !s.held;
  // One press or release a frame; the rest waits, so that no tap is lost in a long frame.
  while (!s.touches.empty() && !s.pressed && !s.released) {
    const Touch touch = s.touches.front();
    s.touches.pop_front();
    s.position = touch.position;
    if (!touch.down || *touch.down == s.held) continue;
    s.held = s.pressed = *touch.down;
    s.released = !s.held;
  }
  if (!paused) s.heldInPlay = s.held;
  s.movement = s.pressed ? Vec2(0) : s.position - before;
  s.wheel = std::exchange(s.queuedWheel, 0);
  s.keysPressed = std::exchange(s.queuedKeys, 0);
}
