/*
 * Drives the engine through a scripted Driver and checks what frames, loads, pauses and relaunches
 * do to objects, components and routines. Probe appends the name of each hook to the fixture's
 * trace, so that an order of calls is compared as one string, while Counter shows through a number
 * which routines and delayed calls have run. Tests set up a scene, advance it with Frames() or
 * Wait(), then compare. Those outside the fixture make a Driver of their own first.
 */
#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/screen.h"
#include "engine/scene/templates.h"
#include "engine/storage/store.h"
#include "tools/harness/driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Writes each hook that it gets into a shared trace, and can act inside one.
struct Probe : Component {
  explicit Probe(std::string& trace) : trace(trace) {}

  std::string& trace;
  std::map<std::string, std::function<void()>> actions;

  // Notes the hook before acting, so that one whose action throws or destroys its owner is still
  // in the trace.
  void Note(const std::string& hook) {
    trace += hook + " ";
    if (actions.contains(hook)) actions[hook]();
  }

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnStep() override { Note("step"); }
  void OnFrame() override { Note("frame"); }
  void OnAnimate() override { Note("animate"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }

  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      Note("routine");
      co_await EndOfFrame{};
      Note("end");
    }
  }
};

struct Counter : Component {
  int count = 0;

  Routine CountAfter(float seconds) {
    co_await Wait{seconds};
    ++count;
  }
  // Waits for nothing, so it has ended by the time the Start() or co_await that runs it goes on.
  Routine CountNow() {
    ++count;
    co_return;
  }
  Routine Nested() {
    co_await CountNow();
    co_await CountAfter(0.5f);
    co_await WaitUntil{[this] { return count > 5; }};
    count = 100;
  }
  // Takes end by value, because a coroutine keeps such parameters in its own frame; a reference
  // would outlive the temporary that is passed in.
  Routine EndItself(std::function<void()> end) {
    co_await NextFrame{};
    end();
    // Touches the component after end() may have removed it, so its memory has to last until the
    // routine next waits.
    ++count;
    co_await NextFrame{};
    ADD_FAILURE() << "ran on";
  }
};

class SceneTest : public testing::Test {
 protected:
  std::string Take() { return std::exchange(trace, {}); }

  // Declared ahead of the driver and so destroyed after it, because probes write to it through a
  // reference.
  std::string trace;
  Driver driver;
  Scene& scene = Scenes::Load("Test", [](Scene&) {});
};

TEST_F(SceneTest, AFrameRunsItsPhasesInOrder) {
  Time::SetScale(1.5f);  // one physics step in the first frame
  // Spawn runs create and enable before it returns; objects added straight to the running scene
  // wait for a frame.
  auto& probe = Spawn([&](Object& parent) -> Probe& { return parent.Add("a").With<Probe>(trace); }, scene);
  EXPECT_EQ(Take(), "create enable ");
  probe.Start(probe.Loop());
  probe.After(0, [&] { probe.Note("call"); });
  // Destroy() lets the frame finish: animate and late still come before disable and destroy. The
  // routine does not reach its end of frame, so "end" is missing.
  probe.actions["frame"] = [&] { probe.Owner().Destroy(); };
  // Disabled before its first frame, this probe adds just the leading "create".
  scene.Add("b").With<Probe>(trace).SetEnabled(false);
  driver.Frames();
  EXPECT_EQ(Take(), "create start step frame routine call animate late disable destroy ");

  auto& next = scene.Add("c").With<Probe>(trace);
  next.Start(next.Loop());
  driver.Frames();
  EXPECT_EQ(Take(), "create enable start step frame routine animate late end ");
}

TEST_F(SceneTest, CreationWaitsForTheWholeSceneAndForActivation) {
  Ref<Object> hidden;
  Scenes::Load("Other", [&](Scene& other) {
    // hidden is filled in further down, so this holds only if create waits for the whole loader.
    other.Add("first").With<Probe>(trace).actions["create"] = [&] { EXPECT_TRUE(hidden); };
    other.Add("toggled").Hidden().With<Probe>(trace).SetActive(true);
    EXPECT_EQ(trace, "");
    hidden = other.Add("hidden").Hidden();
    hidden->Add("child").With<Probe>(trace);
  });
  EXPECT_EQ(Take(), "create enable create enable ");
  // The first activation brings the delayed create; after that only enable and disable alternate.
  hidden->SetActive(true).SetActive(false).SetActive(true);
  EXPECT_EQ(Take(), "create enable disable enable ");
}

