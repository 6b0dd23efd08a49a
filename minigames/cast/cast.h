#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/json.h"

namespace Pelquin {

// How strong a creature is in a fight; None for one that never fights.
enum class BrainRotLevel { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4 };

// Sprite and call are kept as addresses, so that a game loads only the creatures it shows.
struct Creature {
  static constexpr float kRadius = 160;  // of the round body, in sheet pixels about the sprite's pivot

  std::string id;
  std::string name;
  std::string sprite;
  std::string call;
  Color color;
  float eyeHeight = 0;  // in radii above the pivot: where the "cast_eyes" expressions go
  BrainRotLevel level = BrainRotLevel::None;
  JSON_FIELDS(id, name, sprite, call, color, eyeHeight, level)
};

// The creatures that several games share: `scene.Data<Cast>("cast")`.
struct Cast {
  std::vector<Creature> creatures;
  JSON_FIELDS(creatures)

  const Creature& Get(const std::string& id) const {
    const auto found = std::ranges::find(creatures, id, &Creature::id);
    if (found == creatures.end()) throw std::out_of_range("the cast has no " + id);
    return *found;
  }
};

}  // namespace Pelquin
