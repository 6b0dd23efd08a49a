#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/ref.h"

// A handler's place in an Event. Dropping it changes nothing: the handler ends with its owner or with End.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<Ref<Entity>> owner) : owner_(std::move(owner)) {}

  void End() {
    if (const auto owner = owner_.lock()) *owner = {};
  }

 private:
  std::weak_ptr<Ref<Entity>> owner_;
};

// Calls its handlers in the order they were added. A handler may do anything, even destroy the event.
//
//   missionTime->ActionLoseGame.Add(*this, &AnimalTooth::LoseGame);
//   btnHome->clicked.Add(*this, [this] { GoHome(); });
template <class... Args>
class Event {
 public:
  Subscription Add(Entity& owner, std::function<void(Args...)> call) {
    std::erase_if(handlers_, [](const auto& handler) { return !handler->owner; });
    const auto& added = handlers_.emplace_back(new Handler{owner, std::move(call)});
    return Subscription(std::shared_ptr<Ref<Entity>>(added, &added->owner));
  }

  template <class Owner, class Method>
  requires std::is_member_function_pointer_v<Method> Subscription Add(Owner& owner, Method method) {
    return Add(owner, [&owner, method](Args... args) { (owner.*method)(args...); });
  }

  // Ends every handler of that owner.
  void Remove(const Entity& owner) {
    for (const auto& handler : handlers_) {
      if (handler->owner == &owner) handler->owner = {};
    }
  }

  void Clear() {
    for (const auto& handler : std::exchange(handlers_, {})) handler->owner = {};
  }

  void operator()(Args... args) const {
    for (const auto& handler : std::vector(handlers_)) {
      if (handler->owner) handler->call(args...);
    }
  }

 private:
  struct Handler {
    Ref<Entity> owner;
    std::function<void(Args...)> call;
  };

  std::vector<std::shared_ptr<Handler>> handlers_;
};

// A value that tells its watchers when it changes.
template <class T>
class Reactive {
 public:
  explicit Reactive(T value = {}) : value_(std::move(value)) {}

  const T& Get() const { return value_; }

  void Set(T value) {
    if (value == value_) return;
    value_ = value;
    changed_(value);
  }

  // Calls `watcher` now and at every change.
  Subscription Watch(Entity& owner, std::function<void(const T&)> watcher) {
    watcher(value_);
    return changed_.Add(owner, std::move(watcher));
  }

 private:
  T value_;
  Event<const T&> changed_;
};
