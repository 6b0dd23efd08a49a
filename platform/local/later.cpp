#include "platform/local/later.h"

#include <deque>

#include "engine/app/app.h"
#include "engine/scene/world.h"

namespace Platform {

namespace {

struct Mailbox : Entity {
  Mailbox() { App::FrameBegan().Add(*this, &Mailbox::Deliver); }

  // What a call posts waits for the next frame, and a call that pauses the game holds back the rest.
  void Deliver() {
    for (size_t due = calls.size(); due > 0 && !App::IsPaused(); --due) {
      const std::function<void()> call = std::move(calls.front());
      calls.pop_front();
      World::Guard(*this, call);
    }
  }

  std::deque<std::function<void()>> calls;
};

}  // namespace

void Later(std::function<void()> call) { PerRun<Mailbox>().calls.push_back(std::move(call)); }

}  // namespace Platform
