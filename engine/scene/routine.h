#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/scene/ref.h"

class Component;
struct TaskState;

// What a routine can co_await. Each lets at least one frame pass, EndOfFrame and NextStep aside.
struct Wait {
  float seconds;  // scaled
};
struct WaitUnscaled {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;  // asked once a frame; no wait if it holds already
};
struct NextFrame {};
struct NextStep {};    // after the next physics step
struct EndOfFrame {};  // after drawing

// A function that runs over several frames. It does nothing until a component starts it or another routine
// awaits it. Write it as a member function with parameters by value: a lambda's captures and a reference's
// target are gone by the time it resumes.
//
//   Routine Door::Open() { co_await Wait{0.5f}; co_await Animate().MoveY(3, 1); Chime(); }
//   Start(Open());
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Suspension {
    bool skip = false;
    bool await_ready() const noexcept { return skip; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    TaskState* task = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    Suspension await_transform(Wait wait);
    Suspension await_transform(WaitUnscaled wait);
    Suspension await_transform(const WaitUntil& wait);
    Suspension await_transform(NextFrame);
    Suspension await_transform(NextStep);
    Suspension await_transform(EndOfFrame);
    // Runs another routine to its end, as part of this one.
    Suspension await_transform(Routine&& inner);
    // Waits for a Tween, a Task or any other handle that can say whether it is running.
    template <class T>
    requires requires(const T& handle) { handle.IsRunning(); }
    Suspension await_transform(const T& handle) {
      return await_transform(WaitUntil{[handle] { return !handle.IsRunning(); }});
    }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend struct TaskState;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// A started routine or a delayed call. Dropping the handle does not stop it.
class Task {
 public:
  Task() = default;
  explicit Task(TaskState& state);

  bool IsRunning() const;
  // A routine that stops itself runs on to its next wait.
  void Stop();

 private:
  Ref<TaskState> state_;
};

// The scheduler behind Component::Start and Component::After.
namespace Tasks {

enum class Phase { Frame, Step, EndOfFrame };

struct Timing {
  float seconds = 0;
  bool unscaled = false;
  bool repeats = false;
};

Task Start(Component& owner, Routine routine);
Task Call(Component& owner, Timing timing, std::function<void()> call);
void StopRoutines(const Component& owner);
void CancelCalls(const Component& owner);
int LiveCount();

// For the frame loop.
void Run(Phase phase);
void Sweep();

}  // namespace Tasks
