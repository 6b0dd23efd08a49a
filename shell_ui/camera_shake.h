#pragma once

#include "engine/scene/object.h"

// Jitters its object about its parent's origin, keeping its depth.
class CameraShake : public Component {
 public:
  float shakeDuration = 0.2f;   // seconds
  float shakeMagnitude = 0.1f;  // world units

  void Shake() { Start(ShakeCoroutine()); }
  Routine ShakeCoroutine();

  void OnStart() override { originalPos = Owner().Position(); }
  void OnDisable() override;

 private:
  Vec3 originalPos{0};
  bool isDisplaced_ = false;
};
