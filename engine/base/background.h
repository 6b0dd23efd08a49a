#pragma once

#include <future>
#include <memory>
#include <thread>
#include <utility>

// Work done on a thread of its own, for what would hold up a frame, such as encoding a picture or waiting
// for the disk. The frames look in with IsReady and then Take the result. A copy shares the work; letting
// every copy go does not wait: the work runs to its end and its result is dropped. The work must not touch
// the scenes.
template <class Result>
class Background {
 public:
  Background() = default;  // no work: never ready
  template <class Work>
  explicit Background(Work work) {
    std::packaged_task<Result()> task(std::move(work));
    result_ = task.get_future().share();
    std::thread(std::move(task)).detach();
  }

  bool IsStarted() const { return result_.valid(); }
  bool IsReady() const {
    return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // Waits for it, for work that has to follow this one.
  void Wait() const {
    if (result_.valid()) result_.wait();
  }
  // Once ready. Rethrows what the work threw.
  const Result& Take() const { return result_.get(); }

 private:
  std::shared_future<Result> result_;
};
