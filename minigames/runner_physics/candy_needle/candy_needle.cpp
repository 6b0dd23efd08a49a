/*
 * Computes the candies' outlines and plays the carving round on them. A drag moves the needle, and
 * CheckLine follows it frame by frame, laying dots and testing the way in short steps against the
 * sugar band and the checkpoints. Checkpoints reached by that sweep or by the needle's trigger go
 * through Touch, which breaks rim pieces and can end in a win. isStopTouch bars dragging and
 * isDoneGame ends the testing; both stay set until a new candy has slid in.
 */
#include "minigames/runner_physics/candy_needle/candy_needle.h"

#include "core/game_manager.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_in_game.h"

namespace Tobrask::Game2 {

float CandyShape::RadiusAt(float radians) const {
  // A corner points along `turn`: at 0 the first one lies to the right, and 90 brings it to the
  // top.
  const float angle = radians - glm::radians(turn);
  const float sector = 2 * kPi / std::max(corners, 1);
  const float along = angle - sector * std::floor(angle / sector);  // 0..sector
  // A straight side, by the distance from the middle to a line: a square gets cos 45° / cos 45° =
  // 1 at a corner and cos 45° / cos 0 = 0.71 halfway along.
  if (kind == "polygon") return std::cos(kPi / corners) / std::cos(along - sector / 2);
  if (kind == "star") return 1 - (1 - inner) * (1 - std::abs(2 * along / sector - 1));
  if (kind == "flower") return 1 - (1 - inner) * (0.5f - 0.5f * std::cos(corners * angle));
  return 1;
}

std::vector<Vec2> CandyShape::Outline(int count) const {
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) {
    const float t = 2 * kPi * i / count;
    if (kind == "heart") {
      // Counter-clockwise from the dip at the top, about a middle from which all of it is in sight.
      const float s = std::sin(-t);
      points.emplace_back(16 * s * s * s,
                          13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t) + 3);
    } else {
      const float angle = t + kPi / 2;
      points.push_back(RadiusAt(angle) * Vec2(std::cos(angle), std::sin(angle)));
    }
  }
  // The samples may miss a sharp corner, and the heart's formula has a scale of its own, so the
  // points are divided by the farthest one sampled.
  float farthest = 0;
  for (const Vec2 point : points) farthest = std::max(farthest, glm::length(point));
  for (Vec2& point : points) point /= farthest;
  return points;
}

std::vector<Vec2> CandyPrefab::TracedPath() const {
  const Vec2 at = Owner().WorldPosition();
  std::vector<Vec2> path;
  for (const Vec2 point : outline) path.push_back(at + point);
  path.push_back(path.front());
  return path;
}

void NeedleMovement::OnStart() {
  mouseDownEvent->AddListener([this] { HandleMouseDown(); });
  mouseDragEvent->AddListener([this] { HandleMouseDrag(); });
}

void NeedleMovement::HandleMouseDown() {
  _oldPos = PointerInWorld();
  checkLine->kit->tutorial->Hide();
}

// The needle moves by the pointer's change since the last event, so it keeps its distance from the
// finger instead of jumping under it. The pointer is followed even while dragging is barred, or
// the needle would leap by all that movement once freed.
void NeedleMovement::HandleMouseDrag() {
  const Vec2 now = PointerInWorld();
  if (checkLine->isStopTouch) {
    _oldPos = now;
    return;
  }
  Owner().SetWorldPosition(Vec2(Owner().WorldPosition()) + now - _oldPos);
  _oldPos = now;
  Vibration::Vibrate(20);
}

void CheckLine::OnStart() {
  needleTrigger->AddListener([this](Collider& other) { NeedleTriggerEnter(other); });
  dots_ = Owner().Add("dots").With<Pool>(dotPrefab);
  const int count = Count(candyOrigins);
  isChallenge = kit->IsChallenge();
  if (isChallenge) {
    ChangeCandy(kit->ChallengeVariant(kLevelKey, count));
  } else {
    ListFreeCandies();
    indexLevelCurrent = Store::GetIndex(kNormalKey, Count(listLevelCurrentNormal));
    const int candy = listLevelCurrentNormal.at(indexLevelCurrent);
    Pelquin::GameManager::Instance()->numChooseHorizontal = candy;
    ChangeCandy(candy);
  }
  kit->Begin({.onChoice = [this] { Reset(); }, .onTimeOut = [this] { LoseGame(); }});
}

