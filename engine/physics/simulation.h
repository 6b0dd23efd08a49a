#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/per_run.h"
#include "engine/physics/physics.h"
#include "engine/physics/touches.h"

class b2World;

// The Box2D world and the books that keep it in line with the scene. For the physics module's own use.
// Changes to bodies and colliders are only noted; Sync carries them out before each step and each query.
class Simulation {
 public:
  Simulation();
  ~Simulation();
  static Simulation& Get() { return PerRun<Simulation>(); }

  b2World& Solver() const;
  bool LayersCollide(const Collider& a, const Collider& b) const;
  void SetLayersCollide(int a, int b, bool collide);

  void Add(Body& body);
  void Remove(Body& body);
  Body* BodyAbove(const Object& object) const;  // the nearest running one, here or above

  void Enter(Collider& collider);  // gives it a serial
  void Leave(Collider& collider);  // takes it back, and ends its touches
  bool IsEmpty() const { return colliders_.empty(); }

  void Queue(Body& body);
  void Queue(Collider& collider);
  void Sync();
  void Step();

 private:
  struct Backend;

  std::unique_ptr<Backend> backend_;
  Touches touches_;
  std::array<Physics::Layers, 32> ignoredLayers_{};
  std::vector<Body*> bodies_;  // the running ones, oldest first
  std::unordered_map<const Object*, Body*> bodyOn_;
  std::vector<Collider*> colliders_;  // by serial
  std::vector<Ref<Body>> queuedBodies_;
  std::vector<Ref<Collider>> queuedColliders_;
  uint32_t lastSerial_ = 0;
};
