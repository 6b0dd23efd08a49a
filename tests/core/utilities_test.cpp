/*
 * Checks the small helpers of the core on their own: formatting, random picks, colours, the state
 * machine, singletons, pools and scene components. CoreUtilities gives each test a running engine
 * and a scene with nothing but a camera. Components are added to that scene, and the engine is
 * stepped with driver.Frames or driver.Wait before the result is read, since updates and delayed
 * removals need frames to happen. The state machine needs no engine and is tested without the
 * fixture.
 */
#include <gmock/gmock.h>

#include <set>

#include "core/camera_components.h"
#include "core/colors.h"
#include "core/extensions.h"
#include "core/fsm.h"
#include "core/helper.h"
#include "core/material_manager.h"
#include "core/name_generator.h"
#include "core/physics_utilities.h"
#include "core/prefab_storage.h"
#include "core/scene_services.h"
#include "core/scene_utilities.h"
#include "core/singleton.h"
#include "core/ui_ulti.h"
#include "engine/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "tools/harness/driver.h"

namespace {

using namespace Pelquin;
using namespace Pelquin::Utilities;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class CoreUtilities : public testing::Test {
 protected:
  // Declared before the scene: members are built in this order, and the scene is loaded into the
  // running engine.
  Driver driver;
  Scene& scene = Scenes::Load("test", [](Scene& s) { s.Add("camera").At(0, 0, -10).With<Camera>(); });
};

TEST_F(CoreUtilities, TimesAreFormattedAndDaysTurnAtMidnight) {
  EXPECT_EQ(Helper::FormatTime(0, 9, false), "00:09");
  EXPECT_EQ(Helper::FormatTime(112, 5, true), "112M 05S");
  EXPECT_EQ(Yielders::Get(1.499f).seconds, 1.5f);

  // Midnight exactly: one minute earlier is already yesterday. A stored time in the future is not
  // a new day, while text that holds no time counts as one.
  Clock::MakeVirtual(*Clock::Parse("2026-03-15 00:00:00"));
  for (const auto& [stored, isNewDay] : {std::pair{"2026-03-14 23:59:00", true},
                                         {"2026-03-15 00:00:00", false},
                                         {"2027-01-01 10:00:00", false},
                                         {"", true},
                                         {"soon", true}}) {
    EXPECT_EQ(Helper::CheckNewDay(stored), isNewDay) << stored;
  }
}

TEST_F(CoreUtilities, PicksLeaveTheRestAsPromised) {
  for (int round = 0; round < 20; ++round) {
    std::vector<int> ordered{0, 1, 2, 3}, quick = ordered, rest = ordered;
    std::erase(rest, PelquinExtensions::GetRandomAndRemove(ordered, true));
    EXPECT_EQ(ordered, rest);
    const int picked = PelquinExtensions::GetRandomAndRemove(quick, false);
    // Without order the last item fills the gap: taking 1 from {0, 1, 2, 3} leaves {0, 3, 2}.
    // Taking 3 itself leaves the others untouched.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(quick.at(i), i == picked ? 3 : i);
  }

  std::vector<int> three{7, 8, 9};
  EXPECT_THAT(LinqExtensions::GetRandom(three, 3), UnorderedElementsAre(7, 8, 9));
  EXPECT_THROW(LinqExtensions::GetRandom(three, 4), std::logic_error);
  // Index 3 is one past the end: it gives the default value and removes nothing, so 8 is still
  // there for the next line.
  EXPECT_EQ(LinqExtensions::GetAndRemove(three, 3), 0);
  EXPECT_EQ(LinqExtensions::GetAndRemoveItem(three, 8), 8);
  PelquinExtensions::Shuffle(three);
  EXPECT_THAT(three, UnorderedElementsAre(7, 9));
  EXPECT_EQ(LinqExtensions::GetRandomOrDefault(std::set<int>()), 0);

  std::array<int, 3> hits{};
  // Each item weighs half as much as the one before: 1, 0.5 and 0.25 are 4/7, 2/7 and 1/7, so 7000
  // draws should give about 4000, 2000 and 1000.
  for (int i = 0; i < 7000; ++i) ++hits[LinqExtensions::GetRandomWithReduceFactor(std::array{0, 1, 2}, 0.5f)];
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[i], 4000 >> i, 200);
}

