/*
 * Fits the game's screen into the window, keeps the result for the run, and converts points
 * between the two through the viewport.
 */
#include "engine/input/screen.h"

#include "engine/base/per_run.h"

namespace {

struct State {
  Vec2i window{Screen::kWidth, Screen::kShortest};
  Vec2 size{window};
  Rect viewport{Vec2(0), size};
};

}  // namespace

Vec2 Screen::Size() { return PerRun<State>().size; }
Vec2i Screen::WindowSize() { return PerRun<State>().window; }
Rect Screen::Viewport() { return PerRun<State>().viewport; }

void Screen::SetWindowSize(Vec2i pixels) {
  State& s = PerRun<State>();
  // At least one pixel each way, as the next lines divide by these.
  s.window = glm::max(pixels, 1);
  const Vec2 window = s.window;
  // A 1536 by 2048 window asks for a height of 1440, which is raised to 1920. The scale is then
  // 2048 / 1920, so 1152 by 2048 pixels are shown, with 192 left free on either side.
  s.size = {kWidth, std::clamp(std::round(kWidth * window.y / window.x), kShortest, kTallest)};
  const Vec2 shown = glm::max(glm::round(s.size * std::min(window.x / s.size.x, window.y / s.size.y)), 1.0f);
  const Vec2 corner = glm::floor((window - shown) / 2.0f);
  s.viewport = {corner, corner + shown};
}

Vec2 Screen::FromWindow(Vec2 pixel) {
  return (Vec2(pixel.x, WindowSize().y - pixel.y) - Viewport().min) / Viewport().Size() * Size();
}

Vec2 Screen::ToWindow(Vec2 position) {
  const Vec2 pixel = Viewport().At(position / Size());
  return {pixel.x, WindowSize().y - pixel.y};
}
