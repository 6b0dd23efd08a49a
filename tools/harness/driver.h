#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

// Runs the engine without a window, on a virtual clock at 60 frames a second, and plays it through real
// input. Positions are on the Screen. Whatever cannot be done throws std::runtime_error.
class Driver {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  struct Options {
    std::filesystem::path dataFolder;  // empty: a fresh one, removed afterwards
    uint64_t seed = 1;
    Vec2i size{1080, 1920};
    bool draws = false;                  // needed for Shot, and for what the game itself reads back
    bool submits = false;                // with `draws`, hands every frame to the driver, as a window would
    std::optional<Clock::Moment> clock;  // nothing: noon on a fixed day
  };

  // The frames since the last TakeStats. Those that loaded a scene count only towards `loadMs`.
  struct Stats {
    int frames = 0;
    double cpuMsP99 = 0;
    double cpuMsMax = 0;
    int drawCallsMax = 0;
    float fillMax = 0;     // in screens
    float fillEndMax = 0;  // of the frames once a level has been decided, such as its end screen's
    Renderer::FillShares fillBy, fillEndBy;  // of those two frames, when the run explains fill
    double loadMs = 0;                       // of the latest load
  };

  Driver() : Driver(Options()) {}
  explicit Driver(Options options);
  virtual ~Driver();

  // Quits, and starts the engine afresh on the same data folder.
  void Relaunch();
  // The same after a crash or a power cut: the files are as the last frame left them, and nothing that
  // quitting would have done reaches them. `meanwhile` is given the data folder before the next start.
  void RelaunchAfterKill(const std::function<void(const std::filesystem::path&)>& meanwhile = {});

  // Sends the app to the background and brings it back. Saying either twice changes nothing.
  void Minimise(bool minimised);

  void Frames(int count = 1);
  void Wait(float seconds);
  // Runs frames until the condition holds; false if it still does not after `seconds`.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, float seconds = 10);
  // The same, but throws, saying what it was waiting for.
  void Await(std::string_view what, const std::function<bool()>& condition, float seconds = 10);

  // One frame each.
  void Down(Vec2 position);
  void Move(Vec2 position);
  void Up();
  void Press(Key key);
  void Scroll(float notches);

  void Tap(Vec2 position);
  void Glide(Vec2 to, float seconds);  // from where the pointer is, held or not
  void Drag(Vec2 from, Vec2 to, float seconds = 0.3f);

  // The active object with that name or path (see Object::Find), or null.
  using Filter = bool (*)(const Object&);
  static Object* Find(std::string_view path, Filter filter = nullptr);
  static Object& Get(std::string_view path);
  static Vec2 MiddleOf(const Object& object);
  static bool IsWithinReach(const Object& object);  // of a tap on its middle
  void Tap(const Object& object) { Tap(MiddleOf(object)); }
  void Tap(const Component& component) { Tap(component.Owner()); }
  // Of several with that name, one that is within reach.
  void Click(std::string_view path);

  // The one active T.
  template <class T>
  static T& The() {
    if (T* found = Scenes::Find<T>()) return *found;
    throw std::runtime_error(fmt::format("there is no active {}", typeid(T).name()));
  }

  const std::filesystem::path& DataFolder() const { return options_.dataFolder; }

  void Shot(const std::filesystem::path& png);
  Stats TakeStats();
  static double ResidentMegabytes();
  // Has the stats say who fills the frames that fill most, which slows those frames.
  void ExplainFill() { explainsFill_ = true; }

 protected:
  virtual void AfterFrame() {}
  // Whether the frames that follow count towards the stats.
  void CountFrames(bool counts) { countsFrames_ = counts; }
  // The fill over which a frame is to be explained, as it would be a new most.
  virtual float FillToExplain() const;
  // Of the latest frame, if explained.
  const Renderer::FillShares& FillShares() const { return fillShares_; }
  // Whether a level has been decided and its ending shows.
  virtual bool IsLevelDecided() const { return false; }
  bool OwnsFolder() const { return ownsFolder_; }

 private:
  void StartEngine();

  Options options_;
  bool ownsFolder_ = false;
  bool minimised_ = false;
  std::optional<App> app_;
  std::vector<double> cpuMs_;
  Stats stats_;
  bool explainsFill_ = false;
  bool countsFrames_ = true;
  Renderer::FillShares fillShares_;
};
