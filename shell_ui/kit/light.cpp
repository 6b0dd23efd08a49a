#include "shell_ui/kit/light.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/app/app.h"
#include "engine/engine.h"
#include "engine/render/texture.h"

namespace Pelquin {
namespace {

using Outline = std::vector<Vec2>;

// Twice the area that the outline goes round, above zero anticlockwise.
float TwiceArea(const Outline& outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

// Which side of the line from `from` to `to` the point lies on: positive to the left.
float SideOf(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 edge = to - from, offset = point - from;
  return edge.x * offset.y - edge.y * offset.x;
}

// Where the side from `a` to `b` crosses the line. The same in either order, so that two pieces that share
// the side are cut at the same point and no crack opens between them.
Vec2 Crossing(Vec2 a, Vec2 b, Vec2 from, Vec2 to) {
  if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
  const float sa = SideOf(a, from, to), sb = SideOf(b, from, to);
  return a + (b - a) * (sa / (sa - sb));
}

struct Line {
  Vec2 from, to;
};

// The lines along which the outline's strength changes: its sides, or each side of its soft edge.
void AddLinesOf(const Outline& outline, float halfSoft, std::vector<Line>& lines) {
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vec2 along = glm::normalize(b - a), inward(-along.y, along.x);
    for (const float offset : {-halfSoft, halfSoft}) {
      lines.push_back({a + inward * offset, b + inward * offset});
      if (halfSoft == 0) break;
    }
  }
}

// Cuts every piece in two where the line crosses it.
void Split(std::vector<Outline>& pieces, const Line& line) {
  const size_t count = pieces.size();
  for (size_t index = 0; index < count; ++index) {
    const Outline& piece = pieces[index];
    bool left = false, right = false;
    for (const Vec2 point : piece) {
      const float side = SideOf(point, line.from, line.to);
      left |= side > 0, right |= side < 0;
    }
    if (!left || !right) continue;
    Outline inside, outside;
    for (size_t i = 0; i < piece.size(); ++i) {
      const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
      const float sa = SideOf(a, line.from, line.to), sb = SideOf(b, line.from, line.to);
      if (sa >= 0) inside.push_back(a);
      if (sa <= 0) outside.push_back(a);
      if ((sa > 0 && sb < 0) || (sa < 0 && sb > 0)) {
        const Vec2 crossing = Crossing(a, b, line.from, line.to);
        inside.push_back(crossing);
        outside.push_back(crossing);
      }
    }
    pieces[index] = std::move(inside);
    pieces.push_back(std::move(outside));
  }
}

// How strong the light is at the point: fully within its soft edge, fading to nothing across it.
float StrengthAt(const Outline& outline, float halfSoft, Vec2 point) {
  float inside = INFINITY;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vec2 along = glm::normalize(b - a);
    inside = std::min(inside, glm::dot(point - a, Vec2(-along.y, along.x)));
  }
  if (halfSoft <= 0) return inside >= 0 ? 1.0f : 0.0f;
  return Clamp01((inside + halfSoft) / (2 * halfSoft));
}

// The outline moved `offset` outward along its sides.
Outline Grown(const Outline& outline, float offset) {
  Outline grown;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 before = outline[(i + outline.size() - 1) % outline.size()], at = outline[i],
               after = outline[(i + 1) % outline.size()];
    const Vec2 a = glm::normalize(at - before), b = glm::normalize(after - at);
    const Vec2 outA(a.y, -a.x), outB(b.y, -b.x);
    grown.push_back(at + (outA + outB) * (offset / (1 + glm::dot(outA, outB))));
  }
  return grown;
}

Outline Anticlockwise(Outline outline) {
  if (TwiceArea(outline) < 0) std::ranges::reverse(outline);
  return outline;
}

}  // namespace

Light::Light(LightShape shape) : shape_(std::move(shape)) {
  shape_.points = Anticlockwise(std::move(shape_.points));
  shape_.soft = std::max(shape_.soft, 0.0f);
}

// Cut where its strength changes, as on a sky, so that it looks the same either way.
void Light::Draw(Painter& painter) {
  if (shape_.points.size() < 3) return;
  const Color tint = shape_.color * color;
  const Sprite white = Sprite::White();
  const Vec2 uv = white.Internals().uv.Centre();
  const float halfSoft = shape_.soft / 2;
  std::vector<Outline> pieces = {Grown(shape_.points, halfSoft)};
  std::vector<Line> lines;
  AddLinesOf(shape_.points, halfSoft, lines);
  for (const Line& line : lines) Split(pieces, line);
  vertices_.clear();
  indices_.clear();
  for (const Outline& piece : pieces) {
    if (piece.size() < 3 || TwiceArea(piece) <= 0) continue;
    const auto first = static_cast<uint16_t>(vertices_.size());
    for (const Vec2 point : piece) {
      vertices_.push_back({point, uv, tint.WithAlpha(tint.a * StrengthAt(shape_.points, halfSoft, point))});
    }
    for (size_t i = 1; i + 1 < piece.size(); ++i) {
      indices_.insert(indices_.end(), {first, uint16_t(first + i), uint16_t(first + i + 1)});
    }
  }
  painter.Triangles(white, vertices_, indices_);
}

void LitSky::Add(Light& light) {
  lights_.emplace_back(light);
  if (IsRunning() && IsEnabled()) light.SetEnabled(false);
}

void LitSky::OnEnable() { SwitchOthers(false); }

void LitSky::OnDisable() { SwitchOthers(true); }

void LitSky::SwitchOthers(bool enabled) {
  if (sky_) sky_->SetEnabled(enabled);
  for (const Ref<Light>& light : lights_) {
    if (light) light->SetEnabled(enabled);
  }
}

