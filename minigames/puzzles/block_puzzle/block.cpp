/*
 * Draws the cells of the board and the shapes that are dragged onto it. Show is the common reset
 * of a cell's picture: it stops the animations, takes away face and counter, and decides whether
 * the picture is solid, so its callers add a face, a number or an animation after it. Moods and
 * clearing then depend on solid_, and leave previews and empty cells alone.
 */
#include "minigames/puzzles/block_puzzle/block.h"

#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/theme.h"
#include "minigames/puzzles/block_puzzle/widgets.h"
#include "shell_ui/decor.h"

namespace BlockPuzzle {
namespace {

constexpr int kUrgentCounter = 3;

}  // namespace

Sprite FaceOf(Mood mood) { return fmt::format("blocks/face_{}", NameOf(mood)); }

namespace {

// A face's art is the middle of a block's (80 by 54 of its 108, a little below the middle), so that the
// face draws no more than its features.
Image& AddFace(Object& block, Vec2 size, Sprite sprite) {
  constexpr float kBlock = 108;
  // At a size of 54 the face is 40 by 27 and sits 3.5 below the middle.
  return block.Add("face").At(0, -7 / kBlock * size.y).Size(size * Vec2(80, 54) / kBlock).With<Image>(sprite);
}

}  // namespace

void Block::Show(const Sprite& sprite, float alpha) {
  // A shrink and fade still running from ClearBlock would go on changing the scale and alpha set
  // below.
  Animate(blockImage).Kill();
  blockImage->Owner().SetScale(1);
  blockImage->sprite = sprite;
  blockImage->color.a = alpha;
  face->sprite = {};
  solid_ = alpha == 1;
  RemoveCounter();
  // A block that fills its cell hides the cell's middle, even as its punch squeezes it.
  constexpr float kAlwaysCovered = 0.8f;
  const Rect opaque = solid_ ? blockImage->OpaquePart() : Rect{};
  cellImage->hole = Rect{opaque.min * kAlwaysCovered, opaque.max * kAlwaysCovered};
}

void Block::SetHighlightImage(const Sprite& sprite) { Show(sprite, 0.5f); }

void Block::SetBlockImage(const Sprite& sprite) {
  Show(sprite, 1);
  // Sets mood_ directly, because SetMood does nothing while the face has no sprite, and Show has
  // just removed it.
  face->sprite = FaceOf(mood_ = Mood::calm);
  Animate(blockImage).Punch({0.14f, -0.14f}, 0.25f);
}

void Block::ConvertToBomb(const Sprite& bombSprite, int counter) {
  Show(bombSprite, 1);
  cellImage->hole = {};  // a bomb grows in and wobbles
  // Has to follow Show, which hides the counter.
  SetCounter(counter);
  Animate(blockImage).Scale(0, 0.35f).From().Eased(Ease::OutBack, 4);
}

void Block::SetCounter(int counter) {
  txtCounter->SetActive(true);
  txtCounter->text = std::to_string(counter);
  txtCounter->color = counter <= kUrgentCounter ? kYellow : kWhite;
  Animate(txtCounter).Punch({0.5f, 0.5f}, 0.3f);
  if (counter <= kUrgentCounter) Animate(blockImage).Wobble(12, 0.7f);
}

void Block::RemoveCounter() {
  // Show calls this for every cell, but AddBlock makes the label only with `hasCounter`.
  if (!txtCounter) return;
  txtCounter->text = "";
  txtCounter->SetActive(false);
}

// Where a cleared row and column cross, the cell is asked twice. The first call drops solid_, so
// the second returns false. The mood has to change before that, since SetMood ignores a cell that
// isn't solid.
bool Block::ClearBlock() {
  if (!solid_) return false;
  SetMood(Mood::happy);
  solid_ = false;
  RemoveCounter();
  cellImage->hole = {};
  Animate(cellImage).Kill();
  cellImage->color.a = 0;
  Animate(cellImage).Fade(1, 0.35f).Delay(0.3f);
  Animate(blockImage).Fade(0, 0.3f).Eased(Ease::InQuad);
  Animate(blockImage).Scale(0, 0.35f).Eased(Ease::InBack).OnDone([this] { StopHighlighting(); });
  return true;
}

void Block::SetMood(Mood mood) {
  if (solid_ && face->sprite && std::exchange(mood_, mood) != mood) face->sprite = FaceOf(mood);
}

void Block::Blink() {
  if (mood_ != Mood::calm) return;
  SetMood(Mood::blink);
  After(0.14f, [this] {
    // Another mood may have come within the 0.14 seconds, and must not be turned back to calm.
    if (mood_ == Mood::blink) SetMood(Mood::calm);
  });
}

Block& AddBlock(Object& parent, Place place, Vec2 size, bool hasCounter) {
  Object& cell = parent.Add(fmt::format("Block-{}-{}", place.rowID, place.columnID)).Size(size);
  auto& block = cell.With<Block>();
  block.place = place;
  block.cellImage = cell.With<Image>("blocks/cell");
  cell.With<UIImageColor>("Cell");

  Object& picture = cell.Add("blockImage").Size(size);
  block.blockImage = picture.With<Image>(Sprite());
  if (hasCounter) {
    block.txtCounter = picture.Add("txtCounter").SetY(-4).Hidden().With<Label>("", Outlined(size.y * 0.52f));
  }
  block.face = AddFace(picture, size, Sprite());
  return block;
}

void ShapeInfo::SetMood(Mood mood) {
  const Sprite sprite = FaceOf(mood);
  for (Image& face : faces) face.sprite = sprite;
}

void ShapeInfo::SetOrder(int order) { Owner().Get<Canvas>()->order = order; }

void ShapeInfo::GoHome(float seconds) {
  Animate().Kill();
  Animate().Move(Vec3(0), seconds).Eased(Ease::OutCubic);
  Animate().Scale(kRestScale, seconds).Eased(Ease::OutCubic);
}

ShapeInfo& AddShape(Object& container, const ShapeBlockSpawn& entry, Vec2 pitch, Vec2 size) {
  // However small the shape, all of its container picks it up.
  Object& root = container.Add("shape").Size(container.Size() / ShapeInfo::kRestScale);
  root.SetScale(ShapeInfo::kRestScale).With<Canvas>(Depth::kShape);
  root.With<Touchable>();
  auto& shape = root.With<ShapeInfo>();
  shape.ShapeID = entry.BlockID;
  shape.blockImage = entry.sprite;
  shape.ShapeBlocks = entry.Blocks();

  // For a shape 3 wide and 2 high this is (1, 0.5), so the block in row 0, column 2 sits one pitch
  // right and half a pitch up.
  const Vec2 middle = Vec2(Count(entry.shapeBlock[0]) - 1, Count(entry.shapeBlock) - 1) / 2.0f;
  for (const auto [row, column] : shape.ShapeBlocks) {
    Object& block = root.Add(fmt::format("Square-{}-{}", row, column)).Size(size);
    block.At(Vec2(column - middle.x, middle.y - row) * pitch).With<Image>(shape.blockImage);
    shape.faces.emplace_back(AddFace(block, size, FaceOf(Mood::calm)));
  }
  // The block of ShapeBlocks[0], from which Board::Targets measures, so nothing may be added to
  // the root before the loop.
  shape.firstBlock = root.Child(0);
  return shape;
}

}  // namespace BlockPuzzle
