#pragma once

#include <vector>

#include "engine/base/json.h"

// dot_boards.json. Places are in pixels from the middle of the board, y up.
namespace ConnectDots {

enum class TypeDot { NONE = -1, DOT_1, DOT_2, DOT_3, DOT_4, DOT_5, DOT_6 };
JSON_ENUM(TypeDot, DOT_1, DOT_2, DOT_3, DOT_4, DOT_5, DOT_6)

inline constexpr Vec2 kBoardSize{900, 1040};  // inside the frame

// Two dots of a kind, at the ends of a route that crosses nothing else on the board.
struct DotPair {
  TypeDot type = TypeDot::NONE;
  std::vector<Vec2> route;
  JSON_FIELDS(type, route)
};

struct Plank {
  Vec2 from{0};
  Vec2 to{0};
  JSON_FIELDS(from, to)
};

struct BoardPlan {
  std::vector<DotPair> pairs;
  std::vector<Vec2> rocks;
  std::vector<Plank> planks;
  JSON_FIELDS(pairs, rocks, planks)
};

struct BoardPlans {
  std::vector<BoardPlan> boards;  // in the order of play
  JSON_FIELDS(boards)
};

}  // namespace ConnectDots
