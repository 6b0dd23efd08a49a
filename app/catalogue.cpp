#include "app/catalogue.h"

// A game adds its header and its row here. Its place in the level list and in the challenge is in
// data/core/level_lists.json.

// clang-format off
#include "minigames/framework/animal_tooth/animal_tooth.h"
// clang-format on

std::vector<Pelquin::LevelEntry> Pelquin::Catalogue() {
  // clang-format off
  return {
      {LVL_TOOTH, "Animal Tooth", "tooth_icon/icon", Tooth::BuildScene},
  };
  // clang-format on
}
