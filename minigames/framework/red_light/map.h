#pragma once

#include <string>
#include <vector>

#include "minigames/framework/red_light/racers.h"
#include "minigames/framework/red_light/traps.h"

namespace Pelquin::RedLight {

// One entry of "maps" in red_light.json. Places are in pixels from the middle of the screen.
struct MapData {
  struct Bot {
    Vec2 at;
    float speed = 0;  // pixels a second
    JSON_FIELDS(at, speed)
  };
  struct Portal {
    Vec2 from;
    Vec2 to;
    JSON_FIELDS(from, to)
  };
  struct Bomb {
    Vec2 at;
    float delay = 0;
    JSON_FIELDS(at, delay)
  };
  // It rolls to and fro between `from` and the same place on the other side.
  struct Burr {
    Vec2 from;
    float seconds = 0;  // each way
    JSON_FIELDS(from, seconds)
  };

  std::vector<Bot> bots;
  std::vector<Vec2> bushes;
  std::vector<Vec2> bananas;
  std::vector<Vec2> snappers;
  std::vector<Vec2> shields;
  std::vector<Portal> portals;
  std::vector<Bomb> bombs;
  std::vector<Burr> burrs;
  JSON_FIELDS(bots, bushes, bananas, snappers, shields, portals, bombs, burrs)
};

AllMap& BuildMap(Object& parent, const MapData& data);

// Gives the racer's object its body, figure and effects. `speed` is in pixels a second.
void DressRacer(Racer& racer, std::string_view skin, float speed);

}  // namespace Pelquin::RedLight
