#include "engine/render/sprite_view.h"

#include "engine/render/painter.h"
#include "engine/ui/canvas.h"

namespace {

bool HasBox(const Object& object) { return object.Size() != Vec2(0); }

void Paint(Painter& painter, const Object& object, const Sprite& sprite, Color color) {
  if (!HasBox(object)) return painter.Quad(sprite, color);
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
  painter.Tiled(sprite, HasBox(Owner()) ? Owner().Box() : own, own.Size(), scroll, color);
}

Rect SpriteView::LocalBounds() const {
  Rect bounds = Owner().Box();
  if (!HasBox(Owner())) bounds = Owner().GetAbove<Canvas>() ? sprite.PixelBounds() : sprite.Bounds();
  return Rect::Around(bounds.Centre() * Vec2(flipX ? -1 : 1, flipY ? -1 : 1), bounds.Size());
}

void SpriteMask::DrawShape(Painter& painter) const { Paint(painter, Owner(), sprite, kWhite); }

void Gradient::Draw(Painter& painter) {
  const Color high = top * color, low = bottom * color;
  const Vec2 tile = pattern ? painter.BoundsOf(pattern).Size() : Vec2(0);
  if (HasBox(Owner()))
    return painter.Patterned(Owner().Box(), high, low, pattern, tile, patternScroll, patternStrength);
  if (pattern && patternBox.Size().x > 0 && patternBox.Size().y > 0)
    return painter.FillView(high, low, patternBox, pattern, tile, patternScroll, patternStrength);
  painter.FillView(high, low);
}
