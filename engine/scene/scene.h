#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/data.h"
#include "engine/scene/object.h"

// The root of a tree of objects that are loaded and unloaded together. Destroying it unloads it.
class Scene : public Object {
 public:
  // The content file `name`.json as a T. It is read once and lasts as long as the scene.
  template <class T>
  const T& Data(std::string_view dataName) {
    std::shared_ptr<const void>& held = data_[fmt::format("{} {}", dataName, typeid(T).name())];
    if (!held) held = std::make_shared<const T>(LoadData<T>(dataName));
    return *static_cast<const T*>(held.get());
  }

 private:
  friend class World;
  explicit Scene(std::string sceneName) : Object(std::move(sceneName), nullptr, this) {}

  std::map<std::string, std::shared_ptr<const void>> data_;
};

using SceneBuilder = std::function<void(Scene&)>;

namespace Scenes {

enum class Mode {
  Alone,  // replaces the loaded scenes
  OnTop,  // joins them
};

// Builds the scene and runs its creation hooks. If the builder throws, so does this, and nothing has changed.
Scene& Load(std::string name, const SceneBuilder& build, Mode mode = Mode::Alone);

// The same at the start of the next frame, unless `owner` is gone by then. `done` is given the scene, or null
// after a failure, which is logged as a fault.
void LoadLater(Entity& owner, std::string name, SceneBuilder build, Mode mode,
               std::function<void(Scene*)> done = {});

std::vector<Scene*> Loaded();  // oldest first
Scene& Active();               // the oldest loaded scene, or else the persistent one

// Never unloaded: the home of objects that outlive their scene.
Scene& Persistent();
inline void KeepAcrossLoads(Object& object) { object.SetParent(Persistent()); }

// Stands for the device: what it holds (an ad, a permission prompt) runs on while the game is paused.
Scene& System();

// The loaded scenes and the two above.
std::vector<Scene*> All();

// Every T on an active object, and the first of them or null.
template <class T>
std::vector<T*> FindAll() {
  std::vector<T*> all;
  for (Scene* scene : All()) {
    for (T* found : scene->AllBelow<T>()) all.push_back(found);
  }
  return all;
}
template <class T>
T* Find() {
  const std::vector<T*> all = FindAll<T>();
  return all.empty() ? nullptr : all.front();
}

int ObjectCount();

// For the frame loop; true if there was anything to load.
bool RunLoads();
// Whether RunLoads has anything to load.
bool HasLoadsDue();

}  // namespace Scenes
