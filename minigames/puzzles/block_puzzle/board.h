#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"

// The board's rules. Nothing here draws, waits or stores.
namespace BlockPuzzle {

// A cell of the board, or an offset inside a shape. Row 0 is the top, column 0 the left.
struct Place {
  int rowID = 0;
  int columnID = 0;
  bool operator==(const Place&) const = default;
};

// Empty, filled by a block of the shape `blockID`, or filled by a bomb (whose `blockID` stays -1).
struct Cell {
  int blockID = -1;
  bool isFilled = false;
  bool isBomb = false;
  int bombCounter = 0;  // moves left
};

// Whole rows and columns, by index.
struct Lines {
  std::vector<int> rows;
  std::vector<int> columns;

  int Total() const { return Count(rows) + Count(columns); }
  bool Cover(Place place) const {
    return std::ranges::count(rows, place.rowID) || std::ranges::count(columns, place.columnID);
  }
};

// Answers an index in [0, count), each as likely as the others.
using Dice = std::function<int(int count)>;

class Board {
 public:
  Board(int rows, int columns) : rows_(rows), columns_(columns), cells_(rows * columns) {}

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  bool Contains(Place place) const;
  // Row by row from the top left.
  int IndexOf(Place place) const { return place.rowID * columns_ + place.columnID; }
  const Cell& operator[](Place place) const { return cells_[IndexOf(place)]; }

  // A row from left to right, a column from top to bottom, and the bombs row by row.
  std::vector<Place> Row(int row) const;
  std::vector<Place> Column(int column) const;
  std::vector<Place> Bombs() const;

  // The cells that `shape` covers with its first block on `at`; none if one is filled or off the board.
  std::vector<Place> Targets(std::span<const Place> shape, Place at) const;
  bool FitsAnywhere(std::span<const Place> shape) const;

  void Fill(Place place, int blockID) { cells_[IndexOf(place)] = {.blockID = blockID, .isFilled = true}; }
  void PutBomb(Place place, int counter);
  void Clear(const Lines& lines);

  // The full lines through the cells just placed. A line that a bomb filled up waits for a placed cell.
  Lines FullLinesThrough(std::span<const Place> placed) const;
  // The three middle rows and columns, which a rescue from a dead end clears.
  Lines RescueLines() const;

  // Takes a move off every bomb. True if one reached zero.
  bool CountDownBombs();
  // The rescue from a bomb: those about to go off get four more moves, then every bomb loses one.
  void DelayBombs();
  // An empty cell for a new bomb, in a row that the player has begun and that the bomb won't fill if
  // possible.
  std::optional<Place> PickBombCell(const Dice& dice) const;

 private:
  std::vector<Place> EmptyAmong(std::vector<Place> places) const;

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
};

inline constexpr int kNewBombCounter = 9;

// Whether a new bomb follows the player's move number `moveCount`. They come ever closer together.
bool IsBombDue(int moveCount);

// The points for a move that placed `blocks` cells and cleared `lines` lines.
int PointsFor(int blocks, int lines);

}  // namespace BlockPuzzle
