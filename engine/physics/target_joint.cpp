#include "engine/physics/target_joint.h"

#include "engine/time/time.h"

void TargetJoint::OnCreate() {
  body_ = Owner().Get<Body>();
  target = Owner().WorldPosition();
}

void TargetJoint::OnStep() {
  // The spring is solved for the end of the step, which keeps it stable however stiff it is.
  const float phase = 2 * kPi * frequency * Time::kStep;
  const Vec2 velocity = body_->Velocity();
  const Vec2 toArrive = (target - Vec2(Owner().WorldPosition())) / Time::kStep;
  const Vec2 wanted = (velocity + toArrive * phase * phase) / (1 + 2 * damping * phase + phase * phase);
  body_->SetVelocity(MoveTowards(velocity, wanted, maxForce / body_->Mass() * Time::kStep));
}
