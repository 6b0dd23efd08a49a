/*
 * Turns one line of a pack file into a checked level and searches a level for a path over all its
 * open cells. The path in the text is both a solution and the list of cells that are not walls, so
 * OpenCells needs nothing else. SplitLines cuts the file, Parse checks a line, and Solve relies on
 * those checks.
 */
#include "minigames/puzzles/one_line/level_text.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include <fmt/format.h>

namespace OnelineGame {
namespace {

bool Fail(std::string* problem, std::string reason) {
  if (problem) *problem = std::move(reason);
  return false;
}

}  // namespace

// The text "2,2,0,1,3,2" splits into 2 columns, 2 rows and the path 0, 1, 3, 2, with cells
// numbered row by row.
std::optional<LevelText> LevelText::Parse(std::string_view text, std::string* problem) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  std::vector<int> fields;
  // The loop also runs with begin at the very end, so empty text or a trailing comma yields an
  // empty field and is refused.
  for (size_t begin = 0; begin <= text.size();) {
    const size_t end = std::min(text.find(',', begin), text.size());
    const std::string_view field = text.substr(begin, end - begin);
    int value = 0;
    const auto [rest, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || rest != field.data() + field.size()) {
      Fail(problem, fmt::format("\"{}\" is not a number", field));
      return std::nullopt;
    }
    fields.push_back(value);
    begin = end + 1;
  }
  // Three fields guarantee a path of at least one cell, which Solve needs for its start.
  if (fields.size() < 3) {
    Fail(problem, "it names no start cell");
    return std::nullopt;
  }
  LevelText level{.cols = fields[0], .rows = fields[1], .path = {fields.begin() + 2, fields.end()}};
  for (const int size : {level.cols, level.rows}) {
    if (size < kSmallest || size > kLargest) {
      Fail(problem, fmt::format("a side of {} cells is not from {} to {}", size, kSmallest, kLargest));
      return std::nullopt;
    }
  }
  std::vector<bool> seen(level.CellCount());
  for (size_t i = 0; i < level.path.size(); ++i) {
    const int cell = level.path[i];
    if (cell < 0 || cell >= level.CellCount()) {
      Fail(problem, fmt::format("cell {} is off the grid", cell));
      return std::nullopt;
    }
    if (seen[cell]) {
      Fail(problem, fmt::format("cell {} is named twice", cell));
      return std::nullopt;
    }
    seen[cell] = true;
    if (i > 0 && !level.AreNeighbours(level.path[i - 1], cell)) {
      Fail(problem, fmt::format("cells {} and {} are not neighbours", level.path[i - 1], cell));
      return std::nullopt;
    }
  }
  return level;
}

// The row test stops wrapping: with 5 columns, cells 4 and 5 differ by 1 but lie in different
// rows.
bool LevelText::AreNeighbours(int a, int b) const {
  const int rowA = a / cols, rowB = b / cols;
  return (rowA == rowB && std::abs(a - b) == 1) || std::abs(a - b) == cols;
}

std::vector<bool> LevelText::OpenCells() const {
  std::vector<bool> open(CellCount());
  for (const int cell : path) open[cell] = true;
  return open;
}

// Searches depth first from the level's start cell, undoing each step that fails. An empty result
// means either that no path exists or that the budget of search calls ran out.
std::vector<int> Solve(const LevelText& level, int budget) {
  const int count = level.CellCount();
  const std::vector<bool> open = level.OpenCells();
  const int total = static_cast<int>(std::ranges::count(open, true));
  std::vector<std::vector<int>> ways(count);
  for (int cell = 0; cell < count; ++cell) {
    if (!open[cell]) continue;
    const int row = cell / level.cols, col = cell % level.cols;
    if (row > 0 && open[cell - level.cols]) ways[cell].push_back(cell - level.cols);
    if (row + 1 < level.rows && open[cell + level.cols]) ways[cell].push_back(cell + level.cols);
    if (col > 0 && open[cell - 1]) ways[cell].push_back(cell - 1);
    if (col + 1 < level.cols && open[cell + 1]) ways[cell].push_back(cell + 1);
  }

  std::vector<bool> filled(count);
  std::vector<int> path{level.path.front()};
  filled[path.front()] = true;
  const auto freeWays = [&](int cell) {
    return std::ranges::count_if(ways[cell], [&](int next) { return !filled[next]; });
  };
  // An empty cell that no way leads into, or two with one way each besides the head's: the path can end in
  // only one of them.
  const auto isStuck = [&](int head) {
    int ends = 0;
    for (int cell = 0; cell < count; ++cell) {
      if (!open[cell] || filled[cell]) continue;
      // The head counts as a way in, so an empty cell beside the head with one other empty
      // neighbour has degree 2 and can still be passed through.
      const auto degree = freeWays(cell) + std::ranges::count(ways[cell], head);
      if (degree == 0 || (degree == 1 && ++ends > 1)) return true;
    }
    return false;
  };
  int steps = 0;
  const std::function<bool()> search = [&] {
    // Checked before the budget, so a path completed by the last permitted step still counts.
    if (static_cast<int>(path.size()) == total) return true;
    if (++steps > budget || isStuck(path.back())) return false;
    std::vector<int> next;
    for (const int cell : ways[path.back()]) {
      if (!filled[cell]) next.push_back(cell);
    }
    // Cells with the fewest free ways go first, as they are the easiest to cut off. The stable
    // sort keeps ties in the order up, down, left, right, so the same level gives the same path.
    std::ranges::stable_sort(next, {}, freeWays);
    for (const int cell : next) {
      filled[cell] = true;
      path.push_back(cell);
      if (search()) return true;
      path.pop_back();
      filled[cell] = false;
    }
    return false;
  };
  return search() ? path : std::vector<int>{};
}

// Only blank lines at the end are dropped. One in the middle stays, so that level n remains on
// line n. A trailing '\r' is left for Parse to strip.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t begin = 0; begin < text.size();) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    lines.emplace_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  while (!lines.empty() && lines.back().find_first_not_of(" \r") == std::string::npos) lines.pop_back();
  return lines;
}

}  // namespace OnelineGame