TEST_F(SceneTest, AnObjectMayDestroyItselfInsideAnyHook) {
  for (const char* hook : {"create", "enable", "start", "step", "frame", "animate", "late"}) {
    // Refs, not references, since both have to turn empty when the parent is destroyed.
    const Ref<Probe> probe = scene.Add("a").With<Probe>(trace);
    const Ref<Object> child = probe->Owner().Add("child");
    probe->actions[hook] = [&] { probe->Owner().DestroyNow(); };
    driver.Frames(3);
    EXPECT_FALSE(probe || child) << hook;
    EXPECT_THAT(Take(), testing::EndsWith("destroy ")) << hook;
  }
  EXPECT_EQ(Scenes::ObjectCount(), 0);
}

TEST_F(SceneTest, ARefStaysEmptyWhenItsSlotIsUsedAgain) {
  const Ref<Object> old = scene.Add("old");
  old->DestroyNow();
  const Ref<Object> young = scene.Add("young");
  EXPECT_TRUE(young);
  EXPECT_FALSE(old);
  EXPECT_THROW(old->Hidden(), std::logic_error);
}

TEST_F(SceneTest, RoutinesNestAndKeepTime) {
  auto& counter = scene.Add("a").With<Counter>();
  // Start() runs the routine up to its first real wait, so the count is 1 at once. The 0.5 s then
  // take 30 frames: nothing at 29, the second count at 30.
  const Task task = counter.Start(counter.Nested());
  EXPECT_EQ(counter.count, 1);
  driver.Frames(29);
  EXPECT_EQ(counter.count, 1);
  driver.Frames();
  EXPECT_EQ(counter.count, 2);
  counter.count = 6;
  driver.Frames();
  EXPECT_EQ(counter.count, 100);
  EXPECT_FALSE(task.IsRunning());
}

TEST_F(SceneTest, AtTimeScaleZeroOnlyUnscaledAndZeroWaitsEnd) {
  auto& counter = scene.Add("a").With<Counter>();
  Time::SetScale(0);
  // A wait of zero still gives way once, so the count stays 0 until a frame runs. The final 11 is
  // 1 from here and 10 from the unscaled call; the scaled 0.1 s never pass.
  counter.Start(counter.CountAfter(0));
  counter.Start(counter.CountAfter(0.1f));
  counter.AfterUnscaled(0.1f, [&] { counter.count += 10; });
  EXPECT_EQ(counter.count, 0);
  driver.Wait(1);
  EXPECT_EQ(counter.count, 11);
}

TEST_F(SceneTest, DeactivationStopsRoutinesButNotDelayedCalls) {
  Object& parent = scene.Add("parent");
  auto& counter = parent.Add("a").With<Counter>();
  counter.Start(counter.CountAfter(0.1f));
  counter.Every(0.25f, [&] { counter.count += 10; });
  // Stops CountAfter() for good, as activation does not restart it, and ends inactive so that
  // CountNow() does not run either. Every() goes on: four calls of 10 in one second make 40.
  parent.SetActive(false).SetActive(true).SetActive(false);
  counter.Start(counter.CountNow());
  driver.Wait(1);
  EXPECT_EQ(counter.count, 40);
  parent.DestroyNow();
  EXPECT_EQ(Tasks::LiveCount(), 0);
}

TEST_F(SceneTest, ARoutineMayEndItselfFromInside) {
  const std::function<void(Counter&)> ways[] = {
      [](Counter& c) { c.StopRoutines(); },
      [](Counter& c) { c.SetActive(false); },
      [](Counter& c) { c.RemoveNow(); },
      [](Counter& c) { c.Owner().DestroyNow(); },
  };
  for (const auto& way : ways) {
    auto& counter = scene.Add("a").With<Counter>();
    const Task task = counter.Start(counter.EndItself([&] { way(counter); }));
    driver.Frames(3);
    EXPECT_FALSE(task.IsRunning());
  }
}

TEST_F(SceneTest, AnExceptionIsAFaultAndTheFrameGoesOn) {
  scene.Add("bad").With<Probe>(trace).actions["frame"] = [] { throw std::runtime_error("oops"); };
  scene.Add("good").With<Probe>(trace);
  driver.Frames();
  // The probe that threw still gets its animate, so a fault costs it one hook and not the rest of
  // the frame.
  EXPECT_THAT(Take(), HasSubstr("frame frame animate animate"));
  EXPECT_THAT(Log::TakeFaults(), ElementsAre("Test/bad: oops"));
}

