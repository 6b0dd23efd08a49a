#include "engine/app/app.h"

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/memory.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/physics/smoothed.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/storage/database.h"
#include "engine/storage/files.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touchable.h"

namespace {

struct State {
  App::Options options;
  std::optional<FolderLock> lock;
  Event<> frameBegan;
  Event<> screenResized;
  Vec2 fittedSize{0};  // the Screen's size that screenResized last told of
  int pauses = 0;
  int targetFrameRate = 60;
  bool quitting = false;
};

State& state() { return PerRun<State>(); }

void AnnouncePause(bool paused) {
  for (Component* component : Scenes::FindAll<Component>()) {
    if (component->IsRunning()) World::Guard(*component, [&] { component->OnPause(paused); });
  }
}

void Start(App::Options options) {
  State& s = state();
  s.options = std::move(options);
  if (s.lock.emplace(s.options.dataFolder).IsHeldByAnother()) {
    throw std::runtime_error(fmt::format("the game is already running on {}", s.options.dataFolder.string()));
  }
  Log::SetAsked(std::getenv("PELQUIN_LOG") != nullptr);
  Random::Seed(s.options.seed);
  Screen::SetWindowSize(s.options.windowSize);
  s.fittedSize = Screen::Size();
  if (s.options.virtualClock) Clock::MakeVirtual(*s.options.virtualClock);
  Store::Backend();
  ReturnLargeBlocksAtOnce();
  Renderer::Start();
}

void Update(World& world) {
  Canvas::FitAll();
  Ui::DispatchPointer();
  world.RunStartHooks();
  while (Time::BeginStep()) {
    Physics::BeginStep();
    world.RunHooks(FrameHook::Step);
    Tweens::Step();
    Physics::Step();
    Tasks::Run(Tasks::Phase::Step);
  }
  if (!world.frozen) Physics::DispatchPointer();
  world.RunHooks(FrameHook::Frame);
  Tasks::Run(Tasks::Phase::Frame);
  Tweens::Update();
  world.RunHooks(FrameHook::Animate);
  Smoothing::Show();
  world.RunHooks(FrameHook::Late);
  world.RunDestruction();
  Tweens::EndFrame();
  Canvas::FitAll();  // again, since the camera may have moved
  Audio::Update();
}

}  // namespace

App::App(Options options) {
  try {
    Start(std::move(options));
  } catch (...) {
    RunDetail::End();
    throw;
  }
}

App::~App() {
  Pause();
  World::Get().DestroyEverything();
  Store::Backend().Commit();
  RunDetail::End();
}

App::FrameCost App::Frame(float seconds) {
  FrameCost cost;
  const double began = Time::ThreadMilliseconds();
  Renderer::TakeDriverMilliseconds();  // whoever drew the last frame after it spent that
  World& world = World::Get();

  // A frame that begins paused stays so, lest the tap that closes an ad reach the game beneath it.
  world.frozen = IsPaused();
  Time::BeginFrame(seconds, world.frozen);
  Input::BeginFrame(world.frozen);
  World::Guard(Scenes::System(), [] { state().frameBegan(); });
  if (const Vec2 size = Screen::Size(); size != state().fittedSize) {
    state().fittedSize = size;
    World::Guard(Scenes::System(), [] { state().screenResized(); });
  }
  // What the last frame did not show, such as the list under the curtain that covers a load, makes way before
  // anything of the new scene goes up, as it does for a screen that opens with the scene and takes a picture.
  if (!world.frozen && Scenes::HasLoadsDue()) Renderer::ReleaseUnused();
  if (!world.frozen) cost.loadedScene = Scenes::RunLoads();
  if (cost.loadedScene) Time::RestartSteps();
  Update(world);

  // A scene that loads under a cover, such as the curtain, has its art uploaded now rather than as the cover
  // opens; and the art of a scene that goes makes way before what it uncovers is uploaded.
  cost.drawCalls = Renderer::Record(cost.loadedScene);
  double measuringMs = 0;
  if (Setup().measuresFill) {
    const double measuring = Time::ThreadMilliseconds();
    cost.fill = Renderer::Fill();
    measuringMs = Time::ThreadMilliseconds() - measuring;
  }
  Renderer::ReleaseUnused(cost.loadedScene || world.IsUnloading() ? 0 : Renderer::kUnseenFramesKept);
  Setup().drawing == Drawing::EveryFrame ? Renderer::Submit() : Renderer::Upload();

  Tweens::AfterDrawing();
  Smoothing::Hide();
  Tasks::Run(Tasks::Phase::EndOfFrame);
  const bool unloadedScene = world.Sweep();
  Store::Backend().Commit();
  // Only now: the sweep is what frees an old scene, and a new one's art has had first pick of it.
  double returnedMs = 0;
  if (Renderer::TakeReleased() || cost.loadedScene || unloadedScene) {
    const double swept = Time::ThreadMilliseconds();
    ReturnFreeMemory();
    returnedMs = Time::ThreadMilliseconds() - swept;
  }
  // Also what end-of-frame routines had the driver do, such as reading back the screen.
  cost.driverMs = Renderer::TakeDriverMilliseconds() + returnedMs;
  cost.cpuMs = Time::ThreadMilliseconds() - began - cost.driverMs - measuringMs;
  return cost;
}

const App::Options& App::Setup() { return state().options; }

void App::Pause() {
  if (state().pauses++ > 0) return;
  World::Get().frozen = true;
  AnnouncePause(true);
}

void App::Resume() {
  if (state().pauses > 0 && --state().pauses == 0) AnnouncePause(false);
}

bool App::IsPaused() { return state().pauses > 0; }
Event<>& App::FrameBegan() { return state().frameBegan; }
Event<>& App::ScreenResized() { return state().screenResized; }
int App::TargetFrameRate() { return state().targetFrameRate; }
void App::SetTargetFrameRate(int rate) { state().targetFrameRate = rate; }
void App::Quit() { state().quitting = true; }
bool App::IsQuitting() { return state().quitting; }