void CheckLine::ListFreeCandies() {
  listLevelCurrentNormal = kit->chooser->FreeItems();
  // Leaves at least one entry, which the lookup in OnStart and the wrap-around in WinGame count
  // on.
  if (listLevelCurrentNormal.empty()) listLevelCurrentNormal.push_back(0);
}

void CheckLine::Reset() {
  if (kit->isDoneGame) return;
  ChangeCandy(kit->chooser->Choice());
  ListFreeCandies();
  indexLevelCurrent = std::max(0, kit->chooser->PlaceOfChoice());
  Store::SetInt(kNormalKey, indexLevelCurrent);
}

// Swaps the candy with input closed until the slide is over. The pending wait for the next candy
// is stopped first, so that it can't replace one just picked.
void CheckLine::ChangeCandy(int candy) {
  ending_.Stop();
  if (candyPrefab) candyPrefab->Owner().DestroyNow();
  isStopTouch = isDoneGame = true;
  for (const Ref<Object>& dot : dots_->Owner().Children()) {
    if (dot->IsActiveSelf()) dots_->Return(*dot);
  }
  candyPrefab = Spawn(candyOrigins.at(IndexOrFirst(candy, Count(candyOrigins))), Owner());
  needleTransform->SetActive(false);
  // Sizes the flags of the checkpoints and of the rim pieces alike: a candy needs as many pieces
  // in listFragmentOut as it has checkpoints.
  const int checkpoints = Count(candyPrefab->fragmentCheckPoint);
  isCheckPoint.assign(checkpoints, false);
  isFragmentMove.assign(checkpoints, false);

  // Nothing can touch the candy as it slides in, and its band's physics would follow it there step by step.
  candyPrefab->band->SetEnabled(false);
  for (const Ref<Collider>& checkpoint : candyPrefab->fragmentCheckPoint) checkpoint->SetEnabled(false);
  Object& root = candyPrefab->Owner();
  root.SetX(-14);
  Animate(root).MoveX(0, 0.5f).Eased(Ease::OutBack).OnDone([this] {
    candyPrefab->band->SetEnabled(true);
    for (const Ref<Collider>& checkpoint : candyPrefab->fragmentCheckPoint) checkpoint->SetEnabled(true);
    needleTransform->SetWorldPosition(Vec2(candyPrefab->pointNeedle->WorldPosition()));
    needleTransform->SetActive(true);
    Animate(*renderNeedle).Fade(1, 0.2f);
    renderNeedle->color.a = 0;
    // Testing starts from the needle's new place; otherwise the first frame would sweep a line
    // from where the last candy's path ended.
    _oldPos = needleTransform->WorldPosition();
    isStopTouch = isDoneGame = false;
    if (Store::GetInt(kTutKey) == 0)
      kit->tutorial->ShowDrag(*needleTransform, candyPrefab->fragmentCheckPoint[1]->Owner());
  });
}

void CheckLine::OnFrame() {
  if (isStopTouch || isDoneGame || !needleTransform->IsActive()) return;
  _newPos = needleTransform->WorldPosition();
  // Shorter moves leave _oldPos alone, so slow ones add up until they pass `offset`.
  if (glm::length(_newPos - _oldPos) > offset) CheckRay();
}

void CheckLine::CheckRay() {
  const Vec2 way = _newPos - _oldPos;
  // Rounds up so that no step exceeds `offset`: 0.5 units at 0.15 make 4 steps of 0.125. The old
  // position needs no second test, so counting starts at 1 and ends on the new one.
  const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(way) / offset)));
  for (int step = 1; step <= steps && !isDoneGame; ++step) {
    const Vec2 at = _oldPos + way * (static_cast<float>(step) / steps);
    Object& dot = dots_->Take();
    dot.SetWorldPosition(at);
    const bool onSugar = candyPrefab->band->Contains(at);
    dot.Get<SpriteView>()->color = onSugar ? Color{0.2f, 0.85f, 0.3f, 1} : Color{1, 0.15f, 0.15f, 1};
    if (!onSugar) {
      Animate(dot).Punch(Vec2(0.8f), 0.4f);
      LoseGame();
      break;
    }
    // A quick stroke crosses checkpoints between two frames; the sweep finds them still.
    for (int k = 0; k < Count(candyPrefab->fragmentCheckPoint); ++k) {
      if (!isCheckPoint[k] && candyPrefab->fragmentCheckPoint[k]->Contains(at)) Touch(k);
    }
  }
  _oldPos = _newPos;
}

