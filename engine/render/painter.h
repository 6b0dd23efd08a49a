#pragma once

#include <cstdint>
#include <span>

#include "engine/render/sprite.h"
#include "engine/render/text.h"

struct Vertex {
  Vec2 position;
  Vec2 uv;  // see Sprite::UvAt
  Color color;
};

// What a Drawable paints with. Draws join one batch until the texture or the state changes. Colours are
// multiplied by the alpha of the Groups above; a drawable applies its own `color`.
class Painter {
 public:
  enum class Blend { Normal, Add };

  // Both are reset before each drawable: to its object's matrix, and to Normal.
  void SetMatrix(const Mat4& matrix);
  void SetBlend(Blend blend);

  // Under a Canvas a unit is a sheet pixel; in the world the sheet says how many make one.
  bool IsOnCanvas() const;
  Rect BoundsOf(const Sprite& sprite) const { return IsOnCanvas() ? sprite.PixelBounds() : sprite.Bounds(); }

  // The whole sprite over `rect`. An empty sprite draws nothing.
  void Quad(const Sprite& sprite, const Rect& rect, Color color);
  // The same with its nine-slice borders kept, each sheet pixel of them `borderScale` units wide.
  void Sliced(const Sprite& sprite, const Rect& rect, float borderScale, Color color);
  // Copies of `tileSize` that fill `rect`, shifted by `offset` tiles.
  void Tiled(const Sprite& sprite, const Rect& rect, Vec2 tileSize, Vec2 offset, Color color);
  void Triangles(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
  void Text(const TextLayout& text, Color color);
};
