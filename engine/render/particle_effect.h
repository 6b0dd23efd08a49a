#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/sprite.h"

// An .fx.json file maps each effect's name to an Emitter, or to a list of them that play together:
//
//   {"crack": {"sprite": "tooth/chip", "count": 12, "speed": [300, 700], "gravity": 2200, "spin": [-400,
//   400]}}
//
// Lengths are pixels of a 1080 x 1920 screen, whatever the camera; times are seconds; angles are degrees.

// A number, or [least, most] to draw from.
struct Span {
  float least = 0;
  float most = least;

  float Draw(Rng& rng) const { return rng.Range(least, most); }
};
void ReadJson(const Json& json, Span& out, UnknownMembers unknown);

// A value, or a list to pick from.
template <class T>
struct Choice {
  std::vector<T> items;
};
template <class T>
void ReadJson(const Json& json, Choice<T>& out, UnknownMembers unknown) {
  ReadJson(json.IsArray() ? json : Json(Json::Array{json}), out.items, unknown);
  if (out.items.empty()) throw JsonError("there is nothing to pick from");
}

struct Emitter {
  // When.
  int count = 0;       // at once
  float rate = 0;      // and so many a second
  float duration = 0;  // for this long; 0 is until stopped
  float delay = 0;
  Span life{0.5f, 0.8f};
  bool unscaled = false;  // runs on while the game's time stands still

  // Where.
  Vec2 offset{0};
  float radius = 0;    // born within this circle
  Vec2 box{0};         // or this box
  bool local = false;  // they move with the object, instead of staying behind

  // Motion.
  Span speed;
  float direction = 90;  // turned with the object
  float spread = 360;    // the whole width of the fan
  float gravity = 0;     // downwards; below 0 they rise
  float drag = 0;        // speed decays at this rate
  Span angle;
  Span spin;
  bool aligned = false;  // the sprite's top points the way it flies
  float flutter = 0;     // turns over so many times a second, like paper

  // Looks. A curve is a list of values spread evenly over a particle's life.
  Choice<Sprite> sprite;
  Choice<Color> color{{kWhite}};
  std::optional<Color> endColor;
  Span size;                            // of the sprite's longer side; 0 is as drawn
  std::vector<float> grow{1};           // a curve of the size
  std::vector<float> fade{1, 1, 1, 0};  // a curve of the opacity
  bool additive = false;

  JSON_FIELDS(count, rate, duration, delay, life, unscaled, offset, radius, box, local, speed, direction,
              spread, gravity, drag, angle, spin, aligned, flutter, sprite, color, endColor, size, grow, fade,
              additive)
};

using ParticleEffect = std::vector<Emitter>;

// Shared by all who play it, and dropped with the last of them. Throws Baked::Error.
std::shared_ptr<const ParticleEffect> LoadParticleEffect(std::string_view address);
