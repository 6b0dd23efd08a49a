#pragma once

#include "engine/physics/body.h"

// Pulls the Body on its object towards a point like a damped spring, so that walls can hold it back.
class TargetJoint : public Component {
 public:
  Vec2 target{0};       // in the world; where the object is when the joint is created
  float frequency = 5;  // in hertz
  float damping = 1;    // 1 arrives without overshooting
  float maxForce = 1000;

  void OnCreate() override;
  void OnStep() override;

 private:
  Ref<Body> body_;
};
