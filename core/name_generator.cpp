/*
 * Draws nicknames from the "bot_names" data.
 */
#include "core/name_generator.h"

#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/content/data.h"

namespace Pelquin::Utilities {

const std::vector<std::string>& NameGenerator::Names() {
  // Loading is part of building the List, so PerRun needs no separate step to fill it.
  struct List {
    std::vector<std::string> names = LoadData<std::vector<std::string>>("bot_names");
  };
  return PerRun<List>().names;
}

const std::string& NameGenerator::GetName() { return Random::Pick(Names()); }

}  // namespace Pelquin::Utilities
