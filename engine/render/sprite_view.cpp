/*
 * Turns views, masks and gradients into Painter calls. Whether the owner has a box decides the
 * path: with one the box is filled, without one a sprite keeps its own size and a gradient covers
 * the view. SpriteView and SpriteMask share Paint, so that a mask lies just where an unflipped,
 * untiled view of the same sprite would.
 */
#include "engine/render/sprite_view.h"

#include "engine/render/painter.h"
#include "engine/ui/canvas.h"

namespace {

bool HasBox(const Object& object) { return object.Size() != Vec2(0); }

// Inline, since it is most of what drawing a sprite asks of the view.
[[gnu::always_inline]] inline void Paint(Painter& painter, const Object& object, const Sprite& sprite,
                                         Color color) {
  if (!HasBox(object)) return painter.Quad(sprite, color);
  if (!sprite.IsSliced()) return painter.Quad(sprite, object.Box(), color);
  // On a canvas a sheet pixel is one UI unit; in the world, at 100 pixels per unit, a 20 pixel
  // border takes 0.2 units.
  painter.Sliced(sprite, object.Box(), painter.IsOnCanvas() ? 1 : 1 / sprite.PixelsPerUnit(), color);
}

}  // namespace

void SpriteView::Draw(Painter& painter) {
  if (additive) painter.SetBlend(Painter::Blend::Add);
  if (flipX || flipY) {
    Mat4 matrix = Owner().Matrix();
    // Negating a column mirrors about the object's origin, not the box's centre, which is why
    // LocalBounds negates the centre too.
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
  const bool boxed = HasBox(Owner());
  const bool patterned = pattern && (boxed || (patternBox.Size().x > 0 && patternBox.Size().y > 0));
  if (boxed) {
    painter.Patterned(Owner().Box(), high, low, pattern, tile, patternScroll, patternStrength);
  } else if (patterned) {
    painter.FillView(high, low, patternBox, pattern, tile, patternScroll, patternStrength);
  } else {
    painter.FillView(high, low);
  }
  if (pane.Size().x <= 0 || pane.Size().y <= 0) return;

  // The blend's colours where the pane's top and bottom lie, 0 at the bottom of the box or the view and 1 at
  // its top.
  const auto heightOf = [&](float y) -> std::optional<float> {
    if (boxed) return (y - Owner().Box().min.y) / Owner().Box().Size().y;
    const std::optional<Vec2> at = painter.InView({pane.min.x, y});
    if (!at) return std::nullopt;
    // The view runs from -1 to 1, so -0.5 becomes 0.25.
    return (at->y + 1) / 2;
  };
  const std::optional<float> from = heightOf(pane.min.y), to = heightOf(pane.max.y);
  if (!from || !to) return;
  // With `wash.a` at 0.25, a channel of 0.2 under a glass of 1 becomes 0.4; the blend's alpha is
  // kept.
  const auto washed = [&](float height) {
    const Color blend = low + (high - low) * height;
    const Color glass = wash.WithAlpha(1);
    return (blend + (glass - blend) * wash.a).WithAlpha(blend.a);
  };
  const Rect laid = boxed ? Owner().Box() : patternBox;
  if (!patterned || !laid.Contains(pane.min) || !laid.Contains(pane.max))
    return painter.Patterned(pane, washed(*to), washed(*from), Sprite(), tile, Vec2(0), 0);
  // The scroll gains the pane's offset in tiles, so that the pattern runs on across its edge: 100
  // units in, with tiles of 40, adds 2.5.
  painter.Patterned(pane, washed(*to), washed(*from), washedPattern ? washedPattern : pattern, tile,
                    patternScroll + (pane.min - laid.min) / tile, patternStrength);
}
