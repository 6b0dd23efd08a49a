/*
 * Builds scenes by registered address, stacks them on top of one another and unloads the newest or
 * all of them. Each load has a handle shared by the stack and the load's callback, so a scene
 * unloaded before it arrives is destroyed on arrival.
 */
#include "minigames/shared/kovra/scene_loader.h"

#include <map>

#include "engine/base/log.h"
#include "engine/base/per_run.h"

namespace Minigame::Kovra {
namespace {

std::map<std::string, SceneBuilder, std::less<>>& Addresses() {
  return PerRun<std::map<std::string, SceneBuilder, std::less<>>>();
}

}  // namespace

void SceneLoader::Register(std::string address, SceneBuilder build) {
  // Registering an address again replaces its builder.
  Addresses()[std::move(address)] = std::move(build);
}

Ref<SceneLoader> SceneLoader::Instance() { return PerRun<Ref<SceneLoader>>(); }

void SceneLoader::OnCreate() {
  PerRun<Ref<SceneLoader>>() = this;
  Scenes::KeepAcrossLoads(Owner());
}

void SceneLoader::OnStart() {
  if (!splashScene.empty()) LoadScene(splashScene, true);
}

void SceneLoader::LoadScene(const std::string& targetScene, bool single, std::function<void()> finishAction) {
  const auto found = Addresses().find(targetScene);
  // Checked before anything is unloaded, so an unknown address leaves the present scenes standing;
  // finishAction is not called.
  if (found == Addresses().end()) {
    Log::Error("No scene is registered at \"{}\"", targetScene);
    return;
  }
  if (single) UnloadAllScene();
  // Stacked before the load completes, so that an unload in the meantime can mark it dropped.
  const auto handle = handles_.emplace_back(std::make_shared<Handle>());
  Scenes::LoadLater(*this, targetScene, found->second, Scenes::Mode::OnTop,
                    [this, handle, finish = std::move(finishAction)](Scene* scene) {
                      if (!scene) {
                        // A failed load leaves no handle behind, or UnloadCurrent would spend a
                        // call on it.
                        std::erase(handles_, handle);
                        return;
                      }
                      handle->scene = scene;
                      if (handle->dropped) {
                        Drop(*handle);
                        return;
                      }
                      if (finish) finish();
                    });
}

void SceneLoader::UnloadCurrent(std::function<void()> finishAction) {
  // With nothing loaded finishAction is not called, whereas UnloadAllScene calls it even then.
  if (handles_.empty()) return;
  Drop(*handles_.back());
  handles_.pop_back();
  AfterUnload(std::move(finishAction));
}

void SceneLoader::UnloadAllScene(std::function<void()> finishAction) {
  for (; !handles_.empty(); handles_.pop_back()) Drop(*handles_.back());
  AfterUnload(std::move(finishAction));
}

void SceneLoader::Drop(Handle& handle) {
  // The mark matters while the scene is still loading: there is nothing to destroy yet, and the
  // load's callback reads it later.
  handle.dropped = true;
  if (handle.scene) handle.scene->Destroy();
}

// A destroyed scene is gone by the next frame.
void SceneLoader::AfterUnload(std::function<void()> finishAction) {
  if (finishAction) After(0, std::move(finishAction));
}

}  // namespace Minigame::Kovra
