/*
 * Finds the upright world box around a drawable's four transformed local corners.
 */
#include "engine/render/drawable.h"

Rect Drawable::WorldBounds() const {
  const Rect local = LocalBounds();
  // Starts inside out, so that the first corner replaces both ends.
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Vec2 corner : {kBottomLeft, kBottomRight, kTopLeft, kTopRight}) {
    const Vec2 point = Owner().ToWorld(local.At(corner));
    bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  }
  return bounds;
}
