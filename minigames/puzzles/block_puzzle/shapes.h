#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "minigames/puzzles/block_puzzle/board.h"

namespace BlockPuzzle {

// One shape of a list.
struct ShapeBlockSpawn {
  int BlockID = 0;                      // saved games hold it, so an id never changes its meaning
  std::vector<std::string> shapeBlock;  // the rows from the top, with '#' for a block
  std::string sprite;
  int spawnProbability = 1;  // how often one pass through the bag deals it
  JSON_FIELDS(BlockID, shapeBlock, sprite, spawnProbability)

  // The blocks' offsets, row by row.
  std::vector<Place> Blocks() const;
};

struct ShapeBlockList {
  std::vector<ShapeBlockSpawn> ShapeBlocks;
  JSON_FIELDS(ShapeBlocks)

  // The entry with that id, or null.
  const ShapeBlockSpawn* Find(int blockID) const;
};

// Deals shape ids so that each pass through the bag holds every shape exactly as often as its weight says.
class ShapeBag {
 public:
  int shapeBlockPoolCount = 1;  // copies of a shape per unit of weight

  // The next id. An empty bag is filled from `list` and shuffled first.
  int Deal(const ShapeBlockList& list, const Dice& dice);

 private:
  std::vector<int> shapeBlockProbabilityPool;
};

namespace Extentions {
void Shuffle(std::vector<int>& list, const Dice& dice);
}

}  // namespace BlockPuzzle
