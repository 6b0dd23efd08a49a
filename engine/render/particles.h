#pragma once

#include <string_view>

#include "engine/render/drawable.h"

// A particle effect from an .fx.json file, in the world or the UI. `color` tints all of it.
class Particles : public DrawableOf<Particles> {
 public:
  // By address, such as "tooth/crack". Throws Baked::Error when there is no such effect.
  explicit Particles(std::string_view address);

  bool playOnEnable = false;
  bool destroyWhenDone = false;  // the whole object

  void Play();  // particles from an earlier Play fly on
  void PlayAt(Vec2 worldPosition);
  void Stop();  // no new particles
  void Clear();
  bool IsPlaying() const;

  void Draw(Painter& painter) override;
};
