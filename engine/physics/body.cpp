/*
 * Couples an object to a Box2D body, in both directions. Most setters reach the Box2D body at
 * once, but the mass is only marked as stale by Reweigh and worked out in Sync, from the fixtures
 * present by then. BeforeStep notes the pose and turns a pending MoveTo or TurnTo into velocity;
 * AfterStep takes back motion along frozen axes and writes the new pose to the object.
 */
#include "engine/physics/body.h"

#include <box2d/box2d.h>

#include "engine/physics/shapes.h"
#include "engine/physics/simulation.h"
#include "engine/physics/smoothed.h"
#include "engine/time/time.h"

using Physics::ToVec2;

namespace {

constexpr std::array kTypes = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};  // by Body::Type
constexpr float kLightest = 1e-4f;
constexpr float kImmovable = 1e6f;  // the mass that holds a body frozen on both axes

}  // namespace

Body::Body(Type type) {
  b2BodyDef definition;
  definition.type = kTypes[static_cast<int>(type)];
  definition.angularDamping = 0.05f;
  // Stays out of the solver's world until OnEnable reaches ClaimColliders.
  definition.enabled = false;
  body_ = Simulation::Get().Solver().CreateBody(&definition);
}

Body::~Body() { body_->GetWorld()->DestroyBody(body_); }

Body::Type Body::GetType() const {
  return static_cast<Type>(std::ranges::find(kTypes, body_->GetType()) - kTypes.begin());
}

Body& Body::SetType(Type type) {
  if (type == GetType()) return *this;
  body_->SetType(kTypes[static_cast<int>(type)]);
  // Box2D computes its own mass data when the type changes, so ours has to be set again.
  Reweigh();
  return *this;
}

Body& Body::SetMass(float mass) {
  mass_ = std::max(mass, kLightest);
  Reweigh();
  return *this;
}

float Body::GravityScale() const { return gravityScale_; }

Body& Body::SetGravityScale(float scale) {
  gravityScale_ = scale;
  // `gravityScale_` keeps the wanted scale while y is frozen, so that Freeze can bring it back
  // later.
  body_->SetGravityScale(frozen_.y ? 0 : scale);
  body_->SetAwake(true);
  return *this;
}

Body& Body::SetDamping(float linear, float angular) {
  body_->SetLinearDamping(linear);
  body_->SetAngularDamping(angular);
  return *this;
}

Body& Body::Freeze(bool x, bool y, bool rotation) {
  frozen_ = {x, y};
  body_->SetFixedRotation(rotation);
  Reweigh();
  // Drops the speed along axes that are now frozen, and applies or lifts gravity to match.
  return SetVelocity(Velocity()).SetGravityScale(gravityScale_);
}

Body& Body::SetContinuous(bool continuous) {
  body_->SetBullet(continuous);
  return *this;
}

Body& Body::SetSimulated(bool simulated) {
  // The flag is stored even when the body is not running; OnEnable then applies it through
  // ClaimColliders.
  if (std::exchange(simulated_, simulated) == simulated || !IsRunning()) return *this;
  ClaimColliders();
  if (!simulated) {
    for (Collider* collider : Owner().AllBelow<Collider>()) {
      // A collider below may belong to a nearer body, and that one stays in the world.
      if (collider->GetBody() == this) collider->LeaveWorld();
    }
  }
  return *this;
}

Vec2 Body::Velocity() const { return ToVec2(body_->GetLinearVelocity()); }

Body& Body::SetVelocity(Vec2 velocity) {
  body_->SetLinearVelocity({frozen_.x ? 0 : velocity.x, frozen_.y ? 0 : velocity.y});
  return *this;
}

float Body::Spin() const { return Degrees(body_->GetAngularVelocity()); }

Body& Body::SetSpin(float degreesPerSecond) {
  // Box2D would turn even a body of fixed rotation if given an angular velocity.
  if (!body_->IsFixedRotation()) body_->SetAngularVelocity(Radians(degreesPerSecond));
  return *this;
}

bool Body::IsAsleep() const { return !body_->IsAwake(); }
void Body::AddForce(Vec2 force) { body_->ApplyForceToCenter({force.x, force.y}, true); }
void Body::AddTorque(float torque) { body_->ApplyTorque(torque, true); }

