#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/drawable.h"

// A particle effect from an .fx.json file (see particle_effect.h), in the world or the UI. It is scaled,
// turned and mirrored with its object. `color` tints it; particles from an earlier Play keep the tint they
// had.
class Particles : public DrawableOf<Particles> {
 public:
  static constexpr int kDefaultOrder = 100;  // in front of the play

  // By address, such as "tooth/crack". Throws Baked::Error when there is no such effect.
  explicit Particles(std::string_view address);
  ~Particles() override;

  // Plays an effect once, on a new child of `parent` that destroys itself afterwards.
  static Particles& Burst(Object& parent, std::string_view address, Vec2 worldPosition, Color tint = kWhite);

  bool playOnEnable = false;
  bool destroyWhenDone = false;  // the whole object
  Event<> finished;              // the last particle is gone, and no more will come

  void Play();  // particles from an earlier Play fly on
  void PlayAt(Vec2 worldPosition);
  void Stop();  // no new particles
  void Clear();
  // Moves the effect on, as if it had been playing for that long.
  void Skip(float seconds);

  bool IsPlaying() const;   // emitting, or some are still alive
  bool IsEmitting() const;  // more will come
  int LiveCount() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;
  void Draw(Painter& painter) override;

 private:
  struct Stream;

  void Advance(float seconds, float unscaledSeconds);

  std::vector<Stream> streams_;
  Color playTint_;  // `color` as the latest Play has known it
  bool playDue_ = false;
  bool awaitingEnd_ = false;
};
