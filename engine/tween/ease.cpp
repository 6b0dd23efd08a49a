/*
 * Bends a tween's even progress into the curve of an ease. Eased settles Linear and both ends
 * itself, then splits the enum value into a family and a form. EasedIn knows only the In curve of
 * each family; Out and InOut are mirrored from it.
 */
#include "engine/tween/ease.h"

#include "engine/base/math.h"

namespace {

// After Linear, Ease lists each family as In, Out and InOut, in this order.
enum class Family { Sine, Quad, Cubic, Quart, Expo, Circ, Back, Elastic, Bounce };
enum class Form { In, Out, InOut };

// A ball dropped at t = 0: the fall and three ever lower arcs, each ending at 1.
float Dropped(float t) {
  const float x = t * 2.75f;
  // Each arc is 1 at `halfWidth` either side of its middle: the second spans x from 1 to 2 and
  // dips to 0.75.
  const auto arc = [x](float middle, float halfWidth) {
    return 1 - halfWidth * halfWidth + (x - middle) * (x - middle);
  };
  if (x < 1) return arc(0, 1);
  if (x < 2) return arc(1.5f, 0.5f);
  return x < 2.5f ? arc(2.25f, 0.25f) : arc(2.625f, 0.125f);
}

float EasedIn(Family family, float t, float overshoot) {
  switch (family) {
    case Family::Sine:
      return 1 - std::cos(t * kPi / 2);
    case Family::Quad:
      return t * t;
    case Family::Cubic:
      return t * t * t;
    case Family::Quart:
      return t * t * t * t;
    case Family::Expo:
      return std::exp2(10 * (t - 1));
    case Family::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Family::Back:
      return t * t * ((overshoot + 1) * t - overshoot);
    case Family::Elastic:
      return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
    case Family::Bounce:
      return 1 - Dropped(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float t, float overshoot) {
  // Some curves miss their ends, so these are exact here: Expo would give 2^-10 at 0.
  if (ease == Ease::Linear || t <= 0 || t >= 1) return Clamp01(t);
  // OutQuad is 4 past InSine: 4 / 3 gives Quad, 4 % 3 gives Out.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = [&](float x) { return EasedIn(static_cast<Family>(index / 3), x, overshoot); };
  switch (static_cast<Form>(index % 3)) {
    case Form::In:
      return in(t);
    case Form::Out:
      return 1 - in(1 - t);
    case Form::InOut:
      return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
  return t;
}
