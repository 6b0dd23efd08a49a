#pragma once

#include "minigames/puzzles/block_puzzle/block.h"

namespace BlockPuzzle {

class GamePlay;

// Keeps the containers under the board supplied. A container's shape is its only child.
class BlockShapeSpawner : public Component {
 public:
  bool keepFilledAlways = false;                           // else new shapes come only when all are used up
  const ShapeBlockList* ActiveShapeBlockModule = nullptr;  // the scene's, by mode
  std::vector<Ref<Object>> ShapeContainers;
  Vec2 blockPitch{0};
  Vec2 blockSize{0};
  Ref<GamePlay> gamePlay;

  // Closes the shapes up to the left, deals as the mode says, and tests for a dead end a moment later.
  void FillShapeContainer();
  void CheckOnBoardShapeStatus();

  std::vector<ShapeInfo*> Shapes() const;
  // The ids by container, -1 for an empty one.
  std::vector<int> GetAllOnBoardShapeNames() const;
  void CreateShapeWithID(Object& container, int id);

  void OnStart() override;

 private:
  void SetupPreviousSessionShapes();
  void AddRandomShapeToContainer(Object& container);

  ShapeBag bag_;
  std::vector<int> savedShapes_;  // until they have been set up
};

}  // namespace BlockPuzzle
