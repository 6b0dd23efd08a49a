#include "engine/render/sprite_view.h"

#include "engine/render/painter.h"
#include "engine/ui/canvas.h"

namespace {

bool HasBox(const Object& object) { return object.Size() != Vec2(0); }

void Paint(Painter& painter, const Object& object, const Sprite& sprite, Color color) {
  if (!HasBox(object)) return painter.Quad(sprite, painter.BoundsOf(sprite), color);
  if (!sprite.IsSliced()) return painter.Quad(sprite, object.Box(), color);
  painter.Sliced(sprite, object.Box(), painter.IsOnCanvas() ? 1 : 1 / sprite.PixelsPerUnit(), color);
}

}  // namespace

void SpriteView::Draw(Painter& painter) {
  if (additive) painter.SetBlend(Painter::Blend::Add);
  if (flipX || flipY) {
    Mat4 matrix = Owner().Matrix();
    if (flipX) matrix[0] = -matrix[0];
    if (flipY) matrix[1] = -matrix[1];
    painter.SetMatrix(matrix);
  }
  if (!tiled) return Paint(painter, Owner(), sprite, color);
  const Rect own = painter.BoundsOf(sprite);
  painter.Tiled(sprite, HasBox(Owner()) ? Owner().Box() : own, own.Size(), scroll, color, hole);
}

Rect SpriteView::LocalBounds() const {
  Rect bounds = Owner().Box();
  if (!HasBox(Owner())) bounds = Owner().GetAbove<Canvas>() ? sprite.PixelBounds() : sprite.Bounds();
  return Rect::Around(bounds.Centre() * Vec2(flipX ? -1 : 1, flipY ? -1 : 1), bounds.Size());
}

void SpriteMask::DrawShape(Painter& painter) const { Paint(painter, Owner(), sprite, kWhite); }

void Gradient::Draw(Painter& painter) {
  if (!HasBox(Owner()) && pattern && patternBox.Size().x > 0 && patternBox.Size().y > 0) {
    return painter.FillView(top * color, bottom * color, patternBox, pattern,
                            painter.BoundsOf(pattern).Size(), patternScroll, patternStrength);
  }
  if (!HasBox(Owner())) return painter.FillView(top * color, bottom * color);
  const Rect& box = Owner().Box();
  if (roundHole.Size().x > 0 && roundHole.Size().y > 0) painter.CutOval(roundHole);
  const Rect cut{glm::max(hole.min, box.min), glm::min(hole.max, box.max)};
  if (cut.min.x >= cut.max.x || cut.min.y >= cut.max.y) return DrawPart(painter, box, box);
  // Below the hole and above it, then either side.
  DrawPart(painter, box, {box.min, {box.max.x, cut.min.y}});
  DrawPart(painter, box, {{box.min.x, cut.max.y}, box.max});
  DrawPart(painter, box, {{box.min.x, cut.min.y}, {cut.min.x, cut.max.y}});
  DrawPart(painter, box, {{cut.max.x, cut.min.y}, {box.max.x, cut.max.y}});
}

void Gradient::DrawPart(Painter& painter, const Rect& box, const Rect& part) const {
  if (part.Size().x <= 0 || part.Size().y <= 0) return;
  const Color low = Lerp(bottom, top, (part.min.y - box.min.y) / box.Size().y) * color;
  const Color high = Lerp(bottom, top, (part.max.y - box.min.y) / box.Size().y) * color;
  if (pattern) {
    const Vec2 tile = painter.BoundsOf(pattern).Size();
    return painter.Patterned(part, high, low, pattern, tile, patternScroll + (part.min - box.min) / tile,
                             patternStrength);
  }
  const Vertex corners[] = {{part.At(kBottomLeft), {}, low},
                            {part.At(kBottomRight), {}, low},
                            {part.At(kTopRight), {}, high},
                            {part.At(kTopLeft), {}, high}};
  constexpr uint16_t kIndices[] = {0, 1, 2, 0, 2, 3};
  painter.Triangles(Sprite::White(), corners, kIndices);
}
