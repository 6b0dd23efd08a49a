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
  if (!isChallenge && !save_.IsRunning()) save_ = Start(TakeSave());
}

// Waits out the frame, so that one save covers all its merges.
Routine FruitsManager::TakeSave() {
  co_await EndOfFrame{};
  const std::vector<Ref<FruitCircle>> pieces = BoardPieces();
  const int ready = fruitReady ? fruitReady->fruitType - 1 : numFruitNext;
  Store::SetInt(Names().readyKey, ready);
  Store::SetInt(Names().countKey, Count(pieces));
  Store::SetInt(Names().scoreKey, scoreNow);
  JsonSave::SaveJson(pieces, ThemeMerge, scoreNow, ready);
}

void FruitsManager::SetNewLevel() {
  int score = Store::GetInt(Names().scoreKey);
  int ready = Store::GetInt(Names().readyKey, numFruitNext);
  std::vector<std::optional<Point>> points;
  if (const int count = Store::GetInt(Names().countKey); count > 0) {
    std::optional<PointList> list = JsonSave::LoadAll(ThemeMerge);
    if (!list) {
      // A board that is lost takes its score with it.
      ResetData();
      score = ready = 0;
    } else if (list->score) {
      // The file holds one save whole, where the keys may be a save apart from it.
      points = std::move(list->points);
      score = *list->score;
      ready = *list->ready;
    } else {
      points = std::move(list->points);
      points.resize(std::min(count, Count(points)));
    }
  }
  numFruitNext = IndexOrFirst(ready, kDroppedTypes);
  scoreNow = score >= 0 && score <= kHighestScore ? score : 0;

  // Whatever the file says, no more than fills the jar: each piece more would only be thrown out of it.
  float room = jarRoom;
  for (const std::optional<Point>& point : points) {
    if (!point || !jar.Contains({point->x, point->y})) continue;
    FruitCircle& piece = AddPiece(point->TypeFruits - 1, Vec2(0));
    piece.Owner().SetScale(FruitCircle::kGrownScale).SetAngle(Degrees(2 * std::atan(point->z)));
    const float radius = piece.circleCol->Radius() * FruitCircle::kGrownScale;
    if ((room -= kPi * radius * radius) < 0) {
      piece.Owner().DestroyNow();
      break;
    }
    // It may have been saved on a screen of another shape, where the jar is larger.
    const Rect inside = Rect{jar.min * numScreen, jar.max * numScreen}.Grown(-piece.WorldRadius());
    piece.Owner().SetWorldPosition(glm::clamp(Vec2(point->x, point->y), inside.min, inside.max));
    piece.Release(FruitState::Dropping);
    ++numFruits;
  }
}

void FruitsManager::ResetData() {
  save_.Stop();
  for (const char* key : {Names().countKey, Names().scoreKey, Names().readyKey}) Store::SetInt(key, 0);
  // So that a kill before the next save's keys are stored cannot bring back the board before this.
  JsonSave::SaveJson({}, ThemeMerge, 0, 0);
}

void FruitsManager::ResetLevel() {
  isDoneGame = true;  // a merge behind the closing curtain would store the board again
  ResetData();
  GameManager::Instance()->LoadLevelReplay();
  PelquinAdManager::ShowInterstitial(Names().resetAd, true);
}

}  // namespace Pelquin::Merge
