#pragma once

#include <optional>

#include "engine/scene/object.h"

class b2Body;

// Lets physics move its object, together with the colliders on it and under it. Moving the object by hand
// moves the body. Units are world units, seconds and degrees.
class Body : public Component {
 public:
  enum class Type { Dynamic, Kinematic, Static };

  explicit Body(Type type = Type::Dynamic);
  ~Body() override;

  Type GetType() const;
  Body& SetType(Type type);
  float Mass() const { return mass_; }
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
  void AddImpulse(Vec2 impulse);
  void AddTorque(float torque);
  // Travels there during the next step, pushing what is in the way.
  void MoveTo(Vec2 worldPosition) { destination_ = worldPosition; }
  void TurnTo(float worldDegrees) { heading_ = worldDegrees; }

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;

 private:
  friend class Collider;
  friend class Simulation;

  void ClaimColliders();
  void Reweigh();
  void Sync();
  void BeforeStep();
  void AfterStep();

  b2Body* body_;
  float mass_ = 1;
  float gravityScale_ = 1;
  std::optional<Vec2> destination_;
  std::optional<float> heading_;
  glm::bvec2 frozen_{false};
  bool simulated_ = true;
  bool queued_ = false;
  bool unweighed_ = true;

  // As the current step began; the angle is in radians.
  Vec2 positionBefore_{0};
  float angleBefore_ = 0;
};
