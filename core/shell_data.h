#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/level_name.h"

// The shell's tables. Pictures are kept as addresses, so that a sheet is loaded only when it is shown.

// level_lists.json
struct DataLevel {
  static constexpr int kSteps = 40;

  std::vector<LEVEL_NAME> ListLevelChoose;  // the order of the level list
  std::vector<LEVEL_NAME> ListLevelCore;    // the scripted challenge; step 1 is always level 0
  std::vector<int> indexLevel;              // the variant of each scripted step, -1 for the game's own choice
  JSON_FIELDS(ListLevelChoose, ListLevelCore, indexLevel)

  LEVEL_NAME GetLevelName(int index) const { return ListLevelChoose.at(index); }

  // For authoring: each resets the first kSteps entries of one list, which must exist.
  void SetUp();
  void SetUpCore();
  void SetUpIndex();
};

struct DataTexture {
  std::string IconCoin = "ui/coin";
  std::string IconCoinLuckyWheel = "rewards/coins";
  // By LEVEL_NAME, from the catalogue; empty for a level that is not built.
  std::array<std::string, kRowCount> spriteItem;
  std::array<std::string, kRowCount> nameGame;
};

struct OffsetScreenShotInfo {
  LEVEL_NAME TypeLevelPlay{};
  Vec3 Offset{0};  // of the photo in its frame, in pixels
  JSON_FIELDS(TypeLevelPlay, Offset)
};

// photo_offsets.json
struct DataOffsetScreenShotWin {
  std::vector<OffsetScreenShotInfo> _listOffsetScreenShot;
  JSON_FIELDS(_listOffsetScreenShot)

  Vec3 GetOffsetOfTypeLevel(LEVEL_NAME level) const;  // zero for a level without a record
};
