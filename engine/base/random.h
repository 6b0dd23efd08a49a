#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/base/math.h"

// A stream of random numbers that is the same on every machine for the same seed.
class Rng {
 public:
  explicit Rng(uint64_t seed = 0) : state_(seed) {}

  uint64_t Next();
  float Value();                      // in [0, 1)
  int Range(int min, int max);        // in [min, max); `min` when that is empty
  float Range(float min, float max);  // between the two, in either order
  bool Chance(float probability) { return Value() < probability; }
  Vec2 InCircle();  // uniform in the unit disc

 private:
  uint64_t state_;
};

// The run's randomness, seeded by the App.
namespace Random {

void Seed(uint64_t seed);
Rng& Play();      // decides the game
Rng& Cosmetic();  // particles, shakes and blinks: drawing from it never changes how a run goes

inline float Value() { return Play().Value(); }
inline int Range(int min, int max) { return Play().Range(min, max); }
inline float Range(float min, float max) { return Play().Range(min, max); }
inline bool Chance(float probability) { return Play().Chance(probability); }

decltype(auto) Pick(auto& items) {
  if (Count(items) == 0) throw std::out_of_range("there is nothing to pick from");
  return items[Range(0, Count(items))];
}

void Shuffle(auto& items) {
  for (int i = Count(items) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
}

}  // namespace Random
