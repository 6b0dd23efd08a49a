/*
 * Tracks the player's place among the scenes of the build and saves it whenever a level is set or
 * advanced. A LevelConstraint says where each type's scenes lie, a LevelTypeInfo holds the place
 * within one type, and PelquinDataLevel joins the two into a build index. A record comes from
 * Parse, which leaves the constraint unset, so SetLevelConstraint has to follow before levels are
 * counted. Save hands the record to PlayerDataManager, which writes it to the store.
 */
#include "core/level_progress.h"

#include "core/player_data_manager.h"
#include "engine/base/log.h"

namespace {

// Wraps round after the last type; with a single type, (0 + 1) % 1 gives the same type again.
LevelType NextType(LevelType type) { return LevelType((static_cast<int>(type) + 1) % kLevelTypeCount); }

}  // namespace

int LevelConstraint::GetStartIndex() const {
  return startIndexes.empty() ? INT_MAX : std::ranges::min(startIndexes);
}

int LevelConstraint::GetStartIndex(LevelType levelType) const {
  if (static_cast<size_t>(levelType) >= startIndexes.size()) {
    throw std::out_of_range(fmt::format("{} has less values than {}. There should be {} values.",
                                        "startIndexes", "LevelType", kLevelTypeCount));
  }
  return startIndexes[static_cast<size_t>(levelType)];
}

int LevelConstraint::GetLevelCount() const { return sceneCount - GetStartIndex() + 1; }

int LevelConstraint::GetLevelCount(LevelType levelType) const {
  const auto type = static_cast<size_t>(levelType);
  if (type >= startIndexes.size()) {
    throw std::out_of_range(fmt::format("{} lacks a value for {}", "startIndexes", NameOf(levelType)));
  }
  if (startIndexes[type] == -1) return -1;
  // A type's scenes end where the next type's begin, and the last type's at the end of the build:
  // one type starting at 2 among 60 scenes has 58 levels.
  return (type + 1 < startIndexes.size() ? startIndexes[type + 1] : sceneCount) - startIndexes[type];
}

LevelType LevelConstraint::GetLevelTypeFromBuildIndex(int buildIndex) const {
  return LevelType(buildIndex / std::max(GetStartIndex(), 1));
}

int LevelConstraint::GetLevelIndexFromBuildIndex(int buildIndex) const {
  return buildIndex - GetStartIndex(GetLevelTypeFromBuildIndex(buildIndex));
}

int LevelTypeInfo::IncreaseLevel(const LevelConstraint& constraint) {
  // With 10 levels, going on from 10 makes both values 11, which is past the count, so both return
  // to 1. Replaying level 3 only moves currentLevel to 4 and leaves a higher maxLevel alone.
  maxLevel = std::max(maxLevel, ++currentLevel);
  if (maxLevel > constraint.GetLevelCount(levelType)) currentLevel = maxLevel = 1;
  return currentLevel;
}

void LevelTypeInfo::SetLevel(int level, const LevelConstraint& constraint) {
  currentLevel = level < 1 ? 1 : std::min(level, constraint.GetLevelCount(levelType));
}

PelquinDataLevel PelquinDataLevel::Parse(std::string_view text) {
  PelquinDataLevel record = TryParseJson<PelquinDataLevel>(text).value_or(PelquinDataLevel());
  // Comes before the check and the return, because InfoOf and GetCurrentLevel look types up with
  // at(), which throws for a type that the text left out.
  record.AddMissingTypes();
  return record.IsSound() ? record : PelquinDataLevel();
}

std::string PelquinDataLevel::Serialize() const {
  Json json = ToJson(*this);
  // Part of the stored form, though never read back.
  json.Set("LevelConstraint", Json::Object());
  json.Set("LevelType", ToJson(levelType));
  json.Set("DisplayLevel", displayLevel);
  return json.Dump();
}

std::string PelquinDataLevel::ToString() const {
  return fmt::format("level: {}, {}: {}", GetCurrentLevel(), "levelType", NameOf(levelType));
}

int PelquinDataLevel::GetCurrentLevel() const {
  return levelTypesIndex.at(std::string(NameOf(levelType))).currentLevel;
}

const LevelConstraint& PelquinDataLevel::GetLevelConstraint() {
  if (!levelConstraint) {
    Log::Error("levelConstraint is not set, using default values!");
    // The default has no start indexes, so the lookups by type still throw. It is kept, so the
    // error is logged once.
    levelConstraint.emplace();
  }
  return *levelConstraint;
}

void PelquinDataLevel::SetLevel(LevelType type, bool increment) {
  if (increment) InfoOf(type).IncreaseLevel(GetLevelConstraint());
  levelType = type;
  Save();
}

void PelquinDataLevel::SetLevel(LevelType type, int level) {
  InfoOf(type).SetLevel(level, GetLevelConstraint());
  levelType = type;
  Save();
}

void PelquinDataLevel::SetLevel(int buildIndex) {
  const LevelConstraint& constraint = GetLevelConstraint();
  SetLevel(constraint.GetLevelTypeFromBuildIndex(buildIndex),
           constraint.GetLevelIndexFromBuildIndex(buildIndex));
}

int PelquinDataLevel::GetBuildIndex() {
  // Start indexes of 0 and -1 both count as having no scenes. The move to the next type stays in
  // the record but is not saved here.
  if (GetLevelConstraint().GetStartIndex(levelType) < 1) levelType = NextType(levelType);
  const int start = GetLevelConstraint().GetStartIndex(levelType);
  // Levels count from 1: with a start of 3, level 5 is scene 7.
  return start < 1 ? -1 : start + GetCurrentLevel() - 1;
}

void PelquinDataLevel::IncreaseLevel() {
  isKeyCollected = false;
  ++displayLevel;
  // Has to come before the type moves on, since the level just finished belongs to the old type.
  InfoOf(levelType).IncreaseLevel(GetLevelConstraint());
  levelType = NextType(levelType);
  Save();
}

// When this is the manager's own record, the manager assigns it to itself and then stores its
// text.
void PelquinDataLevel::Save() { Pelquin::PlayerDataManager::Instance()->SetDataLevel(*this); }

void PelquinDataLevel::SetKeyCollected(bool collected) {
  isKeyCollected = collected;
  Save();
}

void PelquinDataLevel::AddMissingTypes() {
  for (int i = 0; i < kLevelTypeCount; ++i) {
    // try_emplace leaves the progress of a type that is already there untouched.
    levelTypesIndex.try_emplace(std::string(NameOf(LevelType(i))), LevelTypeInfo{.levelType = LevelType(i)});
  }
}

bool PelquinDataLevel::IsSound() const {
  // As unsigned, a negative value turns into a huge one, so one comparison checks both ends.
  const auto isType = [](LevelType type) { return static_cast<unsigned>(type) < kLevelTypeCount; };
  const auto isLevel = [](int level) { return level >= 1 && level <= Pelquin::kLastDisplayLevel; };
  return isType(levelType) && isLevel(displayLevel) &&
         std::ranges::all_of(levelTypesIndex, [&](const auto& entry) {
           return isType(entry.second.levelType) && isLevel(entry.second.currentLevel);
         });
}

LevelTypeInfo& PelquinDataLevel::InfoOf(LevelType type) {
  return levelTypesIndex.at(std::string(NameOf(type)));
}
