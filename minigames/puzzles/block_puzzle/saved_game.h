#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "minigames/puzzles/block_puzzle/game_mode.h"
#include "minigames/puzzles/block_puzzle/shapes.h"

namespace BlockPuzzle {

// A game in progress, as its stored XML document holds it.
struct PreviousSessionData {
  GameMode currentMode = GameMode::CLASSIC;
  Board board{0, 0};           // the blocks, and the bombs in a mode that has them
  std::vector<int> shapeInfo;  // the offered shapes by container, -1 for an empty one
  int score = 0;
  int totalRescueDone = 0;
  int totalFreeRescueDone = 0;
  int remainingTime = 60;  // whole seconds
  int movesCount = 0;
};

// `boardTemplate` with its elements filled in; nothing when the template is no document or lacks one.
std::optional<std::string> WriteSavedGame(const PreviousSessionData& game, std::string_view boardTemplate);

// Nothing unless `document` is a game of `mode` on a playable board that uses only ids of `shapes`.
std::optional<PreviousSessionData> ReadSavedGame(std::string_view document, GameMode mode,
                                                 const ShapeBlockList& shapes);

}  // namespace BlockPuzzle
