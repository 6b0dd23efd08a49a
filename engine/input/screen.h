#pragma once

#include "engine/base/math.h"

// The screen as the game sees it: always 1080 wide and from 1920 to 2520 high, y up from the bottom left,
// whatever the window's real size. A window of another shape is letterboxed.
namespace Screen {

inline constexpr float kWidth = 1080;
inline constexpr float kShortest = 1920;
inline constexpr float kTallest = 2520;

Vec2 Size();
inline float Tallness() { return Size().y / Size().x; }  // 16/9 to 21/9

// The window in real pixels, and the part of it that shows the game.
Vec2i WindowSize();
Rect Viewport();
void SetWindowSize(Vec2i pixels);

// Between screen positions and window pixels, which count from the top left.
Vec2 FromWindow(Vec2 pixel);
Vec2 ToWindow(Vec2 position);

}  // namespace Screen
