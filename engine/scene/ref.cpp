/*
 * Gives each Entity a slot and that slot's current generation. A Ref copies both and reads as
 * empty once the slot has moved on.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
std::vector<uint32_t> freeSlots;
}

std::vector<Entity::Slot> Entity::slots_;

Entity::Entity() {
  if (freeSlots.empty()) {
    freeSlots.push_back(slots_.size());
    // Generations start at 1, since a Ref takes 0 to mean empty.
    slots_.push_back({nullptr, 1});
  }
  slot_ = freeSlots.back();
  freeSlots.pop_back();
  slots_[slot_].entity = this;
  generation_ = slots_[slot_].generation;
}

void Entity::Retire() {
  // The destructor calls this again after an early Retire, when the slot may already belong to
  // another entity.
  if (!IsAlive()) return;
  slots_[slot_] = {nullptr, generation_ + 1};
  freeSlots.push_back(slot_);
}

void Entity::ThrowEmpty(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  throw std::logic_error(std::string("an empty Ref<") + (name ? name.get() : type.name()) + "> was used");
}
