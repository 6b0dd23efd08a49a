#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/hole.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

struct Vertex {
  Vec2 position;
  Vec2 uv;  // see Sprite::UvAt
  Color color;
};

struct SolidVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

namespace Render {
class Recorder;
}

// What a Drawable paints with. Draws join one batch until the texture or the state changes. Colours are
// multiplied by the alpha of the Groups above; a drawable applies its own `color`.
class Painter {
 public:
  enum class Blend { Normal, Add };

  // Both are reset before each drawable: to its object's matrix, and to Normal.
  void SetMatrix(const Mat4& matrix);
  void SetBlend(Blend blend) { blend_ = blend; }

  // Under a Canvas a unit is a sheet pixel; in the world the sheet says how many make one.
  bool IsOnCanvas() const { return onCanvas_; }
  // Whether the drawable is the one that covers the screen, so that nothing behind it is drawn.
  bool IsCoveringScreen() const { return isCover_; }
  // Whether the Groups above the drawable fade it.
  bool IsFaded() const { return alpha_ < 1; }
  Rect BoundsOf(const Sprite& sprite) const { return IsOnCanvas() ? sprite.PixelBounds() : sprite.Bounds(); }
  // Where a point of the drawable's space falls in the view, -1..1 on both axes; none under a perspective.
  std::optional<Vec2> InView(Vec2 point) const;

