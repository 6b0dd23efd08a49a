#pragma once

#include <string_view>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/scene/scene.h"

// Where a Singleton comes from when no scene holds one.
struct SingletonAttribute {
  std::string_view Name;       // the address of its template; empty for none
  bool IsDontDestroy = false;  // one that is found in a scene outlives the scene
};

namespace SingletonDetail {
// Keeps the first of `found` and destroys the rest; with none found, copies the template. Null if neither.
Object* Settle(const std::vector<Ref<Object>>& found, const SingletonAttribute& attribute,
               const std::type_info& type);
}  // namespace SingletonDetail

// The base of a component of which one is alive at a time. T may hide kSingleton with its own:
//
//   static constexpr SingletonAttribute kSingleton{"SoundManager", true};
template <class T>
class Singleton : public Component {
 public:
  static constexpr SingletonAttribute kSingleton{};

  // Empty when no active object holds a T and there is no template.
  static Ref<T> Instance() {
    // A hidden instance is not found by a search, so one that is still alive is taken on trust.
    if (!Slot()) {
      std::vector<Ref<Object>> found;
      for (T* each : Scenes::FindAll<T>()) {
        if (!each->isDestroy) found.emplace_back(each->Owner());
      }
      if (Object* kept = SingletonDetail::Settle(found, T::kSingleton, typeid(T)))
        SetInstance(kept->Get<T>());
    }
    return Slot();
  }
  static void SetInstance(Ref<T> instance) { Slot() = instance; }
  static bool Instantiated() { return static_cast<bool>(Slot()); }

  // An override calls this first.
  void OnCreate() override {
    const Ref<T> settled = Slot();
    isDestroy = settled ? &*settled != this : Scenes::Find<T>() != this;
    if (isDestroy) Owner().Destroy();
    OnAwake();
  }

  virtual void OnAwake() {}  // also on a surplus copy
  virtual void Init() {}     // for subclasses to call

 protected:
  bool isDestroy = false;  // a surplus copy, gone at the end of the frame

 private:
  static Ref<T>& Slot() { return PerRun<Ref<T>>(); }
};
