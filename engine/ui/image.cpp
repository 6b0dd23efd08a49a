/*
 * Finds the rectangle a sprite covers from its fit, trims it by the fill, and then paints it
 * tiled, sliced, as a quad or as a fan of triangles. The size and pivot that an object took from
 * its sprite are remembered. While the object still has them, LocalBounds follows whatever sprite
 * is set later; otherwise the object's own box counts.
 */
#include "engine/ui/image.h"

#include <array>

#include "engine/render/painter.h"
#include "engine/render/texture.h"

namespace {

// `fill` of `rect`, from one side.
Rect Part(Rect rect, Image::FillFrom from, float fill) {
  // A fill of 0.25 on a box 200 wide cuts 150, taken from the side opposite the one it grows from.
  const Vec2 cut = rect.Size() * (1 - fill);
  if (from == Image::FillFrom::Left) rect.max.x -= cut.x;
  if (from == Image::FillFrom::Right) rect.min.x += cut.x;
  if (from == Image::FillFrom::Bottom) rect.max.y -= cut.y;
  if (from == Image::FillFrom::Top) rect.min.y += cut.y;
  return rect;
}

// A convex or star-shaped piece of a sprite that is laid over `whole`, as a fan about its first point.
class Cutout {
 public:
  Cutout(const Sprite& sprite, const Rect& whole, Color color)
      : sprite_(sprite), whole_(whole), color_(color) {}

  // The texture point comes from where `point` lies in the whole sprite, so a cut hides part of
  // the picture instead of squeezing it.
  void Add(Vec2 point) {
    const Vec2 pixel = sprite_.PixelBounds().At((point - whole_.min) / whole_.Size());
    vertices_[count_++] = {point, sprite_.UvAt(pixel), color_};
  }

  void Draw(Painter& painter) const {
    // A fan of n points has n - 2 triangles, so at least three points must be added. Seven is the
    // most a sweep needs: the middle, the top, four corners and the end.
    static constexpr uint16_t kFan[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6};
    painter.Triangles(sprite_, std::span(vertices_).first(count_), std::span(kFan).first(3 * (count_ - 2)));
  }

 private:
  const Sprite& sprite_;
  Rect whole_;
  Color color_;
  std::array<Vertex, 7> vertices_;
  size_t count_ = 0;
};

// The middle of `rect`, then its edge from the top through `degrees`; `side` is 1 for clockwise, else -1.
void AddSweep(Cutout& cutout, const Rect& rect, float degrees, float side) {
  const auto addEdge = [&](float turn) {
    // Dividing by the longer component pushes the ray out to the edge of the box: at 45 degrees
    // (0.71, 0.71) becomes (0.5, 0.5), which is a corner.
    const Vec2 ray = Direction(90 - side * turn);
    cutout.Add(rect.At(kCentre + ray / (2 * std::max(std::abs(ray.x), std::abs(ray.y)))));
  };
  cutout.Add(rect.Centre());
  addEdge(0);
  // Corners passed on the way need points of their own, or the fan would cut across them. Half a
  // turn adds those at 45 and 135, then ends at 180.
  for (float corner = 45; corner < degrees; corner += 90) addEdge(corner);
  addEdge(degrees);
}

}  // namespace

Image& Image::SizeToSprite() {
  if (!sprite) return *this;
  const Rect bounds = sprite.PixelBounds();
  Object& owner = Owner();
  owner.Size(bounds.Size());
  // The pivot is replaced only while it is still the one last taken. Bounds from -20 to 80 give 20
  // / 100 = 0.2.
  if (owner.Pivot() == takenPivot_) takenPivot_ = owner.Pivot(-bounds.min / bounds.Size()).Pivot();
  takenSize_ = bounds.Size();
  return *this;
}

void Image::OnAttach() {
  if (Owner().SizeSet() != Vec2(0) || Owner().Anchors().Size() != Vec2(0)) return;
  // Noted even without a sprite, so that one set later still finds the box untouched and shows at
  // its own size.
  takenSize_ = Vec2(0);
  SizeToSprite();
}

Rect Image::LocalBounds() const {
  const Object& owner = Owner();
  if (!sprite || fit != Fit::Stretch || takenSize_ != owner.Size()) return owner.Box();
  const Rect bounds = sprite.PixelBounds();
  if (owner.Pivot() == takenPivot_) return bounds;
  return {-bounds.Size() * owner.Pivot(), bounds.Size() * (1.0f - owner.Pivot())};
}

Rect Image::OpaquePart() const {
  if (!sprite || fit != Fit::Stretch || fill < 1 || color.a < 1) return {};
  const Baked::Sprite& frame = sprite.Internals().frame;
  const Rect rect = LocalBounds();
  if (frame.opaque.max.x <= frame.opaque.min.x || rect.Size().x <= 0 || rect.Size().y <= 0) return {};
  // Borders do not stretch with the middle, so the proportional mapping below would be wrong for
  // them.
  if (sprite.IsSliced()) return Painter::SlicedOpaquePart(sprite, rect, borderScale);
  const Vec2 size = frame.bounds.Size();
  return {rect.At((frame.opaque.min - frame.bounds.min) / size),
          rect.At((frame.opaque.max - frame.bounds.min) / size)};
}

void Image::Draw(Painter& painter) {
  Rect shown = LocalBounds();
  if (!sprite || fill <= 0 || color.a <= 0 || shown.Size().x <= 0 || shown.Size().y <= 0) return;

  Rect whole = shown;
  if (fit == Fit::Contain || fit == Fit::Cover) {
    const Vec2 own = sprite.PixelBounds().Size();
    const Vec2 ratio = shown.Size() / own;
    // A sprite of 200 by 200 in a box of 100 by 50 has ratios 0.5 and 0.25: Contain shows it 50 by
    // 50, Cover lays it out 100 by 100 and cuts it to the box.
    const float scale = fit == Fit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
    whole = Rect::Around(shown.Centre(), own * scale);
    if (fit == Fit::Contain) shown = whole;
  }

  const bool sweeps = fill < 1 && (fillFrom == FillFrom::Clockwise || fillFrom == FillFrom::Anticlockwise);
  if (fill < 1 && !sweeps) shown = Part(shown, fillFrom, fill);
  if (!sweeps) {
    if (fit == Fit::Tile) return painter.Tiled(sprite, shown, sprite.PixelBounds().Size(), scroll, color);
    // A sliced bar is made shorter instead of being cut, so that it keeps both its ends.
    if (fit == Fit::Stretch && sprite.IsSliced()) return painter.Sliced(sprite, shown, borderScale, color);
    if (shown == whole) return painter.Quad(sprite, whole, color);
  }

  Cutout cutout(sprite, whole, color);
  if (sweeps) {
    AddSweep(cutout, shown, fill * 360, fillFrom == FillFrom::Clockwise ? 1 : -1);
  } else {
    for (const Vec2 corner : {kBottomLeft, kBottomRight, kTopRight, kTopLeft}) cutout.Add(shown.At(corner));
  }
  cutout.Draw(painter);
}
