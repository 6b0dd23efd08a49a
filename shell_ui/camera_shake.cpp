/*
 * Moves an object at random for shakeDuration seconds, then puts it back, either at the end of the
 * coroutine or in OnDisable when the shake is cut short.
 */
#include "shell_ui/camera_shake.h"

#include "engine/base/random.h"
#include "engine/time/time.h"

Routine CameraShake::ShakeCoroutine() {
  const auto jitter = [this] { return Random::Cosmetic().Range(-shakeMagnitude, shakeMagnitude); };
  for (float elapsed = 0; elapsed < shakeDuration; elapsed += Time::Delta()) {
    Owner().At(Vec3{jitter(), jitter(), originalPos.z});
    isDisplaced_ = true;
    co_await NextFrame{};
  }
  Owner().At(originalPos);
  isDisplaced_ = false;
}

// Hiding the camera stops a shake midway.
void CameraShake::OnDisable() {
  // originalPos is zero until OnStart, so resetting without the flag could move an object that
  // never shook.
  if (std::exchange(isDisplaced_, false)) Owner().At(originalPos);
}
