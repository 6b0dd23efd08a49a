#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OnelineGame {

// A level: a grid of `cols` x `rows` cells, numbered row * cols + column from the top left, and one solution
// path through every open cell, beginning at the start cell. The cells off the path are walls.
struct LevelText {
  static constexpr int kSmallest = 2;
  static constexpr int kLargest = 12;

  int cols = 0;
  int rows = 0;
  std::vector<int> path;

  // "cols,rows,start,next,...". Gives the reason when the text is no level that can be played: a field that
  // is not a number, a size out of range, a cell off the grid or named twice, or two steps that are not
  // neighbours.
  static std::optional<LevelText> Parse(std::string_view text, std::string* problem = nullptr);

  int CellCount() const { return cols * rows; }
  bool AreNeighbours(int a, int b) const;
  std::vector<bool> OpenCells() const;
};

// Looks for a path from the start cell through every open cell of `level`, one orthogonal step at a time
// and never twice through a cell, as a player draws it. `budget` bounds the search steps. Empty when there is
// none or the budget ran out.
std::vector<int> Solve(const LevelText& level, int budget = 200'000);

// The levels of a pack, one a line, as the content holds them.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace OnelineGame
