#pragma once

#include "engine/render/text.h"
#include "engine/ui/image.h"
#include "minigames/puzzles/block_puzzle/shapes.h"

namespace BlockPuzzle {

// The faces that blocks pull.
enum class Mood { calm, happy, wow, sad, blink };
JSON_ENUM(Mood, calm, happy, wow, sad, blink)
Sprite FaceOf(Mood mood);

// The picture of one cell. What the cell holds is the Board's to say, and the picture may lag behind that.
class Block : public Component {
 public:
  Place place;
  Ref<Image> cellImage;
  Ref<Image> blockImage;  // the block, the bomb or the preview
  Ref<Image> face;
  Ref<Label> txtCounter;  // in the modes with bombs

  void SetHighlightImage(const Sprite& sprite);
  void StopHighlighting() { Show({}, 0); }
  void SetBlockImage(const Sprite& sprite);
  void ConvertToFilledBlock(const ShapeBlockList& shapes, int id) { SetBlockImage(shapes.Find(id)->sprite); }
  void ConvertToBomb(const Sprite& bombSprite, int counter);
  void SetCounter(int counter);
  void RemoveCounter();
  // Shrinks the block away. False if there was none.
  bool ClearBlock();

  void SetMood(Mood mood);
  void Blink();

 private:
  void Show(const Sprite& sprite, float alpha);

  bool solid_ = false;  // shows a block or a bomb that is not on its way out
  Mood mood_ = Mood::calm;
};

Block& AddBlock(Object& parent, Place place, Vec2 size, bool hasCounter);

// A shape on offer or in the hand.
class ShapeInfo : public Component {
 public:
  static constexpr float kRestScale = 0.6f;  // in a container

  int ShapeID = 0;
  Sprite blockImage;
  std::vector<Place> ShapeBlocks;
  Ref<Object> firstBlock;  // it picks the cell that the shape lands on
  std::vector<Ref<Image>> faces;
  Event<> pressed;
  Event<const PointerEvent&> dragged;
  Event<> released;

  void SetMood(Mood mood);
  void SetOrder(int order);  // see Depth
  // Glides to the middle of its container.
  void GoHome(float seconds);

  void OnPointerDown(const PointerEvent&) override { pressed(); }
  void OnPointerDrag(const PointerEvent& event) override { dragged(event); }
  void OnPointerUp(const PointerEvent&) override { released(); }
};

// `pitch` is from one block's middle to the next, and `size` a block's own.
ShapeInfo& AddShape(Object& container, const ShapeBlockSpawn& entry, Vec2 pitch, Vec2 size);

}  // namespace BlockPuzzle
