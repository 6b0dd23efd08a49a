/*
 * Turns a game in progress into an XML document and back. WriteSavedGame fills the elements of a
 * template, and ReadSavedGame checks the mode, then rebuilds the board, the offered shapes and the
 * counts. The reader treats faults in two ways: a wrong board or an unknown shape rejects the
 * whole document, while an unreadable count gets a default. In both directions a negative id
 * stands for an empty cell or container.
 */
#include "minigames/puzzles/block_puzzle/saved_game.h"

#include <charconv>

#include "engine/base/xml.h"

namespace BlockPuzzle {
namespace {

// A rescue needs three rows and columns; beyond twelve the cells are too small for a finger.
constexpr int kMinSide = 3;
constexpr int kMaxSide = 12;
// Keeps the sums that play goes on to make far from overflow.
constexpr int kMaxCount = 1'000'000'000;

// The whole text has to be the number: "12" gives 12, while "12a", " 12", an empty text or a value
// too large for an int gives nothing.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int ReadCount(const Xml& root, std::string_view name, int fallback) {
  const int value = ParseInt(root.ChildText(name)).value_or(fallback);
  // A value out of range is replaced and not clamped: both -5 and 2000000000 yield the fallback.
  return value >= 0 && value <= kMaxCount ? value : fallback;
}

std::string JoinIds(std::span<const int> ids) {
  std::string text;
  // The comma goes in front of each id but the first, so 3, -1, 7 becomes "3,-1,7" and no ids give
  // an empty text.
  for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
  return text;
}

std::vector<int> SplitIds(std::string_view text, int unreadable) {
  std::vector<int> ids;
  // Running up to and including the text's size gives an entry for what follows the last comma,
  // even if that is nothing: "7," yields 7 and `unreadable`, and an empty text yields one
  // `unreadable`. After the last entry, start is size + 1 and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    ids.push_back(ParseInt(text.substr(start, comma - start)).value_or(unreadable));
    start = comma + 1;
  }
  return ids;
}

bool AreKnown(std::span<const int> ids, const ShapeBlockList& shapes) {
  // Negative ids mean empty and pass without a lookup.
  return std::ranges::all_of(ids, [&](int id) { return id < 0 || shapes.Find(id); });
}

std::optional<Board> ReadBlocks(const Xml& blockData, const ShapeBlockList& shapes) {
  std::vector<std::vector<int>> rows;
  for (const Xml& row : blockData.children) {
    // An unreadable cell becomes id 0, which counts as a block and not as a gap, and AreKnown then
    // decides whether the list has such an id.
    if (row.name == "Row") rows.push_back(SplitIds(row.text, 0));
  }
  const auto playable = [](int side) { return side >= kMinSide && side <= kMaxSide; };
  // The number of rows is tested first; with no rows the condition is settled before rows[0] is
  // touched.
  if (!playable(Count(rows)) || !playable(Count(rows[0]))) return std::nullopt;

  Board board(Count(rows), Count(rows[0]));
  for (int row = 0; row < board.Rows(); ++row) {
    // Each row must be as long as the first, or the lookup by column below could run past its end.
    if (Count(rows[row]) != board.Columns() || !AreKnown(rows[row], shapes)) return std::nullopt;
    for (const Place place : board.Row(row)) {
      if (const int id = rows[row][place.columnID]; id >= 0) board.Fill(place, id);
    }
  }
  return board;
}

void ReadBombs(const Xml& placedBombs, Board& board) {
  for (const Xml& bomb : placedBombs.children) {
    // A missing or unreadable attribute counts as 0, which for a place is the first row or column.
    const auto number = [&](std::string_view name) { return ParseInt(bomb.Attribute(name)).value_or(0); };
    const Place place{number("rowID"), number("columnID")};
    if (bomb.name != "Bomb" || !board.Contains(place)) continue;
    // A bomb saved at zero, during the rescue, would count on below it and never go off.
    board.PutBomb(place, std::max(number("bombCounter"), 1));
  }
}

}  // namespace

std::optional<std::string> WriteSavedGame(const PreviousSessionData& game, std::string_view boardTemplate) {
  auto root = Xml::Parse(boardTemplate);
  if (!root) return std::nullopt;
  // Stands in for elements that the template lacks. Writes to it are harmless and its name records
  // the failure, so the steps below need no tests of their own and a single check before the dump
  // settles the result.
  Xml missing;
  const auto element = [&](std::string_view name) -> Xml& {
    if (Xml* child = root->Child(name)) return *child;
    missing.name = name;
    return missing;
  };

  element("ModeName").text = ModeName(game.currentMode);
  for (int row = 0; row < game.board.Rows(); ++row) {
    std::vector<int> ids;
    for (const Place place : game.board.Row(row)) ids.push_back(game.board[place].blockID);
    // Rows are appended in board order, and ReadBlocks relies on that order alone, since a row
    // carries no index.
    element("BlockData").children.push_back({.name = "Row", .text = JoinIds(ids)});
  }
  element("ShapeInfo").text = JoinIds(game.shapeInfo);
  element("Score").text = std::to_string(game.score);
  element("TotalRescueDone").text = std::to_string(game.totalRescueDone);
  element("TotalFreeRescueDone").text = std::to_string(game.totalFreeRescueDone);
  for (const Place place : game.board.Bombs()) {
    Xml bomb{.name = "Bomb"};
    bomb.attributes = {{"rowID", std::to_string(place.rowID)},
                       {"columnID", std::to_string(place.columnID)},
                       {"bombCounter", std::to_string(game.board[place].bombCounter)}};
    element("PlacedBombs").children.push_back(std::move(bomb));
  }
  // A template for a mode without a countdown may therefore lack this element.
  if (HasTimer(game.currentMode)) element("RemainingTime").text = std::to_string(game.remainingTime);
  element("MovesCount").text = std::to_string(game.movesCount);

  if (!missing.name.empty()) return std::nullopt;
  return root->Dump();
}

std::optional<PreviousSessionData> ReadSavedGame(std::string_view document, GameMode mode,
                                                 const ShapeBlockList& shapes) {
  const auto root = Xml::Parse(document);
  if (!root || root->ChildText("ModeName") != ModeName(mode)) return std::nullopt;

  PreviousSessionData game{.currentMode = mode};
  // A document without rows is not refused: the game keeps its 0 by 0 board, on which ReadBombs
  // finds no place for a bomb.
  if (const Xml* blockData = root->Child("BlockData"); blockData && blockData->Child("Row")) {
    auto board = ReadBlocks(*blockData, shapes);
    if (!board) return std::nullopt;
    game.board = std::move(*board);
  }
  // Here an unreadable id means an empty container, unlike a cell's 0. An empty text gives one
  // empty container.
  game.shapeInfo = SplitIds(root->ChildText("ShapeInfo"), -1);
  if (!AreKnown(game.shapeInfo, shapes)) return std::nullopt;

  game.score = ReadCount(*root, "Score", 0);
  game.totalRescueDone = ReadCount(*root, "TotalRescueDone", 0);
  game.totalFreeRescueDone = ReadCount(*root, "TotalFreeRescueDone", 0);
  // Needs the finished board, against which the bombs' places are checked.
  if (const Xml* bombs = root->Child("PlacedBombs"); bombs && HasBombs(mode)) ReadBombs(*bombs, game.board);
  // The fallback is the value the struct starts with, 60 seconds.
  if (HasTimer(mode)) game.remainingTime = ReadCount(*root, "RemainingTime", game.remainingTime);
  game.movesCount = ReadCount(*root, "MovesCount", 0);
  return game;
}

}  // namespace BlockPuzzle
