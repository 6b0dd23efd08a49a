#pragma once

namespace RunDetail {
template <class T>
inline T* instance = nullptr;
void AtEnd(void (*release)());
void End();
}  // namespace RunDetail

// The one T of this run of the game: made on first use, destroyed (last made first) when the App ends.
// Everything that would otherwise be a mutable static lives here, so a test can quit and relaunch.
template <class T>
T& PerRun() {
  if (!RunDetail::instance<T>) [[unlikely]] {
    RunDetail::instance<T> = new T();
    RunDetail::AtEnd([] {
      delete RunDetail::instance<T>;
      RunDetail::instance<T> = nullptr;
    });
  }
  return *RunDetail::instance<T>;
}
