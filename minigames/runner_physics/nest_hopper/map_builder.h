#pragma once

#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "minigames/runner_physics/nest_hopper/runner_data.h"

namespace Glimer::Minigame::HoriEndless {

class LevelMap;
struct ScreamChickenTheme;

enum class Crossing { Water, Fish, Bridge, Raft, Jelly };
JSON_ENUM(Crossing, Water, Fish, Bridge, Raft, Jelly)

// One platform and the gap before it, in world units. A full jump is 6.5 long and 4.3 high.
struct Stop {
  float gap = 0;
  Crossing crossing = Crossing::Water;
  float width = 0;
  // Above the water. Up to 2.5 it is an island that a swimmer can climb; from 3.5, a ledge to swim under.
  float height = 0;
  std::optional<TypeBuff> item;
  bool pumpkin = false;
  JSON_FIELDS(gap, crossing, width, height, item, pumpkin)
};

// From the start to the goal.
using MapPlan = std::vector<Stop>;

struct D_DataLevelScreamChicken {
  ByName<std::vector<MapPlan>> dictLevels;  // by SC_TypeLevel
  JSON_FIELDS(dictLevels)
};

LevelMap& BuildMap(Object& parent, const MapPlan& plan, const ScreamChickenTheme& theme);

}  // namespace Glimer::Minigame::HoriEndless
