#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/math.h"

// A frame as the driver will be given it. Rectangles here are in view coordinates, -1..1 on both axes.
namespace Render {

struct Texture;

inline constexpr Rect kWholeView{Vec2(-1), Vec2(1)};

struct ClipVertex {
  glm::vec4 position;
  Vec2 uv;
  uint32_t color;  // premultiplied, so no alpha at all means additive
  // For text, the value of the distance field at which the glyph ends; for a pattern, how strongly it lies
  // over the colour; else one of these:
  float edge;

  static constexpr float kSprite = 0;
  static constexpr float kPlain = -1;
};

// What geometry needs of the shader, as bits. The fewer a batch has, the cheaper each of its pixels.
enum Need : uint8_t {
  kPlainFill = 1,
  kSpriteFill = 2,
  kTextFill = 4,
  kTint = 8,
  kMipmaps = 16,
  kPatternFill = 32,  // a sprite laid over the colour, which it leaves as opaque as it was
};
inline constexpr uint8_t kFills = kPlainFill | kSpriteFill | kTextFill | kPatternFill;

// What must be the same for two pieces of geometry to share a draw call.
struct DrawState {
  enum class Depth : uint8_t { Ignore, Test, Write };

  Rect scissor = kWholeView;
  Depth depth = Depth::Ignore;
  // These bits of the stencil must be as in `stencilValue` or, when writing, are made so; writing draws no
  // colour.
  uint8_t stencilBits = 0;
  uint8_t stencilValue = 0;
  bool writesStencil = false;

  bool operator==(const DrawState&) const = default;
};

// One draw call.
struct Batch {
  DrawState state;
  std::shared_ptr<Texture> texture;  // of its sprites, if any; held, since a frame can be read back later
  uint8_t needs = 0;
  bool isLarge = false;
  std::vector<uint32_t> indices;
  std::vector<Rect> areas;  // together they hold all its geometry
};

// What one camera, or the overlay, draws.
struct Pass {
  std::shared_ptr<Texture> target;  // none: the screen
  Color background = kClear;
  int firstBatch = 0;
  int batchCount = 0;
};

// Of a quad in clip space, as ground laid flat in perspective: the largest band of the view, right across
// `within`, that it covers once the view has cut it, or an empty one.
Rect BandCoveredBy(std::span<const ClipVertex, 4> corners, const Rect& within);

// Keeps its memory from frame to frame.
class DrawList {
 public:
  void Clear();
  void BeginPass(std::shared_ptr<Texture> target, Color background);

  // Room for `count` more vertices, which the next Commit keeps.
  ClipVertex* Stage(size_t count) {
    if (vertexCount_ + count > vertices_.size()) vertices_.resize(2 * (vertexCount_ + count));
    stagedCount_ = count;
    return &vertices_[vertexCount_];
  }
  // Adds triangles of the staged vertices, which cover no more than `area`. They let nothing behind them
  // show through within `cover`, which hides what lies wholly behind it: `area` itself where they are an
  // upright box that is opaque throughout, or a box within it, or nothing (an empty box).
  void Commit(const DrawState& state, const std::shared_ptr<Texture>& texture, uint8_t needs,
              const Rect& area, std::span<const uint16_t> indices, const Rect& cover = {});
  // The same for four staged corners, anticlockwise from the bottom left, drawn as two triangles.
  void CommitQuad(const DrawState& state, const std::shared_ptr<Texture>& texture, uint8_t needs,
                  const Rect& area, const Rect& cover = {});
  // The same for four flat corners that hide nothing, as most sprites are.
  void CommitFlatQuad(const DrawState& state, const std::shared_ptr<Texture>& texture, uint8_t needs,
                      const Rect& area);
  // Takes out the geometry that opaque geometry drawn later to the same place wholly hides, and the draw
  // calls that are left with nothing; an upright box of which such geometry hides a whole side is cut short,
  // and one that it hides a large part of within is drawn as the boxes around that part.
  void DropHidden();

  std::span<const ClipVertex> Vertices() const { return {vertices_.data(), vertexCount_}; }
  std::span<const Batch> Batches() const { return std::span(batches_).first(batchCount_); }
  std::span<const Pass> Passes() const { return passes_; }
  // Of the geometry that DropHidden took out: art that is still in use, only out of sight for now, with what
  // its draws would have needed of it.
  struct HiddenTexture {
    std::shared_ptr<Texture> texture;
    uint8_t needs;
  };
  std::span<const HiddenTexture> HiddenTextures() const { return hiddenTextures_; }
  // How many times over the geometry of the list would fill the view, as far as the areas given to Commit
  // tell: pixels of passes to targets count as screen pixels. Worked out when asked for, as the benches and
  // tests ask, since drawing a frame needs none of it.
  float Fill();
  // Names what the next Commits draw for, so that FillBy can tell whose geometry fills how much.
  void SetSource(const void* source) { source_ = source; }
  // The same fill, shared out among the sources of what is left to draw.
  std::vector<std::pair<const void*, float>> FillBy();

