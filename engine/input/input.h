#pragma once

#include "engine/base/math.h"

enum class Key { Back, Space, Enter, Left, Right, Up, Down };

// The first touch (the left mouse button on a desktop) and the keys, as of this frame.
// Positions are on the Screen. For "pressed, but not on the UI" see Ui::PressedOutside.
namespace Input {

bool Pressed();   // went down in this frame
bool Held();      // is down, from the frame of the press on
bool Released();  // went up in this frame; never the frame of the press, however quick the tap
Vec2 Position();
Vec2 Movement();  // since the last frame; zero in the frame of a press
float Wheel();    // notches turned in this frame, positive away from the user

bool KeyPressed(Key key);
bool KeyHeld(Key key);

// For the window and for test drivers: events wait here for the next frame.
void QueueMove(Vec2 position);
void QueueButton(bool down, Vec2 position);
void QueueWheel(float notches);
void QueueKey(Key key, bool down);

// For the frame loop.
void BeginFrame(bool paused);

}  // namespace Input

// What a pointer hook is told, for UI objects and for objects with a collider alike.
struct PointerEvent {
  Vec2 position;       // on the Screen
  Vec2 movement;       // since the last frame
  Vec2 pressPosition;  // where this touch began
};
