#pragma once

#include "engine/scene/object.h"

// Lets physics move its object, together with the colliders on it and under it. Moving the object by hand
// moves the body. Units are world units, seconds and degrees.
class Body : public Component {
 public:
  enum class Type { Dynamic, Kinematic, Static };

  explicit Body(Type type = Type::Dynamic);

  Type GetType() const;
  Body& SetType(Type type);
  float Mass() const;
  Body& SetMass(float mass);  // 1 at first, whatever the colliders' size
  float GravityScale() const;
  Body& SetGravityScale(float scale);
  Body& SetDamping(float linear, float angular);
  Body& Freeze(bool x, bool y, bool rotation);
  Body& SetContinuous(bool continuous);  // never tunnels, even through other moving bodies
  Body& SetSimulated(bool simulated);    // false: it and its colliders are out of the world

  Vec2 Velocity() const;
  Body& SetVelocity(Vec2 velocity);
  float Spin() const;
  Body& SetSpin(float degreesPerSecond);
  bool IsAsleep() const;

  // Forces and torques act for one step.
  void AddForce(Vec2 force);
  void AddForceAt(Vec2 force, Vec2 worldPoint);
  void AddImpulse(Vec2 impulse);
  void AddTorque(float torque);
  // Travels there during the next step, pushing what is in the way.
  void MoveTo(Vec2 worldPosition);
};
