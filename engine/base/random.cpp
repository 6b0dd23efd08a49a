/*
 * Each stream is a 64-bit counter whose steps are scrambled into output, so one integer is its
 * whole state. The run's two streams are both seeded from a third, short-lived one.
 */
#include "engine/base/random.h"

#include "engine/base/per_run.h"

// SplitMix64.
uint64_t Rng::Next() {
  uint64_t z = state_ += 0x9e3779b97f4a7c15;
  z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
  z = (z ^ z >> 27) * 0x94d049bb133111eb;
  return z ^ z >> 31;
}

// A float holds 24 bits exactly, so the result cannot round up to 1.
float Rng::Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }

int Rng::Range(int min, int max) {
  if (max <= min) return min;
  // In 64 bits because `max - min` can overflow an int.
  return static_cast<int>(min + static_cast<int64_t>(Next() % (int64_t{max} - min)));
}

float Rng::Range(float min, float max) { return Lerp(min, max, Value()); }

Vec2 Rng::InCircle() {
  // Half the radius encloses a quarter of the area, so a draw of 0.25 must give 0.5.
  const float radius = std::sqrt(Value());
  return Direction(Range(0.0f, 360.0f)) * radius;
}

namespace {

struct Streams {
  Rng play;
  Rng cosmetic;
};

}  // namespace

void Random::Seed(uint64_t seed) {
  Rng seeds(seed);
  PerRun<Streams>() = {Rng(seeds.Next()), Rng(seeds.Next())};
}

Rng& Random::Play() { return PerRun<Streams>().play; }
Rng& Random::Cosmetic() { return PerRun<Streams>().cosmetic; }
