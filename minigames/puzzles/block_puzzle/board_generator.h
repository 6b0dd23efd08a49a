#pragma once

#include <optional>

#include "minigames/puzzles/block_puzzle/block.h"
#include "minigames/puzzles/block_puzzle/saved_game.h"

namespace BlockPuzzle {

class GamePlay;

// Lays out the cells, for a new game or a saved one, and knows where they are.
class GameBoardGenerator : public Component {
 public:
  int TotalRows = 8;
  int TotalColumns = 8;
  int blockSpace = 5;  // pixels
  int blockWidth = 56;
  int blockHeight = 56;
  float BlockSize = 1;  // the scale of the cells, and of a shape in the hand
  Ref<Object> BoardContent;
  Ref<GamePlay> gamePlay;
  std::optional<PreviousSessionData> previousSessionData;

  void GenerateBoard();
  // The cell at a point of the world, the gap around it included; null off the board.
  Block* BlockAt(Vec2 worldPoint) const;

 private:
  void Restore(const PreviousSessionData& saved);
  Vec2i Pitch() const { return Vec2i(blockWidth, blockHeight) + blockSpace; }

  int startPosx = 0;  // the middle of the top left cell
  int startPosy = 0;
};

// Stores the game in progress whenever the app is paused, one document for each mode.
class GameProgressManager : public Component {
 public:
  Ref<GamePlay> gamePlay;

  void SaveGame();
  std::optional<PreviousSessionData> GetPreviousSessionData() const;
  static void ClearProgress();

  void OnPause(bool paused) override;
};

}  // namespace BlockPuzzle
