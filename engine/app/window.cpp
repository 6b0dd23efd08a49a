/*
 * Runs an App in its window, one frame a turn: wait until the frame is due, hand the waiting SDL
 * events to Input, Screen and App, run the frame, then present it. Events are read after the wait,
 * so that a frame works with the newest input. Minimising pauses the App, lets that one frame run,
 * and then blocks on events instead of presenting until the window is back or the game quits.
 */
#include "engine/app/window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

std::optional<Key> KeyOf(SDL_Keycode code) {
  constexpr std::pair<SDL_Keycode, Key> kKeys[] = {{SDLK_ESCAPE, Key::Back}, {SDLK_AC_BACK, Key::Back},
                                                   {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter},
                                                   {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},
                                                   {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down}};
  for (const auto& [candidate, key] : kKeys) {
    if (candidate == code) return key;
  }
  return std::nullopt;
}

// Spaces frames by the target rate or the display's, whichever is lower, also where presenting does not wait
// for the display.
class Pacer {
 public:
  // Sleeps until the next frame is due and returns its length in seconds.
  float Await(int refreshRate) {
    const int target = App::TargetFrameRate();
    // A target of 0 or less leaves the display's rate in charge: on a 60 Hz display 30 gives 1/30
    // s, while 120 or 0 gives 1/60 s.
    const Seconds period(1.0f / (target > 0 ? std::min(target, refreshRate) : refreshRate));
    // A late frame is due at once and the schedule goes on from there, so lost time is not made up
    // by a burst of short frames.
    due_ = std::max(due_ + std::chrono::duration_cast<SteadyClock::duration>(period), SteadyClock::now());
    std::this_thread::sleep_until(due_);
    const SteadyClock::time_point now = SteadyClock::now();
    // With a period of 16.7 ms, a measured 17.5 ms is returned as 16.7, while 25 ms is returned as
    // it is.
    const Seconds length = now - std::exchange(last_, now);
    // Frames are shown a whole period apart however the thread's waking jitters, and motion should match.
    return std::chrono::abs(length - period) < 0.1f * period ? period.count() : length.count();
  }

 private:
  SteadyClock::time_point last_ = SteadyClock::now();
  SteadyClock::time_point due_ = last_;
};

class WindowLoop {
 public:
  explicit WindowLoop(App& app) : app_(app), surface_(Renderer::GetSurface()) {}

  void Run() {
    while (!App::IsQuitting()) {
      const float seconds = pacer_.Await(surface_.RefreshRate());
      for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
      // The frame after minimising still runs, paused: it silences the sound and saves.
      app_.Frame(seconds);
      minimised_ ? SleepWhileMinimised() : surface_.Present();
    }
  }

 private:
  void SleepWhileMinimised() {
    for (SDL_Event event; minimised_ && !App::IsQuitting() && SDL_WaitEvent(&event);) Handle(event);
    // A fresh Pacer measures from now; the old one would return the whole time asleep as the next
    // frame's length.
    pacer_ = {};
  }

  // SDL reports the first touch as the mouse.
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        return App::Quit();
      case SDL_WINDOWEVENT:
        return Handle(event.window);
      case SDL_MOUSEMOTION:
        return Input::QueueMove(OnScreen(event.motion.x, event.motion.y));
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        return Input::QueueButton(event.button.state == SDL_PRESSED,
                                  OnScreen(event.button.x, event.button.y));
      case SDL_MOUSEWHEEL:
        return Input::QueueWheel(event.wheel.preciseY);
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A held key repeats its key-down, and the repeats are dropped here.
        if (const auto key = KeyOf(event.key.keysym.sym); key && !event.key.repeat) {
          Input::QueueKey(*key, event.key.state == SDL_PRESSED);
        }
        return;
    }
  }

  void Handle(const SDL_WindowEvent& event) {
    switch (event.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Screen::SetWindowSize(surface_.PixelSize());
      case SDL_WINDOWEVENT_MINIMIZED:
        return SetMinimised(true);
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        return SetMinimised(false);
    }
  }

  void SetMinimised(bool minimised) {
    // Restoring can bring several of these events in a row, and App wants one Resume for each
    // Pause, so only a real change of state gets through.
    if (std::exchange(minimised_, minimised) != minimised) minimised ? App::Pause() : App::Resume();
  }

  Vec2 OnScreen(int x, int y) const {
    // SDL gives whole window units, so the middle of the unit is taken and scaled to pixels: 10 at
    // a density of 2 becomes 21.
    return Screen::FromWindow((Vec2(x, y) + 0.5f) * surface_.PixelDensity());
  }

  App& app_;
  Render::Surface& surface_;
  Pacer pacer_;
  bool minimised_ = false;
};

}  // namespace

void RunInWindow(App& app) { WindowLoop(app).Run(); }
