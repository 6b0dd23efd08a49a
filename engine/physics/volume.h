#pragma once

#include "engine/scene/object.h"

// A 3D trigger box in its object's own space. After each physics step, overlapping volumes get OnVolumeEnter
// and OnVolumeExit, as long as one of the two `moves`.
class Volume : public Component {
 public:
  explicit Volume(Vec3 size, bool moves = false) : size(size), moves(moves) {}

  Vec3 size;
  Vec3 offset{0};
  bool moves;

  bool Overlaps(const Volume& other) const;

  void OnEnable() override;
  void OnDisable() override;

  // For the physics step.
  static void Dispatch();
};
