/*
 * Finds which 3D boxes overlap and tells both objects when an overlap begins or ends. Enabled
 * volumes sit in one shared list; Dispatch tests them against each other and compares the result
 * with the pairs already entered. Disabling a volume ends its pairs at once. Hooks can change the
 * entered pairs midway, so the loops that run exit hooks go over copies.
 */
#include "engine/physics/volume.h"

#include <array>

#include "engine/base/per_run.h"
#include "engine/scene/scene.h"

namespace {

using Pair = std::pair<Ref<Volume>, Ref<Volume>>;

struct State {
  std::vector<Volume*> volumes;  // the running ones, oldest first
  std::vector<Pair> entered;
};

State& state() { return PerRun<State>(); }

// A volume in the world: its middle, and from there to the middle of three of its faces.
struct Block {
  explicit Block(const Volume& volume) : centre(volume.Owner().ToWorld(volume.offset)) {
    for (int i = 0; i < 3; ++i) halves[i] = Vec3(volume.Owner().Matrix()[i]) * volume.size[i] / 2.0f;
  }

  float ReachAlong(Vec3 axis) const {
    float reach = 0;
    for (const Vec3 half : halves) reach += std::abs(glm::dot(half, axis));
    return reach;
  }

  Vec3 centre;
  std::array<Vec3, 3> halves;
};

void Tell(const Pair& pair, void (Component::*hook)(Volume&)) {
  Volume& a = pair.first;
  Volume& b = pair.second;
  a.Owner().Notify([&](Component& component) { (component.*hook)(b); });
  b.Owner().Notify([&](Component& component) { (component.*hook)(a); });
}

}  // namespace

bool Volume::Overlaps(const Volume& other) const {
  const Block a(*this), b(other);
  const auto separates = [&](Vec3 axis) {
    // The axis need not have length one, since it scales both sides alike. Boxes that just touch
    // still overlap.
    return std::abs(glm::dot(b.centre - a.centre, axis)) > a.ReachAlong(axis) + b.ReachAlong(axis);
  };
  if (separates(b.centre - a.centre)) return false;
  // If any plane parts two boxes, so does one that runs along two of their six edges.
  const std::array edges{a.halves[0], a.halves[1], a.halves[2], b.halves[0], b.halves[1], b.halves[2]};
  for (int i = 0; i < Count(edges); ++i) {
    // Two edges of one box give a face normal, one from each box an edge-to-edge axis. Parallel
    // edges give a zero axis, where 0 > 0 parts nothing.
    for (int j = 0; j < i; ++j) {
      if (separates(glm::cross(edges[i], edges[j]))) return false;
    }
  }
  return true;
}

void Volume::OnEnable() { state().volumes.push_back(this); }

void Volume::OnDisable() {
  State& s = state();
  std::erase(s.volumes, this);
  for (const Pair& pair : std::vector(s.entered)) {
    if (pair.first != this && pair.second != this) continue;
    if (std::erase(s.entered, pair) && !Owner().GetScene().IsDoomed()) Tell(pair, &Component::OnVolumeExit);
  }
}

void Volume::Dispatch() {
  State& s = state();
  std::vector<Pair> overlapping;
  for (int i = 0; i < Count(s.volumes); ++i) {
    Volume& mover = *s.volumes[i];
    for (int j = 0; mover.moves && j < Count(s.volumes); ++j) {
      Volume& other = *s.volumes[j];
      // Two movers pair once, from the lower index, and a still volume comes second. With 0 and 2
      // moving and 1 still: (0, 1), (0, 2), (2, 1).
      if ((other.moves && j <= i) || &other.Owner() == &mover.Owner()) continue;
      if (mover.Overlaps(other)) overlapping.emplace_back(mover, other);
    }
  }
  const auto holds = [](const std::vector<Pair>& pairs, const Pair& pair) {
    return std::ranges::find(pairs, pair) != pairs.end();
  };
  for (const Pair& pair : std::vector(s.entered)) {
    // A hook may already have ended this pair through OnDisable; then nothing is erased and no
    // second exit is told.
    if (!holds(overlapping, pair) && std::erase(s.entered, pair)) Tell(pair, &Component::OnVolumeExit);
  }
  for (const Pair& pair : overlapping) {
    const bool running = pair.first && pair.first->IsRunning() && pair.second && pair.second->IsRunning();
    if (!running || holds(s.entered, pair)) continue;
    // Filed before the hooks run, so that if one disables either volume, OnDisable finds the pair
    // to end.
    s.entered.push_back(pair);
    Tell(pair, &Component::OnVolumeEnter);
  }
}
