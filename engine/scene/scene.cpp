/*
 * Builds scenes at once or from a queue, and lists those that the World holds. Load puts the new
 * scene beside the old ones and destroys these only after the builder has returned, so a builder
 * that throws costs just the new scene.
 */
#include "engine/scene/scene.h"

#include "engine/scene/world.h"

namespace {

struct PendingLoad {
  Ref<Entity> owner;
  std::string name;
  SceneBuilder build;
  Scenes::Mode mode;
  std::function<void(Scene*)> done;
};

struct PendingLoads {
  std::vector<PendingLoad> loads;
};

int CountBelow(const Object& object) {
  int count = object.ChildCount();
  for (int i = 0; i < object.ChildCount(); ++i) count += CountBelow(object.Child(i));
  return count;
}

}  // namespace

Scene& Scenes::Load(std::string name, const SceneBuilder& build, Mode mode) {
  World& world = World::Get();
  // Listed before the new scene is added, so that it cannot be among those to destroy.
  const std::vector<Scene*> replaced = mode == Mode::Alone ? Loaded() : std::vector<Scene*>();
  Scene& scene = world.AddScene(std::move(name));
  try {
    world.Wire([&] {
      build(scene);
      // Still inside Wire, so the old scenes are gone before the new objects' creation hooks run.
      for (Scene* old : replaced) old->DestroyNow();
    });
  } catch (...) {
    scene.DestroyNow();
    throw;
  }
  return scene;
}

void Scenes::LoadLater(Entity& owner, std::string name, SceneBuilder build, Mode mode,
                       std::function<void(Scene*)> done) {
  PerRun<PendingLoads>().loads.push_back({owner, std::move(name), std::move(build), mode, std::move(done)});
}

bool Scenes::RunLoads() {
  // The queue is emptied first. A LoadLater made by a builder or by `done` therefore waits for the
  // next RunLoads and leaves this list alone.
  const std::vector<PendingLoad> loads = std::exchange(PerRun<PendingLoads>().loads, {});
  for (const PendingLoad& load : loads) {
    if (!load.owner) continue;
    Scene* scene = nullptr;
    World::Guard(*load.owner, [&] { scene = &Load(load.name, load.build, load.mode); });
    // The owner is asked for again, as it may have stood in a scene that this load replaced.
    if (load.owner && load.done) World::Guard(*load.owner, [&] { load.done(scene); });
  }
  return !loads.empty();
}

bool Scenes::HasLoadsDue() { return !PerRun<PendingLoads>().loads.empty(); }

std::vector<Scene*> Scenes::All() {
  std::vector<Scene*> all;
  for (const auto& scene : World::Get().AllScenes()) all.push_back(scene.get());
  return all;
}

std::vector<Scene*> Scenes::Loaded() {
  std::vector<Scene*> loaded = All();
  std::erase_if(loaded, [](Scene* scene) { return scene == &Persistent() || scene == &System(); });
  return loaded;
}

Scene& Scenes::Active() {
  const std::vector<Scene*> loaded = Loaded();
  return loaded.empty() ? Persistent() : *loaded.front();
}

Scene& Scenes::Persistent() { return *World::Get().persistent; }
Scene& Scenes::System() { return *World::Get().system; }

int Scenes::ObjectCount() {
  int count = 0;
  // Scene roots are not counted: a scene with two children, one of which has a child, adds 3.
  for (const Scene* scene : All()) count += CountBelow(*scene);
  return count;
}
