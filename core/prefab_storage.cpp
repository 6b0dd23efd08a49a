/*
 * Hands out copies of templates and takes them back for reuse, with one pool for each address.
 * Take marks a new copy with the pool that made it, and Despawn reads that mark to find the way
 * back.
 */
#include "core/prefab_storage.h"

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/scene/scene.h"

namespace Pelquin {
namespace {

// A storage's pools share one object, so each copy has to remember its own.
struct Pooled : Component {
  explicit Pooled(Pool& pool) : pool(pool) {}
  Ref<Pool> pool;
};

}  // namespace

Ref<PrefabStorage> PrefabStorage::Instance() {
  Ref<PrefabStorage>& instance = PerRun<Ref<PrefabStorage>>();
  if (instance) return instance;
  for (PrefabStorage* found : Scenes::FindAll<PrefabStorage>()) {
    if (!instance) {
      instance = found;
      continue;
    }
    Log::Warning("There shouldn't be more than one PrefabStorage!");
    found->Owner().Destroy();
  }
  return instance;
}

void PrefabStorage::OnCreate() { PerRun<Ref<PrefabStorage>>() = this; }

Object& PrefabStorage::Take(const std::string& address) {
  Ref<Pool>& pool = pools_[address];
  if (!pool) {
    // The function refers to the map's own entry, which std::map keeps in place while other
    // addresses are added. The entry must be filled before the first copy is made.
    pool = Owner().With<Pool>([address, &pool](Object& parent) -> Object& {
      Object* copy = Templates::Spawn(address, parent);
      if (!copy) throw std::out_of_range(fmt::format("there is no template at {}", address));
      return copy->With<Pooled>(*pool).Owner();
    });
  }
  return pool->Take();
}

void Despawn(Object& copy) {
  const Pooled* mark = copy.Get<Pooled>();
  // An unmarked copy may still come from a pool on its parent, so that is tried next.
  Pool* pool = mark ? mark->pool.Get() : copy.Parent()->Get<Pool>();
  if (pool) return pool->Return(copy);
  copy.SetActive(false);
}

}  // namespace Pelquin