TEST_F(SceneTest, HandlersEndWithTheirOwnerAndMayChangeTheEvent) {
  auto event = std::make_unique<Event<int>>();
  Object& a = scene.Add("a");
  Object& b = scene.Add("b");
  // Handlers run in the order they were added, so b is gone before its own turn comes.
  event->Add(a, [&](int) { b.DestroyNow(); });
  event->Add(b, [&](int) { trace += "b"; });
  event->Add(a, [&](int) { trace += "ended"; }).End();
  // Destroys the event in the middle of its call; the handler after this one must still get its 7.
  event->Add(a, [&](int) { event.reset(); });
  event->Add(a, [&](int n) { trace += std::to_string(n); });
  (*event)(7);
  EXPECT_EQ(Take(), "7");

  Reactive<int> gold(1);
  gold.Watch(a, [&](int n) { trace += std::to_string(n); });
  // Watch() has already told the 1. Setting an equal value is no change, so this 1 and the second
  // 2 add nothing.
  for (int n : {1, 2, 2, 3}) gold.Set(n);
  EXPECT_EQ(Take(), "123");
}

TEST_F(SceneTest, ScenesLoadAloneOrOnTopAndAFailedLoadChangesNothing) {
  const Ref<Object> kept = scene.Add("kept");
  const Ref<Object> lost = scene.Add("lost");
  Scenes::KeepAcrossLoads(kept);
  Scenes::Load(
      "Level", [](Scene&) {}, Scenes::Mode::OnTop);

  // Starts as something other than null, so that a null can come only from the callback.
  Scene* result = &scene;
  const auto broken = [&](Scene& level) {
    level.Add("a").With<Probe>(trace);
    // Fails the load after an object was added, whose probe must then never see its create.
    level.Data<int>("no_such_table");
  };
  Scenes::LoadLater(scene, "Broken", broken, Scenes::Mode::Alone, [&](Scene* loaded) { result = loaded; });
  driver.Frames();
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(Count(Scenes::Loaded()), 2);
  EXPECT_THAT(Log::TakeFaults(), ElementsAre(HasSubstr("no_such_table.json")));

  Scenes::Load("Next", [](Scene&) {});
  EXPECT_EQ(Count(Scenes::Loaded()), 1);
  EXPECT_TRUE(kept && !lost);
}

TEST_F(SceneTest, APauseFreezesAllButTheSystemScene) {
  auto& game = scene.Add("game").With<Probe>(trace);
  auto& ad = Scenes::System().Add("ad").With<Counter>();
  // Unscaled time stands still too: two seconds are waited out in the pause, yet this call does
  // not come.
  game.AfterUnscaled(0.5f, [&] { game.Note("call"); });
  driver.Down({5, 5});
  Take();
  const double before = Time::Now();
  App::Pause();
  ad.Start(ad.CountAfter(1));
  driver.Up();
  driver.Wait(2);
  EXPECT_EQ(Time::Now(), before);
  App::Resume();
  EXPECT_EQ(Take(), "pause resume ");
  EXPECT_EQ(ad.count, 1);
  driver.Frames();
  EXPECT_TRUE(Input::Released());
  EXPECT_THAT(Take(), testing::Not(HasSubstr("call")));
}

TEST_F(SceneTest, PlacesComposeThroughAnchorsTurnsAndScales) {
  Object& panel = scene.Add("panel").Size(200, 100).At(10, 0);
  Object& corner = panel.Add("corner").Anchor(kTopRight).At(-5, -5);
  Object& fill = panel.Add("fill").Stretch(10);
  // Half the panel is (100, 50); less 5 each way, plus the panel's own 10, that is (105, 45).
  EXPECT_EQ(corner.WorldPosition(), Vec3(105, 45, 0));
  panel.Size(400, 100).SetAngle(90).SetScale(2);
  EXPECT_EQ(fill.Size(), Vec2(380, 80));
  // In the panel the corner is at (195, 45); doubled (390, 90), turned (-90, 390), moved by 10
  // (-80, 390). The turn rounds, hence the tolerance.
  EXPECT_LT(glm::distance(corner.WorldPosition(), Vec3(-80, 390, 0)), 1e-3);
  // A new parent leaves the object where it is in the world, so its own values take over the
  // panel's turn and scale.
  corner.SetParent(scene);
  EXPECT_LT(glm::distance(corner.Position(), Vec3(-80, 390, 0)), 1e-3);
  EXPECT_EQ(corner.Angle(), 90);
  EXPECT_EQ(corner.Scale(), Vec3(2));
  EXPECT_THROW(panel.SetParent(fill), std::logic_error);
}

TEST_F(SceneTest, APoolReusesWhatItIsGivenBackOnce) {
  auto& pool = scene.Add("pool").With<Pool>([](Object& parent) -> Object& { return parent.Add("copy"); });
  Object& first = pool.Take();
  pool.Return(first);
  // Has to be ignored: held twice, the object would go to both takers below.
  pool.Return(first);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(&pool.Take(), &first);
  EXPECT_NE(&pool.Take(), &first);
  EXPECT_EQ(Templates::Spawn("nowhere", scene), nullptr);
}

