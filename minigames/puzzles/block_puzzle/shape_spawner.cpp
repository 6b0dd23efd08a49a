/*
 * Deals shapes into the containers and closes the gaps as shapes are used. At the start a saved
 * session's shapes are put back first, and the filling that follows 0.3 seconds later works around
 * them. Each filling schedules a test of whether the shapes can still be placed, and a failure is
 * reported to gamePlay.
 */
#include "minigames/puzzles/block_puzzle/shape_spawner.h"

#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/game_play.h"

namespace BlockPuzzle {
namespace {

constexpr float kSlideSeconds = 0.3f;

ShapeInfo* ShapeIn(const Object& container) {
  return container.ChildCount() > 0 ? container.Child(0).Get<ShapeInfo>() : nullptr;
}

}  // namespace

void BlockShapeSpawner::OnStart() {
  keepFilledAlways |= HasBombs(gamePlay->mode);
  if (const auto& saved = gamePlay->generator->previousSessionData) savedShapes_ = saved->shapeInfo;
  After(0.2f, [this] { SetupPreviousSessionShapes(); });
  After(0.5f, [this] { FillShapeContainer(); });
}

void BlockShapeSpawner::SetupPreviousSessionShapes() {
  // Taking the ids empties savedShapes_. Until then GetAllOnBoardShapeNames answers with the saved
  // ids, as the containers don't hold those shapes yet.
  const std::vector<int> ids = std::exchange(savedShapes_, {});
  for (int i = 0; i < std::min(Count(ids), Count(ShapeContainers)); ++i) {
    if (ids[i] >= 0) CreateShapeWithID(ShapeContainers[i], ids[i]);
  }
}

std::vector<ShapeInfo*> BlockShapeSpawner::Shapes() const {
  std::vector<ShapeInfo*> shapes;
  for (const Object& container : ShapeContainers) {
    if (ShapeInfo* shape = ShapeIn(container)) shapes.push_back(shape);
  }
  return shapes;
}

std::vector<int> BlockShapeSpawner::GetAllOnBoardShapeNames() const {
  if (!savedShapes_.empty()) return savedShapes_;
  std::vector<int> ids;
  for (const Object& container : ShapeContainers) {
    const ShapeInfo* shape = ShapeIn(container);
    ids.push_back(shape ? shape->ShapeID : -1);
  }
  return ids;
}

// `shapes` is a snapshot without gaps, so shape i belongs in container i. With shapes in
// containers 0 and 2, the second moves to container 1, and container 2 gets a new one only under
// keepFilledAlways. If the snapshot is empty, every container is dealt a shape.
void BlockShapeSpawner::FillShapeContainer() {
  const std::vector<ShapeInfo*> shapes = Shapes();
  for (int i = 0; i < Count(ShapeContainers); ++i) {
    Object& container = ShapeContainers[i];
    if (i >= Count(shapes)) {
      if (keepFilledAlways || shapes.empty()) AddRandomShapeToContainer(container);
    } else if (shapes[i]->Owner().Parent() != &container) {
      shapes[i]->Owner().SetParent(container);
      // The current shape changes its container but is not slid home.
      if (gamePlay->currentShape != shapes[i]) shapes[i]->GoHome(kSlideSeconds);
    }
  }
  After(0.2f, [this] { CheckOnBoardShapeStatus(); });
}

void BlockShapeSpawner::AddRandomShapeToContainer(Object& container) {
  CreateShapeWithID(container, bag_.Deal(*ActiveShapeBlockModule, RollDice));
}

// The id must be in the active list, because the result of Find is used unchecked.
void BlockShapeSpawner::CreateShapeWithID(Object& container, int id) {
  ShapeInfo& shape = AddShape(container, *ActiveShapeBlockModule->Find(id), blockPitch, blockSize);
  shape.Owner().SetX(800);
  shape.GoHome(kSlideSeconds);
  gamePlay->Offer(shape);
}

void BlockShapeSpawner::CheckOnBoardShapeStatus() {
  // A move that is still being settled will bring a test of its own.
  if (gamePlay->IsSettling()) return;
  if (!gamePlay->CanExistingBlocksPlaced(Shapes())) gamePlay->OnUnableToPlaceShape();
}

}  // namespace BlockPuzzle
