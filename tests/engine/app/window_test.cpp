#include "engine/app/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/app/app.h"
#include "engine/engine.h"
#include "tests/engine/storage/scratch_folder.h"

namespace {

using namespace std::chrono_literals;

void Send(Uint8 windowEvent) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = windowEvent;
  event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&event);
}

// Minimises the window on its third frame and quits three frames after it is restored, noting what it sees.
class Watch : public Component {
 public:
  int frames = 0;
  int framesMinimised = 0;
  float firstDeltaBack = 0;
  std::vector<bool> pauses;
  std::atomic<bool> isPaused = false;  // for the thread that restores the window

  void OnFrame() override {
    ++frames;
    if (App::IsPaused()) ++framesMinimised;
    if (frames == 3) Send(SDL_WINDOWEVENT_MINIMIZED);
    if (!App::IsPaused() && framesMinimised > 0 && !firstDeltaBack) firstDeltaBack = Time::UnscaledDelta();
    if ((firstDeltaBack && ++framesBack_ == 3) || frames == 600) App::Quit();
  }
  void OnPause(bool paused) override {
    pauses.push_back(paused);
    isPaused = paused;
  }

 private:
  int framesBack_ = 0;
};

// A real window on the driver that shows nothing, fed the events that a window system would send.
TEST(Window, WhileMinimisedItRunsNoFrameAndWaitsPausedThenComesBackCleanly) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ScratchFolder data;
  {
    App app({.dataFolder = data.Path(), .drawing = App::Drawing::EveryFrame});
    Watch& watch = Scenes::System().Add("watch").With<Watch>();
    // The restore comes from elsewhere, as the window system's would, while the loop waits.
    std::jthread restorer([&watch](std::stop_token stop) {
      while (!stop.stop_requested() && !watch.isPaused) std::this_thread::sleep_for(1ms);
      std::this_thread::sleep_for(300ms);
      Send(SDL_WINDOWEVENT_RESTORED);
    });
    RunInWindow(app);
    // Of the frames that a busy loop would run in 0.3 s, only the one that silences the sound and saves.
    EXPECT_EQ(watch.framesMinimised, 1);
    EXPECT_EQ(watch.pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(App::IsPaused());
    // The wait is not played as one long frame.
    EXPECT_GT(watch.firstDeltaBack, 0);
    EXPECT_LT(watch.firstDeltaBack, 0.1f);
  }
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
