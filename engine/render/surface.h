#pragma once

#include "engine/base/math.h"

struct SDL_Window;

namespace Render {

// An OpenGL ES 3.0 context, current from construction on, and the window it belongs to.
class Surface {
 public:
  enum class Kind {
    Window,  // resizable, and shrunk to fit the desktop
    Hidden,  // needs no display
  };

  // Throws std::runtime_error with a line for the player.
  Surface(Kind kind, Vec2i size);
  ~Surface();
  Surface(const Surface&) = delete;

  bool IsHidden() const { return kind_ == Kind::Hidden; }
  Vec2i PixelSize() const;
  // Real pixels to each of the window system's, in which it reports the pointer.
  float PixelDensity() const;
  int RefreshRate() const;  // of its display; 60 when unknown
  void Present();

 private:
  [[noreturn]] void Fail(const char* reason);
  void Release();

  Kind kind_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace Render
