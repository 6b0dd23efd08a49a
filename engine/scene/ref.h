#pragma once

#include <concepts>
#include <cstdint>
#include <typeinfo>
#include <vector>

// Anything that a Ref can point at, and that can own routines, tweens and subscriptions.
class Entity {
 public:
  Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() { Retire(); }

  bool IsAlive() const { return slots_[slot_].generation == generation_; }

 protected:
  // Empties every Ref to this, ahead of the destructor.
  void Retire();

 private:
  template <class T>
  friend class Ref;

  struct Slot {
    Entity* entity;
    uint32_t generation;
  };

  [[noreturn]] static void ThrowEmpty(const std::type_info& type);

  // Slots outlive a run, so that a Ref from before a relaunch stays empty.
  static std::vector<Slot> slots_;
  uint32_t slot_;
  uint32_t generation_;
};

// A pointer that reads as empty once its target is destroyed. It owns nothing.
// Using an empty one throws, which the frame loop reports as a fault.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& target) : Ref(&target) {}
  Ref(T* target) {
    if (!target) return;
    slot_ = static_cast<const Entity*>(target)->slot_;
    generation_ = static_cast<const Entity*>(target)->generation_;
  }
  template <class U>
  requires(!std::same_as<U, T> && std::derived_from<U, T>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    const Entity::Slot& slot = Entity::slots_[slot_];
    return slot.generation == generation_ ? static_cast<T*>(slot.entity) : nullptr;
  }

  T& operator*() const {
    if (T* target = Get()) return *target;
    Entity::ThrowEmpty(typeid(T));
  }
  T* operator->() const { return &**this; }
  operator T&() const { return **this; }
  explicit operator bool() const { return generation_ && Entity::slots_[slot_].generation == generation_; }

  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};
