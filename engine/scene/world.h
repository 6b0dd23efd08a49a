#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/scene/scene.h"

// The books behind objects and components: who waits for which hook, and who is to be destroyed.
// For the engine's own use; games see Object, Component and Scenes.
class World {
 public:
  World();
  static World& Get() { return PerRun<World>(); }

  // Runs game code on behalf of an object or component. An exception becomes a logged fault and gives false.
  // Components that the code added are created once the outermost Guard is through.
  template <class Call>
  static bool Guard(const Entity& culprit, Call&& call) {
    World& world = Get();
    bool survived = true;
    ++world.guards_;
    try {
      call();
    } catch (const std::exception& error) {
      Report(culprit, error);
      survived = false;
    }
    if (--world.guards_ == 0 && !world.uncreated_.empty()) world.CreateFrom(0);
    return survived;
  }

  // Runs `build`, and only then the creation hooks of what it made.
  void Wire(const std::function<void()>& build);
  bool IsWiring() const { return wiring_ > 0; }

  void AwaitCreation(Component& component) { uncreated_.emplace_back(component); }
  void AwaitStart(Component& component) { unstarted_.emplace_back(component); }
  void Doom(Object& object, float delay) { doomedObjects_.push_back({object, delay}); }
  void Doom(Component& component) { doomedComponents_.emplace_back(component); }
  void Bury(std::unique_ptr<Entity> entity) { graveyard_.push_back(std::move(entity)); }

  Scene& AddScene(std::string name);
  std::unique_ptr<Object> TakeScene(Scene& scene);
  // The persistent and system scenes, then the loaded ones in order.
  const std::vector<std::unique_ptr<Scene>>& AllScenes() const { return scenes_; }

  bool Freezes(const Scene& scene) const { return frozen && &scene != system; }

  // The phases of a frame.
  void RunStartHooks();
  void RunHooks(FrameHook hook);
  void RunDestruction();
  // Frees what was destroyed, and gives whether that took a scene. No game code may be on the stack.
  bool Sweep();
  // Whether a scene has been unloaded since the last Sweep, which is to free it.
  bool IsUnloading() const { return sceneWasTaken_; }

  void DestroyEverything();

  // Raised once an unloaded scene has been freed: the time for caches to drop what nothing holds any more.
  Event<> sceneUnloaded;

  Scene* persistent;
  Scene* system;
  bool frozen = false;

 private:
  struct DoomedObject {
    Ref<Object> object;
    float delay;
  };

  static void Report(const Entity& culprit, const std::exception& error);
  void CreateFrom(size_t first);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Ref<Component>> uncreated_;
  std::vector<Ref<Component>> unstarted_;
  std::array<std::vector<Component*>, 4> listeners_;  // by FrameHook, in the order they started
  std::vector<DoomedObject> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
  std::vector<std::unique_ptr<Entity>> graveyard_;
  bool sceneWasTaken_ = false;
  int guards_ = 0;
  int wiring_ = 0;
};
