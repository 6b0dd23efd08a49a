/*
 * Turns lists of points into strokes and filled polygons, and works out the boxes that bound them.
 * Line paints one style up to twice, the outline first so that the line lies over it. Trail edits
 * the points once a frame and leaves the drawing to Line. Shape keeps its triangles between draws
 * and puts its outline over the fill.
 */
#include "engine/render/line.h"

#include "engine/base/polygon.h"
#include "engine/input/screen.h"
#include "engine/time/time.h"

namespace {

// About one real pixel of the window, in the units of points that are drawn at `scale`.
float Softness(const Painter& painter, const Object& object, float scale) {
  const float windowPixel = Screen::kWidth / Screen::Viewport().Size().x;
  // The floor keeps an object scaled to nothing from dividing by zero.
  return PixelLength(painter, object) * windowPixel * 1.2f / std::max(std::abs(scale), 1e-4f);
}

}  // namespace

float Line::Length() const {
  float length = 0;
  for (int i = 1; i < Count(points); ++i) length += glm::distance(points[i - 1], points[i]);
  return closed && !points.empty() ? length + glm::distance(points.back(), points.front()) : length;
}

void Line::Draw(Painter& painter) {
  if (points.empty()) return;
  // The points then bypass the object's own matrix, which is why the softness below takes a scale
  // of 1.
  if (inWorld) painter.SetMatrix(WorldPlaneOf(Owner()));
  Stroke::Style style{.width = width,
                      .taper = taper,
                      .border = outline,
                      .color = outlineColor.WithAlpha(outlineColor.a * color.a),
                      .colors = {},
                      .sprite = {},
                      .softness = Softness(painter, Owner(), inWorld ? 1 : Owner().WorldScale().x),
                      .closed = closed,
                      .roundCaps = roundCaps};
  // Under a line that is opaque throughout, the outline is drawn only beside it.
  style.hollow = !sprite && color.a >= 1 && !painter.IsFaded() &&
                 std::ranges::all_of(colors, [](Color tint) { return tint.a >= 1; });
  if (outline > 0) border_.Paint(painter, points, style);
  style.hollow = false;
  style.border = 0;
  style.color = color;
  style.colors = colors;
  style.sprite = sprite;
  fill_.Paint(painter, points, style);
}

Rect Line::LocalBounds() const {
  const float widest = taper.empty() ? width : width * std::ranges::max(taper);
  const Rect bounds = Polygon::Bounds(points).Grown(widest / 2 + outline);
  if (!inWorld) return bounds;
  // A turned object tilts the world box in its own space, so the result bounds all four corners.
  const auto local = [&](Vec2 corner) { return Owner().ToLocal(bounds.At(corner)); };
  return Polygon::Bounds({{local(kTopLeft), local(kTopRight), local(kBottomLeft), local(kBottomRight)}});
}

Trail::Trail(float width, float seconds) : Line(width), seconds(seconds) {
  inWorld = true;
  taper = {0, 1};
}

void Trail::Clear() {
  points.clear();
  births_.clear();
}

void Trail::OnDisable() {
  Line::OnDisable();
  Clear();
}

void Trail::OnLateFrame() {
  // Births are appended in time order, so they are sorted, and one count trims both lists, which
  // must stay equally long. At time 10 with `seconds` 0.25, points born at 9.75 or before go.
  const auto expired = std::ranges::upper_bound(births_, Time::Now() - seconds) - births_.begin();
  births_.erase(births_.begin(), births_.begin() + expired);
  points.erase(points.begin(), points.begin() + expired);
  // Expiry comes first, so a trail that no longer emits still shrinks away.
  if (!emitting || Time::Delta() == 0) return;
  points.emplace_back(Owner().WorldPosition());
  births_.push_back(Time::Now());
}

void Shape::Draw(Painter& painter) {
  if (Count(points) < 3) return;
  // Only a change of points calls for new triangles; colour and sprite go into the vertices, which
  // are rebuilt at each draw.
  if (points != triangulated_) {
    triangulated_ = points;
    indices_.clear();
    for (const auto& triangle : Polygon::Triangulate(points))
      indices_.insert(indices_.end(), triangle.begin(), triangle.end());
  }
  const Sprite picture = sprite ? sprite : Sprite::White();
  const float pixelsPerUnit = painter.IsOnCanvas() ? 1 : picture.PixelsPerUnit();
  vertices_.clear();
  for (const Vec2 point : points) {
    // Without a sprite, each corner reads the middle of the white one.
    const Vec2 pixel = sprite ? (point - spriteOffset) * pixelsPerUnit : picture.PixelBounds().Centre();
    vertices_.push_back({point, picture.UvAt(pixel), color});
  }
  painter.Triangles(picture, vertices_, indices_);

  if (outline <= 0) return;
  Stroke::Style style;
  style.width = outline;
  style.color = outlineColor.WithAlpha(outlineColor.a * color.a);
  style.softness = Softness(painter, Owner(), Owner().WorldScale().x);
  style.closed = true;
  border_.Paint(painter, points, style);
}

Rect Shape::LocalBounds() const { return Polygon::Bounds(points).Grown(outline / 2); }
