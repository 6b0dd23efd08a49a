/*
 * Carries components from creation through start to their frame hooks, and doomed objects to their
 * deletion. Creation waits until the code that builds an object is through; RunHooks then starts
 * what is running and not frozen before it calls the phase's method. RunDestruction takes down
 * what is doomed, and Sweep frees the graveyard. The queues hold Refs that are checked for null,
 * while listeners_ holds raw pointers, which Sweep prunes first.
 */
#include "engine/scene/world.h"

#include "engine/base/log.h"
#include "engine/time/time.h"

World::World() {
  // These two must come first: DestroyEverything takes scenes off the back until two are left.
  persistent = &AddScene("Persistent");
  system = &AddScene("System");
}

void World::Report(const Entity& culprit, const std::exception& error) {
  const auto* component = dynamic_cast<const Component*>(&culprit);
  const auto* object = component ? &component->Owner() : dynamic_cast<const Object*>(&culprit);
  Log::Fault(object ? fmt::format("{}: {}", object->Path(), error.what()) : error.what());
}

void World::Wire(const std::function<void()>& build) {
  // Entries from here on belong to this build, so a throw drops them and keeps those queued
  // earlier. A nested Wire leaves its entries to the outermost one, since CreateFrom returns while
  // wiring_ is above 0.
  const size_t first = uncreated_.size();
  ++wiring_;
  try {
    build();
  } catch (...) {
    --wiring_;
    uncreated_.resize(first);
    throw;
  }
  --wiring_;
  CreateFrom(first);
}

void World::CreateFrom(size_t first) {
  if (IsWiring()) return;
  // Held up as a Guard, so that the hooks' own Guards leave the list to this loop.
  ++guards_;
  for (size_t i = first; i < uncreated_.size(); ++i) {
    if (Component* component = uncreated_[i].Get()) component->Settle();
  }
  uncreated_.resize(first);
  --guards_;
}

Scene& World::AddScene(std::string name) { return *scenes_.emplace_back(new Scene(std::move(name))); }

std::unique_ptr<Object> World::TakeScene(Scene& scene) {
  const auto place = std::ranges::find(scenes_, &scene, &std::unique_ptr<Scene>::get);
  std::unique_ptr<Object> taken = std::move(*place);
  scenes_.erase(place);
  sceneWasTaken_ = true;
  return taken;
}

void World::RunStartHooks() {
  CreateFrom(0);
  std::vector<Ref<Component>> stillFrozen;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Component* component = unstarted_[i].Get();
    if (!component || !component->running_ || component->started_) continue;
    if (component->Owner().IsFrozen()) {
      stillFrozen.emplace_back(component);
      continue;
    }
    component->started_ = true;
    for (size_t hook = 0; hook < listeners_.size(); ++hook) {
      // Bit n stands for entry n of kMethods: 5, binary 101, joins the lists for OnStep and
      // OnAnimate.
      if (component->frameHooks_ >> hook & 1) listeners_[hook].push_back(component);
    }
    // Already marked as started, so an exception here is logged once and OnStart is not tried
    // again.
    Guard(*component, [&] { component->OnStart(); });
  }
  unstarted_ = std::move(stillFrozen);
}

void World::RunHooks(FrameHook hook) {
  static constexpr std::array kMethods = {&Component::OnStep, &Component::OnFrame, &Component::OnAnimate,
                                          &Component::OnLateFrame};
  RunStartHooks();
  const auto method = kMethods[static_cast<int>(hook)];
  for (Component* component : listeners_[static_cast<int>(hook)]) {
    if (!component->running_ || (frozen && component->Owner().IsFrozen())) continue;
    Guard(*component, [&] { (component->*method)(); });
  }
}

void World::RunDestruction() {
  // By index: destruction hooks may doom more.
  for (size_t i = 0; i < doomedObjects_.size(); ++i) {
    Object* object = doomedObjects_[i].object.Get();
    if (!object) continue;
    // A delay of 0.05 with frames of 0.02 runs out in the third pass. Freezing stops the
    // countdown, but a delay of 0 still destroys at once.
    if (!object->IsFrozen()) doomedObjects_[i].delay -= Time::Delta();
    if (doomedObjects_[i].delay <= 0) object->DestroyNow();
  }
  std::erase_if(doomedObjects_, [](const DoomedObject& doomed) { return !doomed.object; });
  for (size_t i = 0; i < doomedComponents_.size(); ++i) {
    if (doomedComponents_[i]) doomedComponents_[i]->RemoveNow();
  }
  doomedComponents_.clear();
}

bool World::Sweep() {
  Tasks::Sweep();
  if (graveyard_.empty()) return false;
  // This must precede the freeing below, as IsAlive reads the components themselves.
  for (auto& listeners : listeners_) std::erase_if(listeners, [](Component* c) { return !c->IsAlive(); });
  // The list is swapped out first, so anything buried by a destructor waits in the new list for
  // the next Sweep.
  std::exchange(graveyard_, {}).clear();
  if (!std::exchange(sceneWasTaken_, false)) return false;
  sceneUnloaded();
  return true;
}

void World::DestroyEverything() {
  // Levels first and the two built-in scenes last, since destruction hooks may still reach for those.
  while (scenes_.size() > 2) scenes_.back()->DestroyNow();
  for (Scene* scene : {persistent, system}) {
    while (scene->ChildCount() > 0) scene->Child(scene->ChildCount() - 1).DestroyNow();
  }
  persistent->DestroyNow();
  system->DestroyNow();
  Sweep();
}
