#pragma once

#include <optional>
#include <vector>

#include "minigames/puzzles/drop_merge/fruit_circle.h"
#include "minigames/puzzles/drop_merge/theme.h"

namespace Pelquin::Merge {

// A piece in the board file.
struct Point {
  float x = 0;  // in the world
  float y = 0;
  float z = 0;  // of its rotation as a quaternion: the sine of half its angle
  FruitType TypeFruits = One;
};

struct PointList {
  std::vector<std::optional<Point>> points;  // empty where the file holds no sound point
  // Of the same save as the points. The stored keys are written apart from the file, so that a kill can leave
  // them a save behind or ahead of it; a file without these two comes from before they were written.
  std::optional<int> score;
  std::optional<int> ready;  // the ready piece's template index
};

// The board files, one for each theme.
namespace JsonSave {

void SaveJson(const std::vector<Ref<FruitCircle>>& listFruitNew, ThemeMerge themeMerge, int score, int ready);
std::optional<PointList> LoadAll(ThemeMerge themeMerge);  // nothing when the file is missing or unreadable
std::optional<Point> LoadJson(int index, ThemeMerge themeMerge);

}  // namespace JsonSave
}  // namespace Pelquin::Merge