TEST_F(CoreUtilities, HeadingsLieInTheGroundPlane) {
  // The height of 5 plays no part: with x at 0 and z at -1 the heading is 270, not -90.
  EXPECT_FLOAT_EQ(PelquinExtensions::GetAngleFromVector({0, 5, -1}), 270);
  EXPECT_NEAR(PelquinExtensions::GetVectorFromAngle(90).z, 1, 1e-6);
  // An empty argument keeps the old coordinate.
  EXPECT_EQ(PelquinExtensions::Set(Vec3(1, 2, 3), {}, 5), Vec3(1, 5, 3));
}

TEST_F(CoreUtilities, ColoursAreLookedUpAndBlended) {
  using namespace PelquinColors;
  EXPECT_EQ(GetColorAt(0), Named("AliceBlue"));
  EXPECT_EQ(GetColorAt(139), Color::Hex(0x9acd32));
  // The named colours fill 0 to 139, and the game's own follow them.
  EXPECT_EQ(GetColorAt(140), kOwnYellow);
  EXPECT_EQ(GetColorAt(142), kWhite);

  const Color original{0.5f, 0.25f, 0, 0.5f}, target{0, 1, 0.5f, 0.5f};
  // Each channel is half the target's. A product channel by channel would give a green of 0.25,
  // not 0.5.
  EXPECT_EQ(Colorize(original, target, ColoringMode::Tint), (Color{0, 0.5f, 0.25f, 0.25f}));
  // The strength of 1.5 counts as 1, as green shows: 0.25 + 1 = 1.25. The sum itself is not cut
  // off at 1.
  EXPECT_EQ(Colorize(original, target, ColoringMode::Add, 1.5f), (Color{0.5f, 1.25f, 0.5f, 1}));
  EXPECT_EQ(Colorize(original, target, ColoringMode::Replace, 0), original);
  EXPECT_EQ(std::set(NameGenerator::Names().begin(), NameGenerator::Names().end()).size(), 154u);
}

TEST_F(CoreUtilities, AStretchedBoxTakesItsNewSize) {
  Object& box = scene.Add("parent").Size(100, 100).Add("box").Stretch();
  // The box has its size from a parent of 100 by 100, which SetSize must allow for: 200 by 50
  // about the centre runs from -100 to 100 and from -25 to 25.
  UIUlti::SetSize(box, {200, 50});
  EXPECT_EQ(box.Box(), (Rect{{-100, -25}, {100, 25}}));
}

// An action that writes "+name" on entering and "-name" on leaving into a log shared with the
// others. The one called "jump" also sends event 7 from within its own OnEnter, to change state
// while the first state is still being entered. The log is held by reference and must outlive the
// notes.
struct Note : Common::FSM::FSMAction {
  Note(Common::FSM::FSMState& state, std::string name, std::string& log)
      : FSMAction(state), name(name), log(log) {
    state.AddAction(*this);
  }
  void OnEnter() override {
    log += "+" + name;
    if (name == "jump") owner.SendEvent(7);
  }
  void OnExit() override { log += "-" + name; }

  std::string name;
  std::string& log;
};

TEST(StateMachine, AChangeOfStateCutsTheActionsShortAndReenteringExitsFirst) {
  Common::FSM::FSM machine("test");
  std::string log;
  auto &first = *machine.AddState(0), &second = *machine.AddState(1);
  // A number already taken gives null, and the first state with it stays.
  EXPECT_EQ(machine.AddState(1), nullptr);
  first.AddTransition(7, second);
  // Each note adds itself to its state, so this order is the order in which they run.
  Note jump(first, "jump", log), skipped(first, "skipped", log), rest(second, "rest", log);

  machine.Start(0);
  // The event takes effect inside jump's OnEnter. Both actions of the first state are left, even
  // "skipped", which was never entered, and then "rest" begins.
  EXPECT_EQ(std::exchange(log, ""), "+jump-jump-skipped+rest");
  // The second state has no transition for 7, so this writes nothing.
  machine.SendEvent(7);
  machine.ChangeToState(second);
  EXPECT_TRUE(second.RemoveAction(rest));
  // Changing to the current state leaves and enters it again; removing an action from the active
  // state then leaves it once more.
  EXPECT_EQ(log, "-rest+rest-rest");
}

}  // namespace

