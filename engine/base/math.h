#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <numbers>

// Angles are in degrees, counter-clockwise, everywhere outside a call to <cmath>.

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec2i = glm::ivec2;
using Mat4 = glm::mat4;

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }
constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The size of a container as an int, which is what indices are in game code.
constexpr int Count(const auto& items) { return static_cast<int>(std::size(items)); }

// `index` if it addresses one of `count` items, else 0: the fallback for every stored index.
constexpr int IndexOrFirst(int index, int count) { return index >= 0 && index < count ? index : 0; }

// From `a` at t = 0 to `b` at t = 1; t is not clamped.
template <class T>
constexpr T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}

// Where `value` lies between `a` and `b`, clamped to 0..1.
constexpr float InverseLerp(float a, float b, float value) {
  return a == b ? 0 : Clamp01((value - a) / (b - a));
}

// `from`, moved by at most `step` without passing `to`.
template <class T>
T MoveTowards(const T& from, const T& to, float step) {
  const float distance = glm::distance(from, to);
  return distance <= step ? to : Lerp(from, to, step / distance);
}

// `value` wrapped into [0, length).
inline float Wrap(float value, float length) { return value - std::floor(value / length) * length; }

// The shortest turn from one angle to another, in [-180, 180).
inline float AngleBetween(float from, float to) { return Wrap(to - from + 180, 360) - 180; }

inline Vec2 Direction(float degrees) { return {std::cos(Radians(degrees)), std::sin(Radians(degrees))}; }
inline float AngleOf(Vec2 direction) { return Degrees(std::atan2(direction.y, direction.x)); }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

inline Vec2 Rotated(Vec2 v, float degrees) {
  const Vec2 d = Direction(degrees);
  return {v.x * d.x - v.y * d.y, v.x * d.y + v.y * d.x};
}

// The unit vector along `v`; zero stays zero.
template <class T>
T Normalized(const T& v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : T(0);
}

// An axis-aligned rectangle.
struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

  Vec2 Size() const { return max - min; }
  Vec2 Centre() const { return (min + max) / 2.0f; }
  // The point at a fraction of each side: (0, 0) is `min`, (1, 1) is `max`.
  Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  Rect Grown(float margin) const { return {min - margin, max + margin}; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool operator==(const Rect&) const = default;
};

// Straight (not premultiplied) sRGB, each channel 0..1. White by default.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{1, 1, 1, 0};
