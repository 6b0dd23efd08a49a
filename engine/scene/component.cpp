/*
 * Brings a component's hooks into line with its flags. SetEnabled and End change a flag and then
 * call Settle, which works out what is owed and runs OnCreate, OnEnable or OnDisable. World queues
 * OnStart.
 */
#include "engine/scene/component.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (created_) Settle();
}

void Component::SetActive(bool active) { owner_->SetActive(active); }
void Component::Remove() { World::Get().Doom(*this); }

void Component::RemoveNow() {
  if (ending_) return;
  End();
  Retire();
  owner_->Detach(*this);
}

Task Component::After(float seconds, std::function<void()> call) {
  return Tasks::Call(*this, {.seconds = seconds}, std::move(call));
}

Task Component::AfterUnscaled(float seconds, std::function<void()> call) {
  return Tasks::Call(*this, {.seconds = seconds, .unscaled = true}, std::move(call));
}

Task Component::Every(float seconds, std::function<void()> call) {
  return Tasks::Call(*this, {.seconds = seconds, .repeats = true}, std::move(call));
}

void Component::Settle() {
  if (!created_ && !ending_ && owner_->IsActive()) {
    created_ = true;
    World::Guard(*this, [&] { OnCreate(); });
  }
  const bool shouldRun = created_ && !ending_ && enabled_ && owner_->IsActive();
  if (shouldRun == running_) return;
  // Stored before the hook runs, so a hook that calls SetEnabled comes back in with the state up
  // to date.
  running_ = shouldRun;
  if (running_ && !started_) World::Get().AwaitStart(*this);
  World::Guard(*this, [&] { running_ ? OnEnable() : OnDisable(); });
}

void Component::End() {
  if (std::exchange(ending_, true)) return;
  // With ending_ set this can only disable, so OnDisable comes before OnDestroy.
  Settle();
  if (created_) World::Guard(*this, [&] { OnDestroy(); });
}
