/*
 * Works out the puzzle's moves on a grid of cells, stored row by row in one vector. Row, Column
 * and EmptyAmong give the lists of places on which the line checks and the choice of a bomb's cell
 * are built. Filling a cell doesn't look for full lines: the caller passes the cells it placed to
 * FullLinesThrough, and the result to Clear.
 */
#include "minigames/puzzles/block_puzzle/board.h"

#include <array>

namespace BlockPuzzle {

bool Board::Contains(Place place) const {
  return place.rowID >= 0 && place.rowID < rows_ && place.columnID >= 0 && place.columnID < columns_;
}

std::vector<Place> Board::Row(int row) const {
  std::vector<Place> places;
  for (int column = 0; column < columns_; ++column) places.push_back({row, column});
  return places;
}

std::vector<Place> Board::Column(int column) const {
  std::vector<Place> places;
  for (int row = 0; row < rows_; ++row) places.push_back({row, column});
  return places;
}

std::vector<Place> Board::Bombs() const {
  std::vector<Place> places;
  for (int i = 0; i < Count(cells_); ++i) {
    // With 8 columns, index 19 is row 2, column 3.
    if (cells_[i].isBomb) places.push_back({i / columns_, i % columns_});
  }
  return places;
}

std::vector<Place> Board::EmptyAmong(std::vector<Place> places) const {
  std::erase_if(places, [this](Place place) { return (*this)[place].isFilled; });
  return places;
}

std::vector<Place> Board::Targets(std::span<const Place> shape, Place at) const {
  std::vector<Place> targets;
  for (const Place block : shape) {
    // A shape of (0,1), (1,0) and (1,1) put at (4,5) covers (4,5), (5,4) and (5,5).
    const Place target{at.rowID + block.rowID - shape[0].rowID,
                       at.columnID + block.columnID - shape[0].columnID};
    // Contains goes first, as indexing checks no bounds and a column of -1 could read the row
    // above.
    if (!Contains(target) || (*this)[target].isFilled) return {};
    targets.push_back(target);
  }
  return targets;
}

bool Board::FitsAnywhere(std::span<const Place> shape) const {
  for (int i = 0; i < Count(cells_); ++i) {
    if (!Targets(shape, {i / columns_, i % columns_}).empty()) return true;
  }
  return false;
}

void Board::PutBomb(Place place, int counter) {
  cells_[IndexOf(place)] = {.isFilled = true, .isBomb = true, .bombCounter = counter};
}

void Board::Clear(const Lines& lines) {
  for (const int row : lines.rows) {
    for (const Place place : Row(row)) cells_[IndexOf(place)] = {};
  }
  for (const int column : lines.columns) {
    for (const Place place : Column(column)) cells_[IndexOf(place)] = {};
  }
}

Lines Board::FullLinesThrough(std::span<const Place> placed) const {
  Lines full;
  const auto addIfFull = [this](std::vector<int>& found, int index, std::vector<Place> line) {
    // Several placed cells may share a line, which must be listed once.
    if (!std::ranges::count(found, index) && EmptyAmong(std::move(line)).empty()) found.push_back(index);
  };
  for (const Place place : placed) {
    addIfFull(full.rows, place.rowID, Row(place.rowID));
    addIfFull(full.columns, place.columnID, Column(place.columnID));
  }
  return full;
}

Lines Board::RescueLines() const {
  // 8 rows give 2, 3 and 4. The board needs at least three rows and columns.
  const int row = (rows_ - 3) / 2;
  const int column = (columns_ - 3) / 2;
  return {{row, row + 1, row + 2}, {column, column + 1, column + 2}};
}

bool Board::CountDownBombs() {
  bool wentOff = false;
  for (Cell& cell : cells_) {
    // Tests for exactly 0, so a bomb is reported only on the step that takes it there.
    if (cell.isBomb && --cell.bombCounter == 0) wentOff = true;
  }
  return wentOff;
}

void Board::DelayBombs() {
  for (Cell& cell : cells_) {
    // With the count down below, 0 ends as 3, 1 as 4, and an untouched 2 as 1, so none of these is
    // left at zero.
    if (cell.isBomb && cell.bombCounter <= 1) cell.bombCounter += 4;
  }
  CountDownBombs();
}

std::optional<Place> Board::PickBombCell(const Dice& dice) const {
  std::vector<int> begun;
  for (int row = 0; row < rows_; ++row) {
    const int empty = Count(EmptyAmong(Row(row)));
    if (empty > 1 && empty < columns_) begun.push_back(row);
  }
  // If no row qualifies, the roll is over all rows, and a full one yields no cell.
  const auto empty = EmptyAmong(Row(begun.empty() ? dice(rows_) : begun[dice(Count(begun))]));
  if (empty.empty()) return std::nullopt;
  return empty[dice(Count(empty))];
}

bool IsBombDue(int moveCount) {
  // Bombs follow moves 5 and 10, then 14 to 30 in fours, 33 to 48 in threes, and from 50 on every
  // second move.
  if (moveCount <= 10) return moveCount % 5 == 0;
  if (moveCount <= 30) return moveCount % 4 == 2;
  if (moveCount <= 48) return moveCount % 3 == 0;
  return moveCount % 2 == 0;
}

int PointsFor(int blocks, int lines) {
  constexpr std::array kLineBonus{0, 100, 300, 600, 1000};
  // Three blocks and two lines make 30 + 300 = 330. Five lines are past the table and bring 1500.
  return blocks * 10 + (lines < Count(kLineBonus) ? kLineBonus[lines] : lines * 300);
}

}  // namespace BlockPuzzle
