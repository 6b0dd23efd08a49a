#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace Minigame::Kovra {

// Loads scenes on top of what is loaded and keeps a stack of them, so that the latest, or all, can go again.
// It loads only the addresses registered with it, never a name from elsewhere.
class SceneLoader : public Component {
 public:
  static void Register(std::string address, SceneBuilder build);
  static Ref<SceneLoader> Instance();  // the latest made, while it lasts

  std::string splashScene;  // loaded alone at start; none when empty

  // `single` first unloads everything loaded before. `finishAction` runs once the scene is there. A load that
  // is unloaded before it arrives arrives no more, so of two single loads the later one stays.
  void LoadScene(const std::string& targetScene, bool single, std::function<void()> finishAction = {});
  // The latest scene; nothing when there is none.
  void UnloadCurrent(std::function<void()> finishAction = {});
  void UnloadAllScene(std::function<void()> finishAction = {});

  int Count() const { return static_cast<int>(handles_.size()); }

  void OnCreate() override;
  void OnStart() override;

 private:
  struct Handle {
    Ref<Scene> scene;
    bool dropped = false;
  };

  static void Drop(Handle& handle);
  void AfterUnload(std::function<void()> finishAction);

  std::vector<std::shared_ptr<Handle>> handles_;  // the latest last
};

}  // namespace Minigame::Kovra
