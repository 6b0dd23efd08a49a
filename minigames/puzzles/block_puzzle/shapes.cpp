/*
 * Reads shapes from their text rows, finds them by id, and deals ids from a shuffled bag that is
 * refilled only when empty.
 */
#include "minigames/puzzles/block_puzzle/shapes.h"

namespace BlockPuzzle {

std::vector<Place> ShapeBlockSpawn::Blocks() const {
  std::vector<Place> blocks;
  for (int row = 0; row < Count(shapeBlock); ++row) {
    for (int column = 0; column < Count(shapeBlock[row]); ++column) {
      if (shapeBlock[row][column] == '#') blocks.push_back({row, column});
    }
  }
  return blocks;
}

const ShapeBlockSpawn* ShapeBlockList::Find(int blockID) const {
  const auto found = std::ranges::find(ShapeBlocks, blockID, &ShapeBlockSpawn::BlockID);
  return found == ShapeBlocks.end() ? nullptr : &*found;
}

int ShapeBag::Deal(const ShapeBlockList& list, const Dice& dice) {
  auto& pool = shapeBlockProbabilityPool;
  if (pool.empty()) {
    for (const ShapeBlockSpawn& shape : list.ShapeBlocks) {
      // With weights 2 and 1 and one copy per unit, the pool gets three ids, two of them the first
      // shape's. A weight of 0 or less adds none.
      pool.insert(pool.end(), std::max(0, shapeBlockPoolCount * shape.spawnProbability), shape.BlockID);
    }
    Extentions::Shuffle(pool, dice);
  }
  const int id = pool.at(0);
  pool.erase(pool.begin());
  return id;
}

void Extentions::Shuffle(std::vector<int>& list, const Dice& dice) {
  // Needs dice(n) to return 0 to n - 1. Position n - 1 is final after each swap.
  for (int n = Count(list); n > 1; --n) std::swap(list[dice(n)], list[n - 1]);
}

}  // namespace BlockPuzzle
