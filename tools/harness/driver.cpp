/*
 * Steps the engine in this process, one fixed frame at a time, and books what the frames cost.
 * Input calls queue an event and then go through Frames, which runs the app, hands over the
 * picture if asked, updates the stats and calls AfterFrame. Waits and their limits are counted in
 * frames, not in real time. Objects are looked up by walking the active trees. Both relaunches
 * carry the data folder and the clock over to a new app.
 */
#include "tools/harness/driver.h"

#include "engine/render/renderer.h"
#include "engine/render/surface.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/storage/database.h"
#include "engine/storage/store.h"

namespace {

// Whether the names in `path` are those of the object and, in order, of some of its ancestors.
bool Matches(const Object& object, std::string_view path) {
  // With no slash, npos + 1 wraps to 0 and the whole path is the wanted name; the cut at a dot or
  // colon below relies on the same.
  const size_t slash = path.rfind('/');
  // An object named after its type may be asked for without the namespace.
  const std::string_view name = object.name, wanted = path.substr(slash + 1);
  if (name != wanted && name.substr(name.find_last_of(".:") + 1) != wanted) return false;
  if (slash == path.npos) return true;
  // Ancestors may be skipped: "Shop/Buy" finds a Buy in a Panel in Shop. A nearer namesake that
  // lacks the rest of the path does not end the search.
  for (const Object* above = object.Parent(); above; above = above->Parent()) {
    if (Matches(*above, path.substr(0, slash))) return true;
  }
  return false;
}

// Back to front, so that of two objects with one name the one that is in front tends to be found.
Object* FindActive(Object& object, std::string_view path, Driver::Filter filter) {
  // An inactive object hides all that is below it. A root, having no parent, is never the answer
  // itself, though a path may name it as an ancestor.
  if (!object.IsActive()) return nullptr;
  if (object.Parent() && Matches(object, path) && (!filter || filter(object))) return &object;
  for (int i = object.ChildCount() - 1; i >= 0; --i) {
    if (Object* found = FindActive(object.Child(i), path, filter)) return found;
  }
  return nullptr;
}

// Rounded, as 1/60 has no exact float and cutting off could lose a frame: 0.3 s is 18 frames.
int FramesIn(float seconds) { return static_cast<int>(std::lround(seconds / Driver::kFrameSeconds)); }

}  // namespace

// The folder is read from options_, declared before ownsFolder_ and so already filled; the
// parameter has been moved from.
Driver::Driver(Options options) : options_(std::move(options)), ownsFolder_(options_.dataFolder.empty()) {
  if (ownsFolder_) {
    std::string name = std::filesystem::temp_directory_path() / "pelquin-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary data folder");
    options_.dataFolder = name;
  }
  if (!options_.clock) options_.clock = Clock::Parse("2026-06-15 12:00:00");
  StartEngine();
}

Driver::~Driver() {
  // The app goes first, since quitting may still write to the folder. The error code keeps the
  // removal from throwing out of a destructor.
  app_.reset();
  std::error_code ignored;
  if (ownsFolder_) std::filesystem::remove_all(options_.dataFolder, ignored);
}

void Driver::StartEngine() {
  app_.emplace(App::Options{.dataFolder = options_.dataFolder,
                            .seed = options_.seed,
                            .windowSize = options_.size,
                            .drawing = options_.draws ? App::Drawing::OnRequest : App::Drawing::Never,
                            .virtualClock = options_.clock,
                            .measuresFill = true});
}

void Driver::Relaunch() {
  // Taken before the app goes, so that the next start carries on from this time and not from the
  // first start's.
  options_.clock = Clock::Now();
  ++options_.seed;
  minimised_ = false;
  app_.reset();
  StartEngine();
}

void Driver::RelaunchAfterKill(const std::function<void(const std::filesystem::path&)>& meanwhile) {
  namespace fs = std::filesystem;
  // Copied while the app still runs, because quitting writes. What quitting leaves is then deleted
  // and the copy renamed into its place, which works as a sibling folder is on the same file
  // system.
  const fs::path left = options_.dataFolder.string() + ".killed";
  fs::remove_all(left);
  // A write in the background may rename its file in the meantime: what is gone by then was not left.
  fs::create_directories(left);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(options_.dataFolder)) {
    const fs::path copy = left / fs::relative(entry.path(), options_.dataFolder);
    std::error_code vanished;
    if (entry.is_directory(vanished)) {
      fs::create_directories(copy);
    } else {
      fs::copy_file(entry.path(), copy, vanished);
    }
  }
  options_.clock = Clock::Now();
  ++options_.seed;
  minimised_ = false;
  app_.reset();
  fs::remove_all(options_.dataFolder);
  fs::rename(left, options_.dataFolder);
  if (meanwhile) meanwhile(options_.dataFolder);
  StartEngine();
}

void Driver::Minimise(bool minimised) {
  // The exchange gives the old state, so only a change pauses or resumes; the commit runs either
  // way.
  if (std::exchange(minimised_, minimised) != minimised) minimised ? App::Pause() : App::Resume();
  Store::Backend().Commit();
}

