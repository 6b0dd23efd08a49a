#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/base/math.h"
#include "engine/scene/event.h"
#include "engine/time/time.h"

// One run of the game: the frame loop, and the life of everything in PerRun. There is one at a time.
// A window or a test driver makes it, feeds it input and calls Frame.
class App {
 public:
  enum class Drawing {
    Never,       // no GL at all: draw lists are still made, and a read-back is blank
    OnRequest,   // off screen, and only the frames that are read back
    EveryFrame,  // into the window
  };

  struct Options {
    std::filesystem::path dataFolder;
    uint64_t seed = 0;
    Vec2i windowSize{1080, 1920};
    Drawing drawing = Drawing::Never;
    bool realDevices = false;                   // sound card, microphone, camera, rumble, browser
    std::optional<Clock::Moment> virtualClock;  // where it starts; nothing for the real one
    // Each frame's fill in its FrameCost, as the benches and tests read it. The work of finding it is no part
    // of the frame's CPU time.
    bool measuresFill = false;
  };

  struct FrameCost {
    double cpuMs = 0;     // this thread's time for the update and the draw list
    double driverMs = 0;  // its time in the GL driver, and in giving memory back to the system
    int drawCalls = 0;
    float fill = 0;  // in screens, if the options measure it
    bool loadedScene = false;
  };

  // Throws std::runtime_error, with a line for the player, if the data folder is in use or GL is missing.
  explicit App(Options options);
  // Pauses, destroys every scene and saves.
  ~App();

  // Runs one frame that lasted `seconds`.
  FrameCost Frame(float seconds);

  static const Options& Setup();
  static const std::filesystem::path& DataFolder() { return Setup().dataFolder; }

  // As a phone would: components get OnPause, and nothing outside the system scene runs until each Pause has
  // had its Resume.
  static void Pause();
  static void Resume();
  static bool IsPaused();

  // Raised at the start of every frame, paused or not: where outside services deliver their answers.
  static Event<>& FrameBegan();
  // Raised at the start of the first frame after the Screen has changed its size, as when a window is made
  // taller: for what was fitted to the old one. Canvases follow by themselves.
  static Event<>& ScreenResized();

  // Frames a second. They never come faster than the display's.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int rate);

  static void Quit();
  static bool IsQuitting();
};
