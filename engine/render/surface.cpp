#include "engine/render/surface.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <fmt/core.h>

#include <stdexcept>
#include <string_view>

namespace Render {
namespace {

Vec2i FitToDesktop(Vec2i size) {
  constexpr float kShare = 0.92f;  // leaves room for the title bar
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
  const Vec2 room = kShare * Vec2(desktop.w, desktop.h) / Vec2(size);
  return glm::round(Vec2(size) * std::min({1.0f, room.x, room.y}));
}

// With no display SDL settles for a driver that shows nothing, which is right only when asked for.
bool FellBackToNoDisplay() {
  return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
}

}  // namespace

Surface::Surface(Kind kind, Vec2i size) : kind_(kind) {
  if (IsHidden()) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // nobody would read the quit event
  }
  // Left to try Wayland where there is none, SDL has that library print a complaint of its own.
  if (!SDL_getenv("WAYLAND_DISPLAY"))
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,KMSDRM", SDL_HINT_DEFAULT);
  videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoStarted_) Fail(fmt::format("there is no display ({})", SDL_GetError()).c_str());
  if (FellBackToNoDisplay()) Fail("there is no display");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
    SDL_GL_SetAttribute(bits, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  size = IsHidden() ? Vec2i(1) : FitToDesktop(size);
  const Uint32 flags = IsHidden() ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow("Pelquin Mini Games", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_OPENGL | flags);
  if (window_) context_ = SDL_GL_CreateContext(window_);
  if (!context_) Fail(SDL_GetError());
  if (IsHidden()) return;
  SDL_SetWindowMinimumSize(window_, 180, 320);
  SDL_GL_SetSwapInterval(1);
  SDL_StopTextInput();
}

Surface::~Surface() { Release(); }

void Surface::Fail(const char* reason) {
  const std::string line = fmt::format("cannot open a window with OpenGL ES 3.0: {}", reason);
  Release();
  throw std::runtime_error(line);
}

void Surface::Release() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i Surface::PixelSize() const {
  Vec2i size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

float Surface::PixelDensity() const {
  int width = 1;
  SDL_GetWindowSize(window_, &width, nullptr);
  return static_cast<float>(PixelSize().x) / width;
}

int Surface::RefreshRate() const {
  SDL_DisplayMode mode{};
  SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode);
  return mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

void Surface::Present() {
  // Nothing shows a hidden surface, so nothing holds the driver back as a display's swap does: it waits for
  // the frame instead.
  if (IsHidden()) return glFinish();
  SDL_GL_SwapWindow(window_);
}

}  // namespace Render