void Body::AddImpulse(Vec2 impulse) {
  // Uses `mass_` and not the solver's mass, which may be stale or kImmovable. An impulse of 4 on a
  // mass of 2 adds a speed of 2, except along frozen axes.
  if (GetType() == Type::Dynamic) SetVelocity(Velocity() + impulse / mass_);
}

void Body::OnEnable() {
  Owner().WatchMoves();
  Simulation::Get().Add(*this);
  ClaimColliders();
}

void Body::OnDisable() {
  Simulation::Get().Remove(*this);
  body_->SetEnabled(false);
  // Each collider's next Sync settles which body, if any, carries it from here on.
  for (Collider* collider : Owner().AllBelow<Collider>()) collider->OnMoved();
}

void Body::OnMoved() { Simulation::Get().Queue(*this); }

// Has the colliders here and below look again at whose they are.
void Body::ClaimColliders() {
  body_->SetEnabled(simulated_);
  body_->SetAwake(true);
  Reweigh();
  for (Collider* collider : Owner().AllBelow<Collider>()) collider->OnMoved();
}

// Any number of changes before the next Sync cost one calculation.
void Body::Reweigh() {
  unweighed_ = true;
  Simulation::Get().Queue(*this);
}

void Body::Sync() {
  if (!IsRunning()) return;
  if (Physics::Follow(*body_, Owner())) Physics::WakeNeighbours(*body_);
  if (!std::exchange(unweighed_, false)) return;

  // The mass is the body's own; the solid colliders only say how it is spread.
  b2MassData spread{0, {0, 0}, 0};
  // Sums the parts at density 1, with inertia about the body's origin. Two unit squares centred at
  // x = 0 and x = 2 give mass 2, centre 1 and inertia 4.33. For `mass_` 3 that makes 3 * (4.33 / 2
  // - 1) = 3.5 about the centre, and 6.5 about the origin.
  for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (fixture->IsSensor()) continue;
    b2MassData part;
    fixture->GetShape()->ComputeMass(&part, 1);
    spread = {spread.mass + part.mass, spread.center + part.mass * part.center, spread.I + part.I};
  }
  // With no solid area there is nothing to divide by, so a plain spread around the origin stands
  // in.
  if (spread.mass <= 0) spread = {1, {0, 0}, 1};
  const b2Vec2 centre = 1 / spread.mass * spread.center;
  const float ownInertia = mass_ * std::max(spread.I / spread.mass - centre.LengthSquared(), 1e-3f);
  const bool pinned = glm::all(frozen_);
  // Box2D wants the inertia about the origin.
  const b2MassData data = pinned ? b2MassData{kImmovable, {0, 0}, ownInertia}
                                 : b2MassData{mass_, centre, ownInertia + mass_ * centre.LengthSquared()};
  body_->SetMassData(&data);
}

void Body::BeforeStep() {
  positionBefore_ = ToVec2(body_->GetPosition());
  angleBefore_ = body_->GetAngle();
  // The speed that covers the whole way in one step: with a step of 0.02 s, a target 1 unit away
  // needs 50 units per second.
  if (destination_) SetVelocity((*destination_ - positionBefore_) / Time::kStep);
  if (heading_) SetSpin(AngleBetween(Degrees(angleBefore_), *heading_) / Time::kStep);
}

void Body::AfterStep() {
  // A move lasts one step, so the speed that BeforeStep gave must not carry on.
  if (std::exchange(destination_, {})) SetVelocity(Vec2(0));
  if (std::exchange(heading_, {})) SetSpin(0);

  Vec2 position = ToVec2(body_->GetPosition());
  const float angle = body_->GetAngle();
  if (position == positionBefore_ && angle == angleBefore_) return;
  if (glm::any(frozen_)) {
    // Box2D knows no frozen axes, so what it did along them is undone.
    position = glm::mix(position, positionBefore_, frozen_);
    body_->SetTransform({position.x, position.y}, angle);
    // Takes out the speed that the solver added along the frozen axes.
    SetVelocity(Velocity());
  }
  // The old pose has to be read before the object is moved.
  const Smoothing::Pose before(Owner());
  Owner().SetWorldPosition(position).SetWorldAngle(Degrees(angle));
  Smoothing::NoteMove(Owner(), before);
}
