/*
 * Brings three kinds of level into one form, lists of indices into a theme's items: hand-made
 * levels written as ids, random draws, and stored records read from JSON. A hand-made id that
 * can't be found throws, while a stored record that can't be played yields nothing. Drawing a
 * level and repairing a record share one gauge builder, which needs a theme of at least five
 * items.
 */
#include "minigames/voice_face_music/voice_runner/level_data.h"

#include <fmt/core.h>

#include <numeric>

#include "engine/base/random.h"

namespace Minigame::Kovra {
namespace {

constexpr int kFewestWalls = 4;

bool Has(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

// The targets, and as many other items as it takes, in any order.
std::vector<int> GaugeFor(const std::vector<int>& targets, int itemCount) {
  std::vector<int> candidates(itemCount);
  std::iota(candidates.begin(), candidates.end(), 0);
  Random::Shuffle(candidates);
  // Moves the targets to the front, so that the cut to five drops other items first. With targets
  // 7 and 2, these two lead and three random items follow.
  std::ranges::stable_partition(candidates, [&](int item) { return Has(targets, item); });
  candidates.resize(kGaugeSlots);
  // Without a second shuffle the targets would sit in the quietest slots.
  Random::Shuffle(candidates);
  return candidates;
}

}  // namespace

const std::vector<AnimalSoundData>& ItemsOf(const ThemeItems& themes, ASGameMode theme) {
  return themes.at(std::string(NameOf(theme)));
}

LevelData LevelData::Of(const AnimalSoundLevel& level, const ThemeItems& themes) {
  const auto& items = ItemsOf(themes, level.gameMode);
  const auto indicesOf = [&](const std::vector<std::string>& ids) {
    std::vector<int> indices;
    for (const std::string& id : ids) {
      const auto found = std::ranges::find(items, id, &AnimalSoundData::id);
      if (found == items.end()) throw JsonError(fmt::format("{} has no item {}", NameOf(level.gameMode), id));
      indices.push_back(found - items.begin());
    }
    return indices;
  };
  return {level.gameMode, indicesOf(level.levelData), indicesOf(level.gaugeData)};
}

LevelData LevelData::Draw(ASGameMode theme, int wallCount, const ThemeItems& themes) {
  LevelData level{.gameMode = theme, .gaugeData = GaugeFor({}, Count(ItemsOf(themes, theme)))};
  // A draw equal to the last wall is thrown away: 3, 3, 8 gives the walls 3 and 8. The gauge must
  // hold two different items, or a second wall would never be found.
  while (Count(level.data) < wallCount) {
    const int target = Random::Pick(level.gaugeData);
    if (level.data.empty() || target != level.data.back()) level.data.push_back(target);
  }
  return level;
}

LevelData LevelData::Generate(const std::optional<LevelData>& previous, std::span<const ASGameMode> available,
                              const ThemeItems& themes) {
  const auto repeats = [&](ASGameMode theme) { return previous && previous->gameMode == theme; };
  ASGameMode theme = Random::Pick(available);
  while (repeats(theme) && previous->isDuplicated && available.size() > 1) theme = Random::Pick(available);
  LevelData level = Draw(theme, Random::Range(kFewestWalls, kMostWalls + 1), themes);
  // Marks a second level running on one theme, which makes the next call draw again until the
  // theme changes. With a single theme available the repeat stands.
  level.isDuplicated = repeats(theme);
  return level;
}

std::optional<LevelData> LevelData::Parse(std::string_view json, const ThemeItems& themes) {
  std::optional<LevelData> level = TryParseJson<LevelData>(json);
  if (!level || level->gameMode < ASGameMode::Animal || level->gameMode > ASGameMode::BrainRot)
    return std::nullopt;
  const int itemCount = Count(ItemsOf(themes, level->gameMode));
  const std::vector<int>& walls = level->data;
  std::vector<int>& gauge = level->gaugeData;
  // A short gauge is replaced whole, not topped up. More than five different targets can't fit in
  // it, and an index outside the theme never enters it, so the check of the walls below turns such
  // records down.
  if (Count(gauge) < kGaugeSlots) gauge = GaugeFor(walls, itemCount);

  // A wall opens only on a change of pick, so a second one with the same target might never open.
  const bool playable = Count(gauge) == kGaugeSlots && !walls.empty() && Count(walls) <= kMostWalls &&
                        std::ranges::all_of(gauge, [&](int item) { return item >= 0 && item < itemCount; }) &&
                        std::ranges::all_of(walls, [&](int target) { return Has(gauge, target); }) &&
                        std::ranges::adjacent_find(walls) == walls.end();
  return playable ? level : std::nullopt;
}

}  // namespace Minigame::Kovra