 private:
  // How the fill of a piece is found once it is asked for: a box's is known as it is added.
  enum class FillWay : uint8_t {
    Known,
    FlatQuad,             // four flat corners, within the scissor
    FlatQuadPastScissor,  // the same reaching past it
    Quad,                 // four corners, some seen in perspective
    Triangles,            // its indices, in its batch
  };

  // What one Commit added.
  // One for each sprite of a frame, so it is packed.
  struct Piece {
    int batch;
    uint32_t firstIndex, indexCount;  // within the batch
    uint32_t firstVertex;             // of its four corners, if it is an upright box
    Rect area;                        // within the scissor
    Rect cover;                       // likewise; empty if it hides nothing
    const void* source;
    float fill;  // in view units, once its fillWay is Known
    bool canHide;
    bool isBox;
    bool isQuad;  // four corners, as two triangles, whatever shape they make in the view
    FillWay fillWay = FillWay::Known;
    // Where it has a hole for an opaque box in front, the triangles around the hole that it is drawn as
    // instead: `partCount` indices in `partIndices_`, from `firstPart` on.
    uint32_t firstPart = 0;
    uint32_t partCount = 0;
  };

  // How many opaque rectangles of a target are kept in front of what comes before them.
  static constexpr int kMostCovers = 16;
  // Of each target that a frame draws to, the opaque rectangles in front as MarkHidden goes back through it,
  // in the order that they came. Each side has a row of its own, so that four rectangles are compared at
  // once; a set of them is given as bits, the first rectangle's lowest.
  struct Covers {
    const Texture* target = nullptr;
    int count = 0;
    alignas(16) std::array<float, kMostCovers> minX{}, minY{}, maxX{}, maxY{};
    std::array<float, kMostCovers> areas{};
    Rect bounds;  // of all that were kept since it was last emptied, which hold those that are

    Rect At(int i) const { return {{minX[i], minY[i]}, {maxX[i], maxY[i]}}; }
    void Push(const Rect& rect);
    void Erase(uint32_t which);
    // Those that it lies wholly within, and those that it overlaps or touches.
    std::pair<uint32_t, uint32_t> HoldingAndReaching(const Rect& rect) const;
    uint32_t Reaching(const Rect& rect) const;
    // Those that lie wholly within it, and those whose sides along one axis are its own.
    std::pair<uint32_t, uint32_t> WithinAndSameAcross(const Rect& rect) const;
    int Smallest() const;  // the first of the least area
  };

  Batch& BatchFor(const DrawState& state, const Texture* texture, uint8_t needs, const Rect& area);
  // Files the staged vertices in a batch, which takes their indices next.
  Batch& Join(const DrawState& state, const std::shared_ptr<Texture>& texture, uint8_t needs,
              const Rect& area, size_t indexCount, const Rect& cover, bool isBox, bool isQuad,
              FillWay fillWay = FillWay::Known);
  // Works out the fill of a piece, and counts it, if that is not known yet; of every piece that shows.
  void KnowFill(Piece& piece);
  void KnowFills();
  // Files the staged vertices and the area of a piece that has just joined the batch.
  void TakeIn(Batch& batch, const std::shared_ptr<Texture>& texture, uint8_t needs, const Rect& area);
  // Whether any piece is hidden.
  bool MarkHidden();
  // Whether the covers hide the piece, which they may cut short or cut holes in.
  bool HideBehind(Piece& piece, const Covers& covers);
  enum class Cut : uint8_t { None, Shorter, Hidden };
  Cut CutShort(Piece& piece, const Rect& cover);
  // Leaves out of a box, or of a quad as ground seen in perspective, the largest few parts of it that
  // `covers` hide, where they are large enough to be worth drawing what lies around them instead. A box whose
  // corners the parts could not blend as its own triangles do is left whole. Whether the covers hide all of
  // it between them.
  bool CutHole(Piece& piece, const Covers& covers);
  // Stages the parts of a quad that lie within each of `parts`, in the view, and files their triangles; the
  // same answer.
  bool StageQuadParts(Piece& piece, std::span<const Rect> parts);
  void RemoveEmptyBatches();

  std::vector<ClipVertex> vertices_;
  size_t vertexCount_ = 0;
  size_t stagedCount_ = 0;
  std::vector<Batch> batches_;
  int batchCount_ = 0;
  std::vector<Pass> passes_;
  std::vector<Piece> pieces_;
  std::vector<bool> hidden_;  // of the pieces
  std::vector<Covers> covers_;
  std::vector<HiddenTexture> hiddenTextures_;
  bool hasHoles_ = false;
  // Of each batch, as DropHidden leaves them; once it has swapped them in, those that it was given.
  std::vector<std::vector<uint32_t>> keptIndices_;
  bool swappedIndices_ = false;
  std::vector<uint32_t> partIndices_;  // of the pieces' parts around their holes
  float fill_ = 0;  // in view units, of which the view has four: of the pieces whose fill is known
  const void* source_ = nullptr;
};

}  // namespace Render
