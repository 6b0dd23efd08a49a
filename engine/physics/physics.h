#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace Physics {

// A bit for each Object::Layer.
using Layers = uint32_t;
inline constexpr Layers kAllLayers = ~0u;
constexpr Layers LayerBit(int layer) { return 1u << layer; }

struct Hit {
  Collider* collider;
  Vec2 point;
  Vec2 normal;
  float distance;
};

// These last for the run: a level that changes one puts it back.
Vec2 Gravity();  // (0, -9.81) at first
void SetGravity(Vec2 gravity);
void SetLayersCollide(int a, int b, bool collide);  // all do at first

// Queries see triggers too, and everything as it is now. Overlaps come nearest to the camera first, then
// oldest first; casts nearest first, and a collider that they start inside is a hit at distance 0.
Collider* OverlapPoint(Vec2 point, Layers layers = kAllLayers);
std::vector<Collider*> OverlapPointAll(Vec2 point, Layers layers = kAllLayers);
std::vector<Collider*> OverlapCircle(Vec2 centre, float radius, Layers layers = kAllLayers);
std::vector<Collider*> OverlapBox(const Rect& box, float degrees = 0, Layers layers = kAllLayers);
std::vector<Collider*> OverlapCollider(const Collider& collider, Layers layers = kAllLayers);  // never itself
std::optional<Hit> Cast(Vec2 from, Vec2 to, Layers layers = kAllLayers);
std::vector<Hit> CastAll(Vec2 from, Vec2 to, Layers layers = kAllLayers);
std::vector<Hit> CastCircle(Vec2 from, Vec2 to, float radius, Layers layers = kAllLayers);

// For the frame loop.
void BeginStep();  // before the step hooks
void Step();
void DispatchPointer();  // to the nearest collider under the pointer, unless the UI is in the way

}  // namespace Physics
