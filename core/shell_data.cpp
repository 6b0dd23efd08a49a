/*
 * Resets the authored level lists to plain order, and looks up a level's photo offset, where the
 * first of several records for the same level wins.
 */
#include "core/shell_data.h"

void DataLevel::SetUp() {
  for (int i = 0; i < kSteps; ++i) ListLevelChoose.at(i) = LEVEL_NAME(i);
}

void DataLevel::SetUpCore() {
  for (int i = 0; i < kSteps; ++i) ListLevelCore.at(i) = LEVEL_NAME(i);
}

void DataLevel::SetUpIndex() {
  for (int i = 0; i < kSteps; ++i) indexLevel.at(i) = -1;
}

Vec3 DataOffsetScreenShotWin::GetOffsetOfTypeLevel(LEVEL_NAME level) const {
  const auto found = std::ranges::find(_listOffsetScreenShot, level, &OffsetScreenShotInfo::TypeLevelPlay);
  return found == _listOffsetScreenShot.end() ? Vec3(0) : found->Offset;
}