void Driver::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Set before the frame runs, since the shares are gathered while it draws.
    if (explainsFill_) Renderer::ExplainFillOver(FillToExplain());
    const App::FrameCost cost = app_->Frame(kFrameSeconds);
    fillShares_ = explainsFill_ ? Renderer::TakeFillShares() : Renderer::FillShares();
    // As a window's frame ends: a driver that is never held back queues frame after frame, and what they use.
    if (options_.draws && options_.submits) {
      Renderer::Submit();
      Renderer::GetSurface().Present();
    }
    if (!countsFrames_) {
      AfterFrame();
      continue;
    }
    ++stats_.frames;
    stats_.drawCallsMax = std::max(stats_.drawCallsMax, cost.drawCalls);
    if (cost.fill > stats_.fillMax) {
      stats_.fillMax = cost.fill;
      stats_.fillBy = fillShares_;
    }
    // A frame after the decision can raise both maxima, as it has already been held against
    // fillMax.
    if (IsLevelDecided() && cost.fill > stats_.fillEndMax) {
      stats_.fillEndMax = cost.fill;
      stats_.fillEndBy = fillShares_;
    }
    if (cost.loadedScene) {
      // A load's time stays out of cpuMs_, where it would distort the percentile; a later load
      // replaces it.
      stats_.loadMs = cost.cpuMs + cost.driverMs;
    } else {
      cpuMs_.push_back(cost.cpuMs);
    }
    AfterFrame();
  }
}

float Driver::FillToExplain() const {
  // The lower of the two, as passing either makes a new most: with 3 and 2, a frame of 2.5 needs
  // explaining for fillEndMax.
  return IsLevelDecided() ? std::min(stats_.fillMax, stats_.fillEndMax) : stats_.fillMax;
}

void Driver::Wait(float seconds) { Frames(FramesIn(seconds)); }

bool Driver::WaitUntil(const std::function<bool()>& condition, float seconds) {
  // Tested before the first frame and again after the last, so a condition that already holds
  // costs no frame and 0 seconds still tests once.
  for (int left = FramesIn(seconds); !condition(); --left) {
    if (left <= 0) return false;
    Frames();
  }
  return true;
}

void Driver::Await(std::string_view what, const std::function<bool()>& condition, float seconds) {
  if (!WaitUntil(condition, seconds))
    throw std::runtime_error(fmt::format("waited {} s for {}", seconds, what));
}

void Driver::Down(Vec2 position) {
  Input::QueueButton(true, position);
  Frames();
}

void Driver::Move(Vec2 position) {
  Input::QueueMove(position);
  Frames();
}

void Driver::Up() {
  Input::QueueButton(false, Input::Position());
  Frames();
}

void Driver::Press(Key key) {
  Input::QueueKey(key, true);
  Frames();
  // Only queued: the release waits for whichever frame runs next.
  Input::QueueKey(key, false);
}

void Driver::Scroll(float notches) {
  Input::QueueWheel(notches);
  Frames();
}

void Driver::Tap(Vec2 position) {
  Down(position);
  Up();
}

void Driver::Glide(Vec2 to, float seconds) {
  const Vec2 from = Input::Position();
  // At least one step, so that a glide of 0 seconds still arrives and nothing is divided by zero.
  const int frames = std::max(1, FramesIn(seconds));
  for (int i = 1; i <= frames; ++i) Move(Lerp(from, to, static_cast<float>(i) / frames));
}

void Driver::Drag(Vec2 from, Vec2 to, float seconds) {
  Down(from);
  Glide(to, seconds);
  Up();
}

Object* Driver::Find(std::string_view path, Filter filter) {
  // What the device shows is in front of all else; then the newest scene.
  if (Object* found = FindActive(Scenes::System(), path, filter)) return found;
  const std::vector<Scene*> scenes = Scenes::All();
  for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
    if (Object* found = FindActive(**scene, path, filter)) return found;
  }
  return nullptr;
}

Object& Driver::Get(std::string_view path) {
  if (Object* found = Find(path)) return *found;
  throw std::runtime_error(fmt::format("there is no active object {}", path));
}

Driver::Stats Driver::TakeStats() {
  if (!cpuMs_.empty()) {
    std::ranges::sort(cpuMs_);
    // The nearest rank, rounded up: of 200 frames it is the 198th, index 197, and of a single
    // frame index 0.
    stats_.cpuMsP99 = cpuMs_[(cpuMs_.size() * 99 + 99) / 100 - 1];
    stats_.cpuMsMax = cpuMs_.back();
  }
  cpuMs_.clear();
  // All else starts from zero, but the latest load's time is kept for periods without a load.
  return std::exchange(stats_, {.loadMs = stats_.loadMs});
}

double Driver::ResidentMegabytes() {
  double totalPages = 0;
  double residentPages = 0;
  // The first two fields count pages, and the total is read only to get past it: 256 resident
  // pages of 4096 bytes are 1 MB.
  std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE) / (1 << 20);
}
