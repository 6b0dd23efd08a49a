#pragma once

#include <functional>

namespace Platform {

// How the local services answer: in order, at the start of the next frame in which the game is not paused.
void Later(std::function<void()> call);

// Calls a listener's handler, if it has one.
void Raise(const auto& handler, const auto&... args) {
  // A copy, since the handler may replace or destroy the listener.
  if (const auto call = handler) call(args...);
}

}  // namespace Platform