void CheckLine::NeedleTriggerEnter(Collider& other) {
  if (isStopTouch || isDoneGame || !candyPrefab) return;
  const auto& points = candyPrefab->fragmentCheckPoint;
  const auto found = std::ranges::find(points, &other, [](const Ref<Collider>& point) { return &*point; });
  if (found != points.end()) Touch(static_cast<int>(found - points.begin()));
}

void CheckLine::Touch(int checkpoint) {
  // The sweep and the trigger can both report a checkpoint; the first report counts.
  if (isCheckPoint.at(checkpoint)) return;
  isCheckPoint[checkpoint] = true;
  candyPrefab->fragmentCheckPoint[checkpoint]->SetEnabled(false);
  CheckTouch();
}

// Piece i spans checkpoints i and i + 1, the last one wrapping to 0, so the needle may go either
// way round. With 8 checkpoints touched from 0 upwards, 1 breaks piece 0, while 7 breaks pieces 6
// and 7 at once and wins.
void CheckLine::CheckTouch() {
  const int count = Count(isFragmentMove);
  for (int i = 0; i < count; ++i) {
    if (isFragmentMove[i] || !isCheckPoint[i] || !isCheckPoint[(i + 1) % count]) continue;
    if (candyPrefab->rimLine) Animate(*candyPrefab->rimLine).Fade(0, 0.2f);
    isFragmentMove[i] = true;
    DoMove(*candyPrefab->listFragmentOut[i]);
    kit->soundAll->PlayFxSound(crack, Random::Cosmetic().Range(0.9f, 1.15f));
    Vibration::Vibrate(30);
  }
  if (std::ranges::all_of(isFragmentMove, [](bool moved) { return moved; })) WinGame();
}

void CheckLine::DoMove(Shape& piece) {
  Vec2 middle{0};
  for (const Vec2 point : piece.points) middle += point;
  middle /= std::max<float>(1, piece.points.size());
  // The points lie about the candy's middle, so their mean gives the way outwards. A mean at the
  // middle itself has no direction, and the piece then only turns and fades.
  const Vec2 away = glm::length(middle) < 1e-5f ? Vec2(0) : Normalized(middle);
  Object& object = piece.Owner();
  Animate(object).Move(Vec2(object.Position()) + away * moveLength, moveTime).Eased(Ease::OutQuad);
  Animate(object).Rotate(Random::Cosmetic().Range(-40.0f, 40.0f), moveTime);
  Animate(object).Fade(0, moveTime);
}

void CheckLine::WinGame() {
  if (isDoneGame) return;
  isDoneGame = true;
  Store::SetInt(kTutKey, 1);
  if (isChallenge) {
    After(0.25f, [this] { isStopTouch = true; });
    kit->Win(1.5f);
    return;
  }
  Pelquin::GameManager::Instance()->uiController->UIEmoji->TurnOnEmoji();
  // Kept in ending_ so that a pick can stop it. The index wraps: in a list of 3, index 2 is
  // followed by 0.
  ending_ = After(1.5f, [this] {
    isStopTouch = true;
    indexLevelCurrent = (indexLevelCurrent + 1) % Count(listLevelCurrentNormal);
    Store::SetInt(kNormalKey, indexLevelCurrent);
    const int candy = listLevelCurrentNormal[indexLevelCurrent];
    Pelquin::GameManager::Instance()->numChooseHorizontal = candy;
    ChangeCandy(candy);
    Pelquin::PelquinAdManager::ShowInterstitialInGame("inter_ingame_cake");
  });
}

void CheckLine::LoseGame() {
  if (isDoneGame) return;
  isDoneGame = true;
  ending_.Stop();
  kit->Lose(0.5f);  // after the time-out the kit has decided, and opens the lose screen itself
  After(0.25f, [this] {
    isStopTouch = true;
    DoLose();
  });
}

void CheckLine::DoLose() {
  kit->soundAll->PlayFxSound(breakClip);
  if (candyPrefab->rimLine) Animate(*candyPrefab->rimLine).Fade(0, 0.2f);
  for (int i = 0; i < Count(candyPrefab->listFragmentOut); ++i) {
    // Pieces carved earlier have already been sent off, so only the rest fly now.
    if (!isFragmentMove[i]) DoMove(*candyPrefab->listFragmentOut[i]);
  }
  for (const Ref<Shape>& piece : candyPrefab->listFragmentIn) DoMove(*piece);
  Vibration::Vibrate(70);
}

}  // namespace Tobrask::Game2