TEST(Input, TapsWithinOneFrameAreSpreadOverSeveral) {
  Driver driver;
  // Each frame takes one change from the queue, so four changes fill four frames and the fifth has
  // none.
  for (bool down : {true, false, true, false}) Input::QueueButton(down, {1, 2});
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    driver.Frames();
    seen += Input::Pressed() ? 'v' : Input::Released() ? '^' : '.';
  }
  EXPECT_EQ(seen, "v^v^.");
}

TEST(Screen, IsLetterboxedBeyondItsRangeOfShapes) {
  Driver driver({.size = {2000, 960}});
  EXPECT_EQ(Screen::Size(), Vec2(1080, 1920));
  // At 960 pixels high, the widest shape of 1080 by 1920 is 540 wide, which leaves bars of (2000 -
  // 540) / 2 = 730. Screen y counts up, window y down.
  EXPECT_EQ(Screen::FromWindow({730, 0}), Vec2(0, 1920));
  Screen::SetWindowSize({540, 2000});
  EXPECT_EQ(Screen::Size(), Vec2(1080, 2520));
  // At half size the height of 2520 takes 1260 pixels, below a bar of (2000 - 1260) / 2 = 370, so
  // the bottom lies at 1630.
  EXPECT_EQ(Screen::ToWindow({1080, 0}), Vec2(540, 1630));
}

TEST(Screen, AChangeOfShapeIsToldOnceAtTheNextFrame) {
  Driver driver;
  Object& watcher = Scenes::Persistent().Add("watcher");
  std::vector<float> heights;
  App::ScreenResized().Add(watcher, [&] { heights.push_back(Screen::Size().y); });
  driver.Frames();
  Screen::SetWindowSize({540, 1200});
  EXPECT_THAT(heights, IsEmpty());
  driver.Frames(2);
  Screen::SetWindowSize({1080, 2400});  // the same shape, larger
  driver.Frames();
  App::Pause();
  // Changed during a pause, the shape still has to be told, just once, by the time play resumes.
  Screen::SetWindowSize({1080, 1920});
  driver.Frames();
  App::Resume();
  EXPECT_THAT(heights, ElementsAre(2400, 1920));
}

TEST(App, ARelaunchKeepsTheStoreAndNothingElse) {
  Driver driver;
  const Ref<Object> object = Scenes::Persistent().Add("a");
  Store::SetInt("gold", 5);
  Time::SetScale(0);
  driver.Relaunch();
  EXPECT_EQ(Store::GetInt("gold"), 5);
  // A value of another type counts as absent and gives the fallback.
  EXPECT_EQ(Store::GetString("gold", "none"), "none");
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(object);
  EXPECT_THAT(Log::TakeProblems(), IsEmpty());
}

}  // namespace

// Holds many small blocks, as a level's objects, meshes and decoded content do.
struct Hoard : Component {
  std::vector<std::unique_ptr<char[]>> blocks;

  void OnCreate() override {
    constexpr size_t kBlock = 2000, kBlocks = 40000;  // 80 MB
    // make_unique zeroes the block, which touches its pages and so makes them resident.
    for (size_t i = 0; i < kBlocks; ++i) blocks.push_back(std::make_unique<char[]>(kBlock));
  }
};

TEST(App, TheFrameThatUnloadsASceneGivesItsMemoryBack) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer holds on to freed memory, to catch its use";
#endif
  const std::map<std::string, std::function<void(Scene&, Object&)>> unloads = {
      {"in a load",
       [](Scene&, Object& owner) {
         Scenes::LoadLater(
             owner, "small", [](Scene&) {}, Scenes::Mode::Alone);
       }},
      {"alone", [](Scene& scene, Object&) { scene.Destroy(); }},
  };
  for (const auto& [name, unload] : unloads) {
    SCOPED_TRACE(name);
    Driver driver;
    Object& owner = Scenes::Persistent().Add("owner");
    Scene* large = nullptr;
    Scenes::LoadLater(
        owner, "large", [](Scene& scene) { scene.Add("hoard").With<Hoard>(); }, Scenes::Mode::OnTop,
        [&](Scene* loaded) { large = loaded; });
    driver.Frames();
    ASSERT_NE(large, nullptr);
    // Held above the hoard, so that the heap cannot simply shrink from its top once the hoard is freed.
    const auto pin = std::make_unique<char[]>(64);
    const double before = Driver::ResidentMegabytes();
    unload(*large, owner);
    // One frame has to both unload the scene and return the memory; 60 of the hoard's 80 MB leave
    // room for other changes.
    driver.Frames();
    EXPECT_LT(Driver::ResidentMegabytes(), before - 60);
  }
}