namespace Lonely {
struct Lone : Singleton<Lone> {};
// Names a template from which an instance can be made; Lone has none and can only be found.
struct Kept : Singleton<Kept> {
  static constexpr SingletonAttribute kSingleton{"Kept", true};
};
}  // namespace Lonely

namespace {

TEST_F(CoreUtilities, ASingletonIsFoundOrMadeAndItsCopiesGo) {
  // Neither is in a scene, and the template is not registered yet.
  EXPECT_FALSE(Lonely::Lone::Instance() || Lonely::Kept::Instance());
  Templates::Register("Kept",
                      [](Object& parent) -> Object& { return parent.Add("x").With<Lonely::Kept>().Owner(); });
  const Ref<Lonely::Kept> made = Lonely::Kept::Instance();
  // The template called it "x"; the singleton renames it after its type, namespace included.
  EXPECT_EQ(made->Owner().name, "Lonely.Kept");
  // Must go at once, or it would count as the first instance and the copies below would all give
  // way to it.
  made->Owner().DestroyNow();

  const auto addBoth = [](Scene& s) {
    for (int i = 0; i < 2; ++i) s.Add("copy").With<Lonely::Kept>();
  };
  const Ref<Object> first = Scenes::Load("one", addBoth).Child(0);
  EXPECT_EQ(first, &Lonely::Kept::Instance()->Owner());
  Scenes::Load("two", addBoth);
  // The surplus copies go by the next frame; the first of scene "one" outlives even the loading of
  // "two".
  driver.Frames();
  EXPECT_THAT(Scenes::FindAll<Lonely::Kept>(), ElementsAre(first->Get<Lonely::Kept>()));
}

TEST_F(CoreUtilities, APooledCopyWaitsItsFullTimeAtEachUseUntilTheStorageIsCleared) {
  Templates::Register("crumb", [](Object& parent) -> Object& {
    auto& timer = parent.Add("crumb").With<AutoDestructor>();
    timer.typeDestroy = AutoDestructor::TypeDestroy::PutToPool;
    return timer.Owner();
  });
  scene.Add("storage").With<PrefabStorage>();
  driver.Frames();
  const Ref<Object> crumb = PrefabStorage::Instance()->Take("crumb");
  driver.Wait(1);
  // One second into its time. Had the timer merely gone on at the next use, the copy would vanish
  // well before the 1.4 seconds waited below.
  Despawn(crumb);
  EXPECT_EQ(crumb, &PrefabStorage::Instance()->Take("crumb"));
  driver.Wait(1.4f);
  EXPECT_TRUE(crumb->IsActive());
  // Makes 1.6 seconds in this use, by which the copy must have gone back to the pool.
  driver.Wait(0.2f);
  EXPECT_FALSE(crumb->IsActive());
  PrefabStorage::Instance()->DestroyAll();
  driver.Frames();
  // Clearing destroys copies that are waiting as well, yet the storage can still make new ones.
  EXPECT_FALSE(crumb);
  EXPECT_TRUE(PrefabStorage::Instance()->Take("crumb").IsActive());
}

TEST_F(CoreUtilities, MaterialCopiesAreSharedByNameAndColour) {
  Templates::Register(ExtraMaterialManager::kAddress, AddMaterialManager);
  ExtraMaterialManager& materials = ExtraMaterialManager::Instance();
  const Material& black = materials.GetColorMat({.name = "road"}, kBlack);
  EXPECT_EQ(black.colors.at("_Color"), kBlack);
  // The alpha is part of the key: half-transparent black is another material.
  EXPECT_NE(&black, &materials.GetColorMat({.name = "road"}, kBlack.WithAlpha(0.5f)));
  EXPECT_EQ(&black, &materials.GetColorMat({.name = "road"}, kBlack));
  materials.Owner().DestroyNow();
  // HaveInstance looks without creating, so it has to be asked before Instance, which makes a new
  // one from the template.
  EXPECT_FALSE(ExtraMaterialManager::HaveInstance());
  EXPECT_TRUE(ExtraMaterialManager::Instance());
}

TEST_F(CoreUtilities, ADragKeepsItsGripAndMustBeginOnTheObject) {
  Object& toy = scene.Add("toy");
  toy.With<BoxCollider>(Vec2(2));
  toy.With<MoveObject>();
  const auto screen = [](float x, float y) { return Camera::Main()->WorldToScreen({x, y, 0}); };
  driver.Frames();
  // Begins at y = 3, outside the box, which reaches from -1 to 1.
  driver.Drag(screen(0, 3), screen(1, 3));
  EXPECT_EQ(toy.Position(), Vec3(0));
  // Gripped half a unit right of its centre, the toy moves by the drag's (1, 2). It would end at
  // (1.5, 2) if its centre jumped to the pointer.
  driver.Drag(screen(0.5f, 0), screen(1.5f, 2));
  EXPECT_LT(glm::distance(toy.Position(), Vec3(1, 2, 0)), 0.01f);
}

TEST_F(CoreUtilities, TheUpKeyWinsOverTheOthers) {
  // No gravity, so the speed comes from the keys alone.
  Body& body = scene.Add("ball").With<Body>().SetGravityScale(0);
  body.Owner().With<AddForce>();
  // Pressed first and still held, yet it must add nothing sideways.
  Input::QueueKey(Key::Left, true);
  Input::QueueKey(Key::Up, true);
  driver.Wait(0.2f);
  EXPECT_EQ(body.Velocity().x, 0);
  EXPECT_GT(body.Velocity().y, 0);
}

TEST_F(CoreUtilities, AVolumeThatVanishesStillTellsThoseInside) {
  // Four ways to vanish: the component switched off, its object switched off, the component
  // removed, and the object destroyed.
  const std::function<void(Volume&)> endings[] = {
      [](Volume& v) { v.SetEnabled(false); }, [](Volume& v) { v.SetActive(false); },
      [](Volume& v) { v.Remove(); }, [](Volume& v) { v.Owner().Destroy(); }};
  for (const auto& vanish : endings) {
    Volume& volume = scene.Add("zone").With<Volume>(Vec3(1));
    Entity inside, left;
    int exits = 0;
    // `inside` enters twice but is to be told once.
    for (Entity* caller : {&inside, &inside, &left}) {
      ReliableOnTriggerExit::NotifyTriggerEnter(volume, *caller, [&](Ref<Volume>) { ++exits; });
    }
    ReliableOnTriggerExit::NotifyTriggerExit(volume, left);
    driver.Frames();
    vanish(volume);
    driver.Frames(3);
    // `left` went out in the ordinary way and is not told again, so the one call is for `inside`.
    EXPECT_EQ(exits, 1);
  }
}

TEST_F(CoreUtilities, FollowersSpinnersAndCountersKeepPace) {
  Object& camera = *scene.Find("camera");
  auto& follow = camera.With<CameraFollow>();
  follow.target = scene.Add("target").At(3, 3, 20);
  auto& layer = scene.Add("layer").With<Parallaxing>();
  layer.cam = camera;
  layer.parallaxEffectMultiplier = 0.25f;
  Object& top = scene.Add("top").With<Spinner>().Owner();
  auto& fps = scene.Add("fps").With<FpsCounter>();
  fps.fpsCounter = fps.Owner().With<Label>();

  driver.Frames(15);
  // A quarter of a second is too short for the counter to give its first figure.
  EXPECT_EQ(fps.fpsCounter->text, "0");
  camera.SetX(4);
  follow.UpdateInGame();
  driver.Frames(45);
  EXPECT_LT(glm::distance(camera.Position(), Vec3(4, 0, -9)), 0.001f);
  // The camera went 4 to the side, and the layer follows by a quarter of that.
  EXPECT_FLOAT_EQ(layer.Owner().Position().x, 1);
  // 15 + 45 frames are one second, at 120 degrees a second.
  EXPECT_NEAR(top.Rotation().y, 120, 0.01f);
  EXPECT_NEAR(std::stof(fps.fpsCounter->text), 60, 0.01f);
}

TEST_F(CoreUtilities, OneShotSourcesAreUsedAgain) {
  Object& first = scene.Add("first").With<AudioManagerCustom>().Owner();
  const Ref<Object> second = scene.Add("second");
  second->With<AudioManagerCustom>();
  driver.Frames();
  // The second manager takes its whole object with it, since the first is already there.
  EXPECT_FALSE(second);
  for (int i = 0; i < 3; ++i) {
    AudioManagerCustom::Ins()->PlaySound("shell/click");
    driver.Wait(1);
  }
  // Each sound is over before the next, so all three come from one child.
  EXPECT_EQ(first.ChildCount(), 1);
}

}  // namespace