void LitSky::Draw(Painter& painter) {
  if (!sky_) return;
  Gradient& sky = *sky_;
  // The view in the sky's units, which it shows upright.
  const std::optional<Vec2> middle = painter.InView(Vec2(0)), right = painter.InView(Vec2(1, 0)),
                            up = painter.InView(Vec2(0, 1));
  const bool upright = middle && right && up && right->y == middle->y && up->x == middle->x &&
                       right->x != middle->x && up->y != middle->y;
  if (!upright || sky.Owner().Size() != Vec2(0)) return sky.Draw(painter);
  const Vec2 scale(right->x - middle->x, up->y - middle->y);
  const Vec2 a = (Vec2(-1) - *middle) / scale, b = (Vec2(1) - *middle) / scale;
  const Rect view{glm::min(a, b), glm::max(a, b)};

  // Where the lights lie, with their soft edges.
  placed_.clear();
  Rect lit{Vec2(INFINITY), Vec2(-INFINITY)};
  const Object& own = Owner();
  for (const Ref<Light>& light : lights_) {
    if (!light || !light->Owner().IsActive()) continue;
    const LightShape& shape = light->Shape();
    const Color tint = shape.color * light->color;
    if (shape.points.size() < 3 || tint.a <= 0) continue;
    Placed& placed = placed_.emplace_back();
    for (const Vec2 point : shape.points) placed.points.push_back(own.ToLocal(light->Owner().ToWorld(point)));
    placed.points = Anticlockwise(std::move(placed.points));
    const Vec2 origin = own.ToLocal(light->Owner().ToWorld(Vec2(0)));
    const float unit = glm::length(own.ToLocal(light->Owner().ToWorld(Vec2(1, 0))) - origin);
    placed.halfSoft = shape.soft / 2 * unit;
    placed.color = tint;
    for (const Vec2 point : Grown(placed.points, placed.halfSoft)) {
      lit = {glm::min(lit.min, point), glm::max(lit.max, point)};
    }
  }
  const Rect hole{glm::max(lit.min, view.min), glm::min(lit.max, view.max)};
  if (hole.min.x >= hole.max.x || hole.min.y >= hole.max.y) return sky.Draw(painter);

  // The sky around them as it would be drawn alone; then the lights' box, reaching a pixel and a half into
  // it on every side, so that no crack opens between the two.
  painter.LeaveOut(Hole(hole));
  sky.Draw(painter);
  painter.LeaveOut(Hole());
  const float pixel = 2 / std::abs(scale.x) / static_cast<float>(Screen::Size().x);
  const Rect box{glm::max(hole.min - 1.5f * pixel, view.min), glm::min(hole.max + 1.5f * pixel, view.max)};

  const Sprite& pattern = sky.pattern;
  const bool patterned = pattern && sky.patternBox.Size().x > 0 && sky.patternBox.Size().y > 0 &&
                         pattern.Internals().texture && pattern.Internals().texture->Repeats();
  std::vector<Outline> pieces = {{box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}}};
  std::vector<Line> lines;
  if (patterned) {
    const Rect& on = sky.patternBox;
    AddLinesOf({on.min, {on.max.x, on.min.y}, on.max, {on.min.x, on.max.y}}, 0, lines);
    const Vec2 tile = painter.BoundsOf(pattern).Size();
    patternUv_ = pattern.Internals().uv;
    patternOrigin_ = glm::floor((box.min - on.min) / tile + sky.patternScroll);
  }
  for (const Placed& placed : placed_) AddLinesOf(placed.points, placed.halfSoft, lines);
  for (const Line& line : lines) Split(pieces, line);

  vertices_.clear();
  strengths_.clear();
  indices_.clear();
  for (const Outline& piece : pieces) {
    if (piece.size() < 3 || TwiceArea(piece) <= 0) continue;
    Vec2 centre(0);
    for (const Vec2 point : piece) centre += point / static_cast<float>(piece.size());
    const bool onPattern = patterned && sky.patternBox.Contains(centre);
    const auto first = static_cast<uint16_t>(vertices_.size());
    for (const Vec2 point : piece) AddCorner(painter, point, onPattern);
    for (size_t i = 1; i + 1 < piece.size(); ++i) {
      indices_.insert(indices_.end(), {first, uint16_t(first + i), uint16_t(first + i + 1)});
    }
  }
  if (patterned) return painter.Patterned(pattern, vertices_, strengths_, indices_);
  painter.Triangles(Sprite::White(), vertices_, indices_);
}

// The blend at the point, with each light laid over it in turn. The pattern lies under the lights; laid over
// them here instead, it is weakened by half of what they hold back, which keeps the colour within a level of
// 255 of the true one for faint lights over a faint pattern.
void LitSky::AddCorner(Painter& painter, Vec2 point, bool patterned) {
  const Gradient& sky = *sky_;
  const float height = (painter.InView(point)->y + 1) / 2;
  const Color high = sky.top * sky.color, low = sky.bottom * sky.color;
  Color colour = low + (high - low) * height;
  float through = 1;
  for (const Placed& placed : placed_) {
    const float strength = placed.color.a * StrengthAt(placed.points, placed.halfSoft, point);
    colour = colour * (1 - strength) + placed.color.WithAlpha(1) * strength;
    through *= 1 - strength;
  }
  colour.a = low.a + (high.a - low.a) * height;
  Vec2 uv = Sprite::White().Internals().uv.Centre();
  float strength = 0;
  if (patterned) {
    const Vec2 tile = painter.BoundsOf(sky.pattern).Size();
    uv = patternUv_.At((point - sky.patternBox.min) / tile + sky.patternScroll - patternOrigin_);
    strength = sky.patternStrength * (1 + through) / 2;
  }
  vertices_.push_back({point, uv, colour});
  strengths_.push_back(strength);
}

}  // namespace Pelquin
