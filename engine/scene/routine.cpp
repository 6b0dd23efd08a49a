/*
 * Keeps a list of tasks, each a stack of coroutines or a delayed call, and advances them phase by
 * phase. Start runs a routine at once up to its first wait. Each co_await passes through
 * await_transform, which notes in the TaskState what to wait for, and Run resumes the task when
 * that is due. Stopping a task only retires it; Sweep frees it later, so nothing is taken off the
 * list while Run walks it.
 */
#include "engine/scene/routine.h"

#include <memory>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

struct TaskState : Entity {
  Ref<Component> owner;
  // A routine counts as stopped once the owner's value differs from this one. Delayed calls ignore
  // it.
  uint32_t activation = 0;  // the owner's, when a routine began

  // A routine and those it awaits, innermost last; or a delayed call.
  std::vector<Routine> stack;
  std::function<void()> call;

  // What it waits for.
  Tasks::Phase phase = Tasks::Phase::Frame;
  Tasks::Timing timing;
  std::function<bool()> condition;
  double remaining = 0;
  int64_t since = 0;  // frame

  void Stop() { Retire(); }

  bool IsRunning() const { return IsAlive() && owner && (call || owner->Activation() == activation); }

  Routine::Suspension Await(Tasks::Phase newPhase, Tasks::Timing newTiming = {}) {
    phase = newPhase;
    timing = newTiming;
    remaining = timing.seconds;
    condition = nullptr;
    since = Time::Frame();
    return {};
  }

  void Push(Routine&& routine) {
    routine.handle_.promise().task = this;
    stack.push_back(std::move(routine));
  }

  bool IsDue() {
    // Sixty frames of 1/60 s must make a second, whatever the rounding.
    constexpr double kSlack = 1e-5;
    // Step and EndOfFrame waits are due whenever their phase runs, even within the frame that
    // began them.
    if (phase != Tasks::Phase::Frame) return true;
    // The frame that began the wait is not charged to it. With deltas of 0.02, a Wait of 0.05
    // begun in frame 10 has 0.03, 0.01 and then -0.01 left, and ends in frame 13.
    if (since == Time::Frame()) return false;
    if (condition) return condition();
    remaining -= timing.unscaled ? Time::UnscaledDelta() : Time::Delta();
    return remaining <= kSlack;
  }

  // Runs up to the next wait, through routines that begin and end on the way.
  void Resume() {
    while (!stack.empty() && IsRunning()) {
      const size_t depth = stack.size();
      // Copied out, since awaiting another routine pushes onto the stack and may move its elements
      // during resume().
      const Routine::Handle handle = stack.back().handle_;
      handle.resume();
      // A finished routine is popped and the one awaiting it goes on in the next turn. A deeper
      // stack means that an inner routine was pushed and must start now. An unchanged depth means
      // that a wait was reached.
      if (handle.done()) {
        stack.pop_back();
      } else if (stack.size() == depth) {
        return;
      }
    }
    Stop();
  }

  void Fire() {
    if (timing.repeats) {
      // The overshoot is carried over to keep the rate: at an interval of 1, a remainder of -0.2
      // gives 0.8. After a frame longer than the interval the floor of 0 drops the arrears, so
      // -1.5 gives 0 and not a burst of calls.
      remaining = std::max(remaining + timing.seconds, 0.0);
    } else {
      // Retiring leaves `call` in place, so it can still run below, and the task already reads as
      // ended from inside it.
      Stop();
    }
    call();
  }
};

namespace {

struct Scheduler {
  std::vector<std::unique_ptr<TaskState>> tasks;
};

auto& AllTasks() { return PerRun<Scheduler>().tasks; }

TaskState& NewTask(Component& owner) {
  TaskState& task = *AllTasks().emplace_back(std::make_unique<TaskState>());
  task.owner = owner;
  task.activation = owner.Activation();
  return task;
}

void StopAll(const Component& owner, bool calls) {
  for (const auto& task : AllTasks()) {
    // Matches nothing once the owner is retired, because the Ref then reads as null.
    if (task->owner == &owner && static_cast<bool>(task->call) == calls) task->Stop();
  }
}

}  // namespace

using Promise = Routine::promise_type;
using Tasks::Phase;

Routine::Suspension Promise::await_transform(Wait wait) { return task->Await(Phase::Frame, {wait.seconds}); }
Routine::Suspension Promise::await_transform(NextFrame) { return task->Await(Phase::Frame); }
Routine::Suspension Promise::await_transform(NextStep) { return task->Await(Phase::Step); }
Routine::Suspension Promise::await_transform(EndOfFrame) { return task->Await(Phase::EndOfFrame); }

Routine::Suspension Promise::await_transform(WaitUnscaled wait) {
  return task->Await(Phase::Frame, {.seconds = wait.seconds, .unscaled = true});
}

Routine::Suspension Promise::await_transform(const WaitUntil& wait) {
  // A stopped task does not ask its condition. It suspends here instead, and Resume takes it no
  // further.
  if (task->IsRunning() && wait.condition()) return {.skip = true};
  task->Await(Phase::Frame);
  // Set after Await, which clears the condition.
  task->condition = wait.condition;
  return {};
}

Routine::Suspension Promise::await_transform(Routine&& inner) {
  task->Push(std::move(inner));
  return {};
}

Task::Task(TaskState& state) : state_(state) {}
bool Task::IsRunning() const { return state_ && state_->IsRunning(); }

void Task::Stop() {
  if (state_) state_->Stop();
}

Task Tasks::Start(Component& owner, Routine routine) {
  // The routine is then destroyed without having run a line, and the handle returned is empty.
  if (!owner.IsAlive() || !owner.Owner().IsActive()) return {};
  TaskState& task = NewTask(owner);
  task.Push(std::move(routine));
  if (!World::Guard(owner, [&] { task.Resume(); })) task.Stop();
  return Task(task);
}

Task Tasks::Call(Component& owner, Timing timing, std::function<void()> call) {
  TaskState& task = NewTask(owner);
  task.call = std::move(call);
  task.Await(Phase::Frame, timing);
  return Task(task);
}

void Tasks::StopRoutines(const Component& owner) { StopAll(owner, false); }
void Tasks::CancelCalls(const Component& owner) { StopAll(owner, true); }

int Tasks::LiveCount() {
  return std::ranges::count_if(AllTasks(), [](const auto& task) { return task->IsRunning(); });
}

void Tasks::Run(Phase phase) {
  const auto& tasks = AllTasks();
  // Those started along the way have already run up to their first wait.
  for (size_t i = 0, count = tasks.size(); i < count; ++i) {
    TaskState& task = *tasks[i];
    // Skipping a frozen owner before IsDue makes its remaining time stand still, unscaled waits
    // included.
    if (task.phase != phase || !task.IsRunning() || task.owner->Owner().IsFrozen()) continue;
    const bool survived = World::Guard(*task.owner, [&] {
      if (task.IsDue()) task.call ? task.Fire() : task.Resume();
    });
    if (!survived) task.Stop();
  }
}

void Tasks::Sweep() {
  // A routine's locals are destroyed with it and may start new tasks, so the list is made whole first.
  std::vector<std::unique_ptr<TaskState>> ended;
  for (auto& task : AllTasks()) {
    if (!task->IsRunning()) ended.push_back(std::move(task));
  }
  std::erase(AllTasks(), nullptr);
}
