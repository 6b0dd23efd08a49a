#pragma once

#include <cstring>

#include "engine/base/math.h"

// Four floats in one register, for the few sums that run for every object or sprite of a frame: the compiler
// keeps glm's vec4 arithmetic to one float at a time.
using Float4 = float __attribute__((vector_size(16)));

inline Float4 ToFloat4(const glm::vec4& v) {
  Float4 four;
  std::memcpy(&four, &v, sizeof four);
  return four;
}

inline glm::vec4 ToVec4(Float4 four) {
  glm::vec4 v;
  std::memcpy(&v, &four, sizeof v);
  return v;
}
