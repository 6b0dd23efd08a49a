#pragma once

#include <utility>

#include "engine/scene/ref.h"

// `call`, made safe to hand to something that may outlive `owner`: once the owner is gone it does nothing.
//
//   permissions.Request(name, WhileAlive(*this, [this](bool granted) { ... }));
auto WhileAlive(Entity& owner, auto call) {
  return [alive = Ref<Entity>(owner), call = std::move(call)](auto&&... args) {
    if (alive) call(std::forward<decltype(args)>(args)...);
  };
}
