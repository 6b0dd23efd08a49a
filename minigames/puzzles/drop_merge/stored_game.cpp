#include "core/game_manager.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "minigames/puzzles/drop_merge/json_save.h"
#include "services/ads/pelquin_ad_manager.h"

// FruitsManager: keeping the free-play game between visits.

namespace Pelquin::Merge {
namespace {

constexpr int kHighestScore = 999'999'999;

}  // namespace

void FruitsManager::SavePostion() {
  if (!save_.IsRunning()) save_ = Start(TakeSave());
}

// Waits out the frame, so that one save covers all its merges.
Routine FruitsManager::TakeSave() {
  co_await EndOfFrame{};
  const std::vector<Ref<FruitCircle>> pieces = BoardPieces();
  Store::SetInt(Names().readyKey, fruitReady ? fruitReady->fruitType - 1 : numFruitNext);
  Store::SetInt(Names().countKey, Count(pieces));
  Store::SetInt(Names().scoreKey, scoreNow);
  JsonSave::SaveJson(pieces, ThemeMerge);
}

void FruitsManager::SetNewLevel() {
  numFruitNext = IndexOrFirst(Store::GetInt(Names().readyKey, numFruitNext), kDroppedTypes);
  const int score = Store::GetInt(Names().scoreKey);
  scoreNow = score >= 0 && score <= kHighestScore ? score : 0;

  const int count = Store::GetInt(Names().countKey);
  const PointList list = count > 0 ? JsonSave::LoadAll(ThemeMerge) : PointList();
  for (int index = 0; index < std::min(count, Count(list.points)); ++index) {
    const std::optional<Point>& point = list.points[index];
    if (!point || !jar.Contains({point->x, point->y})) continue;
    FruitCircle& piece = AddPiece(point->TypeFruits - 1, Vec2(0));
    piece.Owner().SetScale(FruitCircle::kGrownScale).SetAngle(Degrees(2 * std::atan(point->z)));
    // It may have been saved on a screen of another shape, where the jar is larger.
    const Rect room = Rect{jar.min * numScreen, jar.max * numScreen}.Grown(-piece.WorldRadius());
    piece.Owner().SetWorldPosition(glm::clamp(Vec2(point->x, point->y), room.min, room.max));
    piece.Release(FruitState::Dropping);
    ++numFruits;
  }
}

void FruitsManager::ResetData() {
  save_.Stop();
  for (const char* key : {Names().countKey, Names().scoreKey, Names().readyKey}) Store::SetInt(key, 0);
}

void FruitsManager::ResetLevel() {
  isDoneGame = true;  // a merge behind the closing curtain would store the board again
  ResetData();
  GameManager::Instance()->LoadLevelReplay();
  PelquinAdManager::ShowInterstitial(Names().resetAd, true);
}

}  // namespace Pelquin::Merge
