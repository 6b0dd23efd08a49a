/*
 * Turns each mode's level file into checked data, applies the rules of a pour to plain runs, and
 * stores how far the player has come. InitLevels has to fill _modeAndLevels before the level
 * queries can find anything. They read it through GetLevels, which gives an empty list when the
 * manager or the mode is absent. Progress is one stored integer a mode, and is clamped to the
 * number of loaded levels when read.
 */
#include "minigames/puzzles/water_sort/levels.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/per_run.h"
#include "engine/content/baked.h"
#include "engine/storage/store.h"

namespace WaterSort {

Runs GetLiquidDatas(const LevelColumn& column) {
  Runs runs;
  for (const int id : column.values) {
    if (runs.empty() || runs.back().groupId != id) {
      runs.push_back({id, 1});
    } else {
      runs.back().value += 1;
    }
  }
  return runs;
}

std::vector<Runs> LiquidDataMap(const Level& level) {
  std::vector<Runs> map;
  for (const LevelColumn& column : level.map) map.push_back(GetLiquidDatas(column));
  return map;
}

float Total(const Runs& runs) {
  float total = 0;
  for (const LiquidData& run : runs) total += run.value;
  return total;
}

bool IsFull(const Runs& runs, int capacity) { return std::nearbyint(Total(runs)) >= capacity; }

bool CanPour(const Runs& from, const Runs& to, int capacity) {
  if (from.empty()) return false;
  // An empty target takes any colour, even when the source holds a single run and the pour merely
  // moves it across.
  return to.empty() || (from.back().groupId == to.back().groupId && !IsFull(to, capacity));
}

void Pour(Runs& from, Runs& to, int capacity) {
  LiquidData& run = from.back();
  // A run of 2 over a tube holding 3 of 4 moves 1 and leaves 1 behind.
  const float moved = std::min(run.value, capacity - Total(to));
  if (to.empty()) to.push_back({run.groupId, 0});
  to.back().value += moved;
  run.value -= moved;
  // The same threshold as the drawn pour in Holder, so both agree on when a run is gone.
  if (run.value <= 0.05f) from.pop_back();
}

bool IsSolved(const std::vector<Runs>& tubes) {
  std::vector<int> seen;
  for (const Runs& runs : tubes) {
    if (runs.size() >= 2) return false;
    if (runs.empty()) continue;
    // Two tubes that share a colour fail even if each holds nothing else, as the colour has yet to
    // be gathered in one.
    if (std::ranges::find(seen, runs[0].groupId) != seen.end()) return false;
    seen.push_back(runs[0].groupId);
  }
  return true;
}

namespace {

// What makes a level unplayable, or "" when it is sound.
std::string ProblemOf(const Level& level, int number, int colours, int capacity) {
  // GetLevel finds a level by its place in the list, so numbers and places have to agree.
  if (level.no != number) return fmt::format("is numbered {}", level.no);
  if (level.map.empty()) return "has no tubes";
  std::vector<int> amounts(colours, 0);
  for (const LevelColumn& column : level.map) {
    if (Count(column.values) > capacity) return fmt::format("holds more than {} in a tube", capacity);
    for (const int id : column.values) {
      // Must come before the count below, which uses the id as an index.
      if (id < 0 || id >= colours) return fmt::format("has colour {}, of {}", id, colours);
      if (++amounts[id] > capacity) return fmt::format("has more of colour {} than a tube holds", id);
    }
  }
  // Checks only that the tubes exist, not that the pours are allowed or solve the level.
  for (const Vec2i move : level.solution) {
    if (move.x < 0 || move.y < 0 || move.x >= Count(level.map) || move.y >= Count(level.map))
      return "has a solution with a tube that is not there";
  }
  return "";
}

}  // namespace

LevelGroup ReadLevelGroup(std::string_view fileName, std::string_view text, int colours, int capacity) {
  LevelGroup group;
  try {
    group = FromJson<LevelGroup>(Json::Parse(text), UnknownMembers::Reject);
  } catch (const JsonError& error) {
    throw Baked::Error(fileName, error.what());
  }
  for (int i = 0; i < Count(group.levels); ++i) {
    const std::string problem = ProblemOf(group.levels[i], i + 1, colours, capacity);
    if (!problem.empty()) throw Baked::Error(fileName, fmt::format("level {} {}", i + 1, problem));
  }
  return group;
}

void ResourceManager::InitLevels() {
  _modeAndLevels.clear();
  // Stops at the shorter of the two lists; a mode without a file gets no entry and so has no
  // levels.
  for (int i = 0; i < Count(_modeLvlAssets) && i < Count(kGameModes); ++i) {
    const std::string text = Baked::Read(_modeLvlAssets[i]);
    _modeAndLevels[kGameModes[i]] = ReadLevelGroup(_modeLvlAssets[i], text, colourCount, capacity).levels;
  }
}

// The reference points into the manager's map, so it must not be kept across another InitLevels,
// which clears that map.
const std::vector<Level>& ResourceManager::GetLevels(GameMode mode) {
  static const std::vector<Level> kNone;
  const Ref<ResourceManager> self = Instance();
  if (!self) return kNone;
  const auto found = self->_modeAndLevels.find(mode);
  return found == self->_modeAndLevels.end() ? kNone : found->second;
}

std::string ResourceManager::CompletedKey(GameMode mode) {
  // The mode's name is part of the key, so renaming a mode cuts it off from its stored progress.
  return fmt::format("{}_Level_Complete", NameOf(mode));
}

int ResourceManager::GetCompletedLevel(GameMode mode) {
  return std::clamp(Store::GetInt(CompletedKey(mode)), 0, Count(GetLevels(mode)));
}

// With 4 levels won, level 5 is open and level 6 is locked.
bool ResourceManager::IsLevelLocked(GameMode mode, int level) { return GetCompletedLevel(mode) + 1 < level; }

bool ResourceManager::HasLevel(GameMode mode, int level) { return level <= Count(GetLevels(mode)); }

Level ResourceManager::GetLevel(GameMode mode, int level) {
  const std::vector<Level>& levels = GetLevels(mode);
  if (level < 1 || level > Count(levels)) return {};
  return levels[level - 1];
}

void ResourceManager::CompleteLevel(GameMode mode, int level) {
  if (level < 1 || level > Count(GetLevels(mode))) return;
  if (level > GetCompletedLevel(mode)) Store::SetInt(CompletedKey(mode), level);
}

int ResourceManager::Coins() { return Store::GetInt("Coins"); }

void ResourceManager::SetCoins(int coins) {
  Store::SetInt("Coins", coins);
  // Raised after the store is written, so a listener that calls Coins() reads the new balance.
  CoinsChanged()(coins);
}

Event<int>& ResourceManager::CoinsChanged() { return PerRun<Event<int>>(); }

}  // namespace WaterSort
