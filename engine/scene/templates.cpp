/*
 * Keeps recipes by address, and lets a Pool hand out returned copies before it spawns new ones.
 */
#include "engine/scene/templates.h"

#include <map>

#include "engine/scene/world.h"

namespace {

struct Registry {
  std::map<std::string, Template<>, std::less<>> recipes;
};

}  // namespace

void Wire(const std::function<void()>& build) { World::Get().Wire(build); }

void Templates::Register(std::string address, Template<> recipe) {
  // A later recipe for the same address replaces the earlier one.
  PerRun<Registry>().recipes[std::move(address)] = std::move(recipe);
}

Object* Templates::Spawn(std::string_view address, Object& parent) {
  const auto& recipes = PerRun<Registry>().recipes;
  const auto found = recipes.find(address);
  return found == recipes.end() ? nullptr : &::Spawn(found->second, parent);
}

Object& Pool::Take() {
  while (!spare_.empty()) {
    const Ref<Object> copy = spare_.back();
    spare_.pop_back();
    // A spare may have been destroyed, or marked for it, while it lay here; such copies are
    // dropped and the next one is tried.
    if (copy && !copy->IsDoomed()) return copy->SetActive(true);
  }
  return Spawn(recipe_, Owner());
}

void Pool::Return(Object& copy) {
  // A copy returned twice must be listed once, or Take would give it to two users.
  if (std::ranges::find(spare_, Ref(copy)) != spare_.end()) return;
  spare_.emplace_back(copy.Hidden().SetParent(Owner()));
}
