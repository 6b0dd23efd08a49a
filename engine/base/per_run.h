#pragma once

namespace RunDetail {
template <class T>
inline T* instance = nullptr;
void AtEnd(void (*release)());
void End();

template <class T>
[[gnu::noinline]] void Make() {
  instance<T> = new T();
  AtEnd([] {
    delete instance<T>;
    instance<T> = nullptr;
  });
}
}  // namespace RunDetail

// The one T of this run of the game: made on first use, destroyed (last made first) when the App ends.
// Everything that would otherwise be a mutable static lives here, so a test can quit and relaunch. Making
// it is kept out of line, so that finding it, which runs several times for each object in a frame, is a load
// and a test wherever it is called.
template <class T>
T& PerRun() {
  if (!RunDetail::instance<T>) [[unlikely]]
    RunDetail::Make<T>();
  return *RunDetail::instance<T>;
}
