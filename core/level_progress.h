#pragma once

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"

// Progress counted by scene index, which the end-game state advances. The challenge has its own, in
// GameManager.

enum class LevelType { Normal };
JSON_ENUM(LevelType, Normal)
inline constexpr int kLevelTypeCount = 1;

// Where each type's scenes lie among the scenes of the build.
struct LevelConstraint {
  std::vector<int> startIndexes;  // by LevelType: the index of its first scene, -1 for none
  int sceneCount = 0;             // in the whole build

  // The forms that take a type throw std::out_of_range when it has no start index.
  int GetStartIndex() const;
  int GetStartIndex(LevelType levelType) const;
  int GetLevelCount() const;
  int GetLevelCount(LevelType levelType) const;
  LevelType GetLevelTypeFromBuildIndex(int buildIndex) const;
  int GetLevelIndexFromBuildIndex(int buildIndex) const;
};

struct LevelTypeInfo {
  LevelType levelType = LevelType::Normal;
  int currentLevel = 1;
  int maxLevel = INT_MIN;
  JSON_FIELDS(levelType, currentLevel, maxLevel)

  // Starts over after the last level. Returns the new level.
  int IncreaseLevel(const LevelConstraint& constraint);
  void SetLevel(int level, const LevelConstraint& constraint);
};

class ILevelInfo {
 public:
  virtual ~ILevelInfo() = default;

  virtual LevelType GetLevelType() const = 0;
  virtual int DisplayLevel() const = 0;
  virtual int GetCurrentLevel() const = 0;
};

// Every change is saved at once.
class IDataLevel : public ILevelInfo {
 public:
  virtual const LevelConstraint& GetLevelConstraint() = 0;
  virtual void SetLevelConstraint(LevelConstraint constraint) = 0;
  virtual void SetLevel(LevelType type, bool increment) = 0;
  virtual void SetLevel(LevelType type, int level) = 0;
  virtual void SetLevel(int buildIndex) = 0;
  virtual int GetBuildIndex() = 0;  // -1 when no type has scenes
  virtual void IncreaseLevel() = 0;
  virtual void Save() = 0;
};

class PelquinDataLevel : public IDataLevel {
 public:
  PelquinDataLevel() { AddMissingTypes(); }

  // A fresh record when the text is not a sound one.
  static PelquinDataLevel Parse(std::string_view text);
  std::string Serialize() const;
  std::string ToString() const;

  LevelType GetLevelType() const override { return levelType; }
  int DisplayLevel() const override { return displayLevel; }
  int GetCurrentLevel() const override;

  const LevelConstraint& GetLevelConstraint() override;
  void SetLevelConstraint(LevelConstraint constraint) override { levelConstraint = std::move(constraint); }
  void SetLevel(LevelType type, bool increment) override;
  void SetLevel(LevelType type, int level) override;
  void SetLevel(int buildIndex) override;
  int GetBuildIndex() override;
  void IncreaseLevel() override;
  void Save() override;

  bool IsKeyCollected() const { return isKeyCollected; }
  void SetKeyCollected(bool collected);

  JSON_FIELDS(levelType, displayLevel, isKeyCollected, levelTypesIndex)

 private:
  void AddMissingTypes();
  bool IsSound() const;
  LevelTypeInfo& InfoOf(LevelType type);

  LevelType levelType = LevelType::Normal;
  int displayLevel = 1;
  bool isKeyCollected = false;
  std::map<std::string, LevelTypeInfo> levelTypesIndex;  // by the type's name
  std::optional<LevelConstraint> levelConstraint;
};

namespace Pelquin {

class ILevelLoader {
 public:
  virtual ~ILevelLoader() = default;
  virtual void LoadLevel(IDataLevel& dataLevel) = 0;
};

// Leaves all loading to GameManager.
class PelquinLevelLoader : public ILevelLoader {
 public:
  void LoadLevel(IDataLevel&) override {}
};

}  // namespace Pelquin