  // The whole sprite over `rect`. An empty sprite draws nothing.
  void Quad(const Sprite& sprite, const Rect& rect, Color color);
  // The same over its own bounds (BoundsOf).
  void Quad(const Sprite& sprite, Color color);
  // The same with its nine-slice borders kept, each sheet pixel of them `borderScale` units wide. A hole
  // leaves out only what it takes of the middle slice: the borders are drawn whatever it covers.
  void Sliced(const Sprite& sprite, const Rect& rect, float borderScale, Color color);
  // Where the opaque part of a nine-sliced sprite lies as Sliced lays it over `rect`, in the same space; an
  // empty box if it has none.
  static Rect SlicedOpaquePart(const Sprite& sprite, const Rect& rect, float borderScale);
  // Copies of `tileSize` that fill `rect`, shifted by `offset` tiles.
  void Tiled(const Sprite& sprite, const Rect& rect, Vec2 tileSize, Vec2 offset, Color color);
  void Triangles(const Sprite& sprite, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
  void Text(const TextLayout& text, Color color);
  // Triangles in three dimensions, which hide whatever is drawn behind them later.
  void Solid(const Sprite& sprite, std::span<const SolidVertex> vertices, std::span<const uint16_t> indices);
  // All that the camera or the overlay shows, whatever the matrix.
  void FillView(Color top, Color bottom);
  // The same under copies of `pattern` over `rect`, as Patterned lays them: where the pattern's sheet page
  // repeats and the matrix keeps `rect` upright, the view is filled once, and the pattern costs nothing more.
  void FillView(Color top, Color bottom, const Rect& rect, const Sprite& pattern, Vec2 tileSize, Vec2 offset,
                float strength);
  // A blend from `top` to `bottom` over `rect`, under copies of `pattern` as Tiled lays them, `strength`
  // strong. It takes one draw where the pattern's sheet page repeats, and then hides what lies behind it as
  // the blend alone would.
  void Patterned(const Rect& rect, Color top, Color bottom, const Sprite& pattern, Vec2 tileSize, Vec2 offset,
                 float strength);
  // Triangles of opaque colour with `pattern` laid over them in the same draw, each vertex's `strengths`
  // strong: where that is 0, the colour alone. The uv are in the pattern's sheet, which need not repeat.
  void Patterned(const Sprite& pattern, std::span<const Vertex> vertices, std::span<const float> strengths,
                 std::span<const uint16_t> indices);

  // For the rest of this drawable, the quads that Quad, Sliced, Tiled, Patterned and FillView draw leave out
  // `hole`, in the drawable's own space. They are cut as geometry, so that a hole costs no stencil and what
  // is left out is not filled. A quad cut by a box hides all that it would whole, since what is drawn over
  // the box hides it. An oval must be upright in the view, and so must the quads that it cuts: a turned oval
  // leaves them whole, and a turned quad is drawn whole outside an oval and not at all within one. The
  // recorder gives each drawable its own Drawable::hole; a drawable that works its hole out as it draws can
  // set another.
  void LeaveOut(const Hole& hole);

 private:
  friend class Render::Recorder;

  explicit Painter(Render::DrawList& list) : list_(list) {}

  void SetViewProjection(const Mat4& viewProjection);

  glm::vec4 Project(Vec2 point) const { return xAxis_ * point.x + yAxis_ * point.y + origin_; }
  // By the view's projection.
  glm::vec4 Projected(const glm::vec4& v) const;
  // Inline for most sprites, which are white, unfaded and blended as usual. White is one pattern of bits,
  // which is quicker to compare than four floats.
  uint32_t Pack(Color color) const {
    if (std::memcmp(&color, &kWhite, sizeof color) == 0 && alpha_ == 1 && blend_ == Blend::Normal &&
        !state_.writesStencil) [[likely]]
      return ~0u;
    return PackTinted(color);
  }
  uint32_t PackTinted(Color color) const;
  // Whether the drawable's plane lies flat in the view, as under any flat camera.
  bool IsFlat() const { return xAxis_.w == 0 && yAxis_.w == 0 && origin_.w == 1; }
  bool IsUpright() const {
    return xAxis_.y == 0 && yAxis_.x == 0 && xAxis_.w == 0 && yAxis_.w == 0 && origin_.w == 1;
  }
  void PutQuad(Render::ClipVertex* corners, const Rect& rect, const Rect& uv, uint32_t color,
               float edge) const;
  // `cover`: where, in the view, the quad hides what is behind it, if anywhere. Unless `isWhollyOpaque`,
  // drawn small it hides less (CoverWhenSmall).
  void Patch(const Sprite::Data& sprite, const Rect& rect, const Rect& uv, uint32_t color,
             const Rect& cover = {}, bool isWhollyOpaque = false);
  // The same for a textured sprite on a flat plane that hides nothing, with no hole and no cover to make.
  void PlainPatch(const Sprite::Data& sprite, const Rect& rect, const Rect& uv, uint32_t color);
  void Quad(const Sprite::Data& sprite, const Rect& rect, Color color);
  // The same by the sprite's mesh, which it must have.
  void Meshed(const Sprite::Data& sprite, const Rect& rect, uint32_t color, const Rect& cover);
  // The view's box that the sprite's opaque part takes when drawn upright over `rect`, or an empty one.
  Rect OpaquePart(const Sprite::Data& sprite, const Rect& rect) const;
  // The same, or a box within what it takes when drawn turned or in perspective.
  Rect CoverOf(const Sprite::Data& sprite, const Rect& rect) const;
  // The view's box that a box in the drawable's space takes upright, or a box within what it takes otherwise.
  Rect CoverWithin(const Rect& own) const;
  // What of `cover` still hides when the quad at `corners`, over `rect` and reading `uv`, is drawn small:
  // only where filtering, at the smaller level that it reads there, blends none but the opaque part's texels.
  Rect CoverWhenSmall(const Sprite::Data& sprite, const Rect& rect, const Rect& uv,
                      const Render::ClipVertex* corners, const Rect& cover) const;
  // Commits four staged corners less the hole, if there is one. `own`: their box in the drawable's space,
  // from the first corner to the third, as PutQuad lays them; with none, a box hole leaves them whole.
  void CommitQuad(const std::shared_ptr<Render::Texture>& texture, uint8_t needs, Render::ClipVertex* corners,
                  const Rect& own, const Rect& cover = {});
  void CommitAroundBox(const std::shared_ptr<Render::Texture>& texture, uint8_t needs,
                       const std::array<Render::ClipVertex, 4>& corners, const Rect& own, Rect cover);
  void CommitAroundOval(const std::shared_ptr<Render::Texture>& texture, uint8_t needs,
                        const std::array<Render::ClipVertex, 4>& corners, const Rect& cover);
  // Keeps the staged vertices, unless they are out of view.
  void Commit(const std::shared_ptr<Render::Texture>& texture, uint8_t needs,
              std::span<const Render::ClipVertex> staged, std::span<const uint16_t> indices,
              const Rect& cover = {});

  Render::DrawList& list_;
  Render::DrawState state_;
  Mat4 viewProjection_{1};
  // Where the view only scales each axis and moves the origin, as a flat camera's and the overlay's do: the
  // scales, and 0 for w.
  bool isFlatView_ = false;
  glm::vec4 flatScale_{0};
  Vec2 halfViewport_{0};                       // real pixels
  glm::vec4 xAxis_{0}, yAxis_{0}, origin_{0};  // of the drawable's space, projected
  glm::vec4 zColumn_{0};                       // of the drawable's matrix, for Solid to project
  float divisor_ = 1;                          // what the projected axes were divided through by
  float alpha_ = 1;
  Blend blend_ = Blend::Normal;
  bool onCanvas_ = false;
  bool isCover_ = false;
  bool hidesAllBehind_ = false;  // until the cover's first piece is in
  std::vector<uint16_t> quadIndices_;

  // What this drawable's quads leave out.
  struct Cut {
    Hole::Shape shape;
    Rect box;            // of a box, in the drawable's space
    Vec2 centre, radii;  // of an oval, in the view
  };
  std::optional<Cut> cut_;
  std::vector<uint16_t> cutIndices_;
};
