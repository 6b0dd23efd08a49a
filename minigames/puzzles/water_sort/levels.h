#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/base/json.h"

// The water sort's levels, one file a mode, and how far the player has come in each.
namespace WaterSort {

enum class GameMode { Easy, Normal, Hard };
JSON_ENUM(GameMode, Easy, Normal, Hard)
inline constexpr std::array kGameModes{GameMode::Easy, GameMode::Normal, GameMode::Hard};

struct LevelColumn {
  std::vector<int> values;  // colour ids, bottom first; none for an empty tube
  JSON_FIELDS(values)
};

struct Level {
  int no = 0;  // 1, 2, 3 ... in file order; 0 for no level at all
  std::vector<LevelColumn> map;
  // A known way through, pours from one place in `map` to another, written by the level tool and checked by
  // the tests.
  std::vector<Vec2i> solution;
  JSON_FIELDS(no, map, solution)
};

struct LevelGroup {
  std::vector<Level> levels;
  JSON_FIELDS(levels)
};

// A run of one colour in a tube.
struct LiquidData {
  int groupId = 0;
  float value = 0;  // units
  bool operator==(const LiquidData&) const = default;
};
using Runs = std::vector<LiquidData>;

struct LoadGameData {
  GameMode mode = GameMode::Easy;
  Level level;
};

// A column's runs, bottom first: [2, 2, 5, 2] gives (2, 2), (5, 1), (2, 1).
Runs GetLiquidDatas(const LevelColumn& column);
std::vector<Runs> LiquidDataMap(const Level& level);

// The rules of a pour, on runs. A tube counts as full when its units, rounded half to even, reach `capacity`.
float Total(const Runs& runs);
bool IsFull(const Runs& runs, int capacity);
// Onto an empty tube, or onto the same colour while there is room.
bool CanPour(const Runs& from, const Runs& to, int capacity);
// Moves as much of the top run as fits. Call it only where CanPour allows.
void Pour(Runs& from, Runs& to, int capacity);
// Every colour stands in a tube of its own, full or not.
bool IsSolved(const std::vector<Runs>& tubes);

// Reads a mode's file. A level that is not numbered in order, names a colour outside [0, colours), holds more
// than `capacity` in a tube, has more of a colour than one tube takes, or no tube at all, is an error that
// names the file and the level.
LevelGroup ReadLevelGroup(std::string_view fileName, std::string_view text, int colours, int capacity);

// The levels of every mode, read once with the scene, and the stored progress.
class ResourceManager : public Singleton<ResourceManager> {
 public:
  // The files of Easy, Normal and Hard, in that order.
  std::vector<std::string> _modeLvlAssets;
  int colourCount = 0;
  int capacity = 4;

  // Reads every mode's file. The scene calls it as it is built, so that a malformed file stops the load.
  void InitLevels();

  static const std::vector<Level>& GetLevels(GameMode mode);
  // The highest level won, within [0, the mode's count].
  static int GetCompletedLevel(GameMode mode);
  static bool IsLevelLocked(GameMode mode, int level);
  static bool HasLevel(GameMode mode, int level);
  // The level numbered so, or an empty one (no 0) beyond the list.
  static Level GetLevel(GameMode mode, int level);
  // The one after the highest won.
  static Level GetLevel(GameMode mode) { return GetLevel(mode, GetCompletedLevel(mode) + 1); }
  // The record never goes down: winning an earlier level again leaves it as it is.
  static void CompleteLevel(GameMode mode, int level);

  static std::string CompletedKey(GameMode mode);

  // A balance that the water sort keeps for the collection; its own play neither pays nor spends.
  static int Coins();
  static void SetCoins(int coins);
  static Event<int>& CoinsChanged();

 private:
  std::map<GameMode, std::vector<Level>> _modeAndLevels;
};

}  // namespace WaterSort
