#pragma once

#include <map>
#include <string>

#include "engine/scene/templates.h"

namespace Pelquin {

// The parent of a level's pooled copies, so that they can be cleared all at once.
class PrefabStorage : public Component {
 public:
  // The one created last or, once that is gone, the first found; any others found are destroyed. May be
  // empty.
  static Ref<PrefabStorage> Instance();

  // An active copy of the template at that address: one that was handed back, or a new one.
  Object& Take(const std::string& address);
  void DestroyAll() { Owner().DestroyChildren(); }

  void OnCreate() override;

 private:
  std::map<std::string, Ref<Pool>> pools_;
};

// Hands a copy back to the pool that it came from. Any other object is only deactivated.
void Despawn(Object& copy);

}  // namespace Pelquin
