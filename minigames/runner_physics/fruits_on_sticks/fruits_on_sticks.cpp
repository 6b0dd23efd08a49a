/*
 * Plays a stacking game in which runs of equal fruits are carried between sticks, and three or
 * more merge into one of the next level. A tap on a Stick lifts its top run into LevelManager's
 * HoldFruitGroup, and the next tap puts it down. Fruits then glide into place, and their arrival
 * calls MergeFruits, which either starts a merge or checks for a full stick; a finished merge
 * checks again, so merges chain. Moves to another stick are counted, and in time drop a new row
 * from above.
 */
#include "minigames/runner_physics/fruits_on_sticks/fruits_on_sticks.h"

#include "core/game_manager.h"
#include "engine/storage/store.h"

namespace Tobrask::Game9 {
namespace {

using namespace Pelquin;

constexpr Color kRed{1, 0, 0, 1};
constexpr float kRowLift = 0.15f;   // world units the faded row stands above its line
constexpr float kMergeTime = 0.1f;  // seconds a fruit flies into its merge
constexpr float kRowDelay = 0.4f;   // seconds taps are held back before a row drops

float Toward(float from, float to, float step) {
  const float gap = to - from;
  return std::abs(gap) <= step ? to : from + std::copysign(step, gap);
}

}  // namespace

Vec3 LevelHelper::GetVerticalPosition(const LevelManager& manager, Vec3 first, int order) {
  return first + Vec3(0, manager.FruitSize * order, 0);
}

Vec3 LevelHelper::GetHorizontalPosition(const LevelManager& manager, Vec3 first, int order) {
  return first + Vec3(manager.StickOffset * order, 0, 0);
}

// ---- FruitGroup

void FruitGroup::AddFruit(Fruit& fruit) {
  _listFruit.emplace_back(fruit);
  fruit.group = this;
}

void FruitGroup::AddFruit(const FruitGroup& other) {
  for (const Ref<Fruit>& fruit : other._listFruit) {
    if (fruit) AddFruit(*fruit);
  }
}

// Leaves fruit.group as it was, unlike AddFruit. A lifted fruit thus still points to the stick it
// left, and the end of its glide checks what it uncovered there.
void FruitGroup::InsertFruit(Fruit& fruit, int index) {
  _listFruit.insert(_listFruit.begin() + std::clamp(index, 0, Count()), Ref<Fruit>(fruit));
}

Fruit& FruitGroup::GetFruit(int index) const { return *_listFruit.at(index); }

Fruit* FruitGroup::GetTopFruit() const { return _listFruit.empty() ? nullptr : &*_listFruit.back(); }

FruitGroup FruitGroup::PopTopFruits() {
  FruitGroup popped;
  if (_listFruit.empty()) return popped;
  const int level = GetTopFruit()->GetLevel();
  while (!_listFruit.empty() && _listFruit.back()->GetLevel() == level) {
    // Going in at the bottom keeps the fruits in order. From levels 0 1 2 2, the 2 2 are lifted
    // and 0 1 stay.
    popped.InsertFruit(*_listFruit.back(), 0);
    _listFruit.pop_back();
  }
  return popped;
}

// Counts the equal fruits at the top and sends all but the lowest into that one: 0 1 1 1 1 becomes
// 0 and a 1 about to turn into a 2, so a longer run still gains one level. The loss check comes
// only when the top can't merge, which lets a merge save an overfull stick.
void FruitGroup::MergeFruits() {
  if (_listFruit.empty()) return;
  const int level = GetTopFruit()->GetLevel();
  int run = 0;
  while (run < Count() && _listFruit[Count() - 1 - run]->GetLevel() == level) ++run;
  if (run < 3) {
    CheckLose();
    return;
  }
  Fruit& target = *_listFruit[Count() - run];
  LevelManager& manager = *target.manager;
  manager.kit->soundAll->PlayFxSound(LevelManager::kMerge, 1 + 0.06f * std::min(level, 8));
  Vibration::Vibrate(40);
  for (int i = 1; i < run; ++i) _listFruit.back()->MoveToTarget(target), _listFruit.pop_back();
  target.isMerging = true;
}

// Each arriving fruit can lead here, so isTouchNew lets the warning sound at most once per lift.
void FruitGroup::CheckLose() {
  if (_listFruit.empty()) return;
  LevelManager& manager = *GetTopFruit()->manager;
  if (Count() > LevelHelper::MaxFruitsInStick) {
    if (std::exchange(manager.isTouchNew, false)) manager.kit->soundAll->PlayFxSound(LevelManager::kWarning);
    manager.LoseGame();
  } else if (Count() == LevelHelper::MaxFruitsInStick && !manager.IsDone() && manager.isTouchNew) {
    manager.isTouchNew = false;
    manager.kit->soundAll->PlayFxSound(LevelManager::kWarning);
    Vibration::Vibrate(50);
    for (const Ref<Fruit>& fruit : _listFruit) fruit->WarningRed();
  }
}

void FruitGroup::ChangeRedColor() {
  for (const Ref<Fruit>& fruit : _listFruit) fruit->ChangeRed();
}

// Unless forced, fruits already in place are set gliding too; their time runs out like the others'
// and ends in the same merge check.
void FruitGroup::SetVerticalPosition(Vec3 first, bool forcePosition) {
  for (int i = 0; i < Count(); ++i) {
    Fruit& fruit = *_listFruit[i];
    const Vec3 place = LevelHelper::GetVerticalPosition(*fruit.manager, first, i);
    forcePosition ? fruit.SetPosition(place) : fruit.SetTargetPosition(place);
  }
}

void FruitGroup::SetHorizontalPosition(Vec3 first, bool forcePosition) {
  for (int i = 0; i < Count(); ++i) {
    Fruit& fruit = *_listFruit[i];
    const Vec3 place = LevelHelper::GetHorizontalPosition(*fruit.manager, first, i) + Vec3(0, kRowLift, 0);
    forcePosition ? fruit.SetPosition(place) : fruit.SetTargetPosition(place);
  }
}

bool FruitGroup::IsMerging() const {
  return std::ranges::any_of(_listFruit, [](const Ref<Fruit>& fruit) { return fruit->isMerging; });
}

// ---- Fruit

void Fruit::Init() { _curMoveTime = 10; }

void Fruit::SetLevel(int level) {
  _level = level;
  UpdateLevel();
  Owner().SetActive(true);
}

void Fruit::UpdateLevel() {
  const std::vector<Sprite>& sprites = manager->levelSprite;
  // Levels beyond the pictures start over: with 10 pictures, level 12 shows picture 2 and the
  // label 13.
  _renderer->sprite = sprites.at(_level % Count(sprites));
  textLevel->text = std::to_string(_level + 1);
}

void Fruit::LevelUp() {
  const int level = _level;
  SetLevel(level + 1);
  // Passes the new level plus one: a merge of level 1 makes a 2 and passes 3.
  manager->CheckValueMax(level + 2);
  Particles::Burst(manager->Owner(), "ui/stars", Vec2(Owner().WorldPosition()));
  manager->OnLevelUp(_level);
}

void Fruit::Fade(bool fade) {
  _renderer->Order(fade ? 19 : 21);
  textLevel->Order(fade ? 20 : 22);
  const Color color{1, 1, 1, fade ? 0.7f : 1};
  _renderer->Tint(color);
  textLevel->color = color;
}

void Fruit::SetPosition(Vec3 position) {
  // Any value from 1 up means at rest. A fruit placed this way has no arrival, so no merge check
  // follows.
  _curMoveTime = 10;
  Owner().At(position);
}

void Fruit::SetTargetPosition(Vec3 position) {
  _targetPosition = position;
  _lastDistance = 0;
  _curMoveTime = 0;
  const Vec3 now = GetPosition();
  // The way is measured along x plus y and takes the same time whatever its length, so a run that
  // sets off together arrives together.
  _totalDistance = std::abs(position.x - now.x) + std::abs(position.y - now.y);
}

// The way is spent on x first and then on y, so that a run clears its stick before it rises or falls.
void Fruit::UpdateMovement() {
  if (_curMoveTime >= 1) return;
  _curMoveTime += Time::Delta() * LevelHelper::MovementSpeed;
  const float travelled = _totalDistance * std::clamp(_curMoveTime, 0.0f, 1.0f);
  // The share of the way due this frame; what x doesn't use goes to y. For 3 across and 1 up, half
  // the time brings the fruit 2 along x, and y starts at three quarters.
  float step = travelled - _lastDistance;
  _lastDistance = travelled;
  Vec3 at = GetPosition();
  const float alongX = std::min(std::abs(_targetPosition.x - at.x), step);
  at.x = Toward(at.x, _targetPosition.x, alongX);
  step -= alongX;
  at.y = Toward(at.y, _targetPosition.y, std::min(std::abs(_targetPosition.y - at.y), step));
  Owner().At(at);
  if (_curMoveTime < 1) return;
  Owner().At(Vec3(_targetPosition.x, _targetPosition.y, at.z));
  if (_totalDistance > 0.3f) Animate(*look).Punch({0.12f, -0.12f}, 0.22f);
  if (group) group->MergeFruits();
}

void Fruit::MoveToTarget(Fruit& target) {
  // Ends the glide, which would otherwise pull against the merge flight.
  _curMoveTime = 10;
  Start(IEMoveToTarget(target));
}

Routine Fruit::IEMoveToTarget(Ref<Fruit> target) {
  const Vec3 from = GetPosition();
  const Vec3 to = target->GetPosition();
  for (float t = 0; t < 1;) {
    t = std::min(1.0f, t + Time::Delta() / kMergeTime);
    Owner().At(glm::mix(from, to, t));
    co_await NextFrame{};
  }
  // Going back to the pool ends this routine, so the target hears first.
  if (target) target->MergeComplete();
  DeSpawn();
}

void Fruit::MergeComplete() {
  // Two or more fruits fly in, and the first to land clears the flag, so the target rises just one
  // level. On levels 1 1 0 0 0 the new 1 completes another run of three, which the last call
  // starts.
  if (!std::exchange(isMerging, false)) return;
  LevelUp();
  Animate(*look).Punch(Vec2(0.35f), 0.35f);
  if (group) group->MergeFruits();
}

void Fruit::DeSpawn() {
  _curMoveTime = 10;
  isMerging = false;
  group = nullptr;
  look->SetScale(1);
  manager->fruitPool->Return(Owner());
}

void Fruit::ChangeRed() { _renderer->Tint(kRed); }

void Fruit::WarningRed() { Start(DelayColorRed()); }

Routine Fruit::DelayColorRed() {
  for (int i = 0; i < 2; ++i) {
    co_await Yielders::Get(0.2f);
    _renderer->Tint(kRed);
    co_await Yielders::Get(0.2f);
    // Once the game is done the red is left on, so that the blink doesn't wash out a loss's
    // colour.
    if (!manager->IsDone()) _renderer->Tint(kWhite);
  }
}

// ---- Stick

void Stick::Init(int number) {
  numStick = number;
  _group.Clear();
  // Call Init once per stick: a second listener would lift a run and put it down again in one tap.
  _mouseDownEvent->AddListener([this] { HandleMouseDown(); });
}

void Stick::UpdatePosition(bool forcePosition) {
  _group.SetVerticalPosition(GetFirstPosition(), forcePosition);
}

void Stick::HandleMouseDown() {
  LevelManager& game = *manager;
  if (game.isStopTouch || game.IsDone()) return;
  Animate(*look).Punch({-0.04f, 0.03f}, 0.2f);
  if (game.isSomeoneClicked) {
    game.kit->tutorial->Hide();
    if (_group.Count() > 0) game.kit->soundAll->PlayFxSound(LevelManager::kTap, 0.85f);
    game.isSomeoneClicked = false;
    _group.AddFruit(game.HoldFruitGroup);
    game.HoldFruitGroup.Clear();
    UpdatePosition(false);
    // Putting a run back where it came from is free; only a move to another stick counts as a
    // turn.
    if (numStick != game.numStickTouched) {
      game.turnCounter += 1;
      game.CheckCounter();
    }
    return;
  }
  // A merge that is flying into this stack finishes on it first: a run lifted from under it would take the
  // merge's result to another stick, and check this one for it.
  if (_group.IsMerging()) return;
  if (!std::exchange(game.isClickTut, true) && game._listStick.size() > 1) {
    game.kit->tutorial->ShowTap(game._listStick[numStick == 0 ? 1 : 0]->Owner());
  }
  game.isTouchNew = true;
  game.kit->soundAll->PlayFxSound(LevelManager::kTap, 1.15f);
  game.HoldFruitGroup = _group.PopTopFruits();
  // An empty stick lifts nothing, so the next tap is a lift again.
  game.isSomeoneClicked = game.HoldFruitGroup.Count() > 0;
  game.HoldFruitGroup.SetVerticalPosition(GetOutPosition(), false);
  game.numStickTouched = numStick;
}

// ---- LevelManager

void LevelManager::OnStart() {
  isChallenge = LevelKit::IsChallenge();
  kit->Begin({.onTimeOut = [this] { TimeDone(); }});
  objTarget->SetActive(isChallenge);
  objHighscore->SetActive(!isChallenge);
  if (isChallenge) {
    // A target that no fruit can reach, or that has no picture, gives way to the usual draw.
    const int scripted = LevelKit::IsScripted() ? GameManager::Instance()->GetValueLevel() : -1;
    // Level 0 is no target, since a merge yields 1 at the least.
    numTarget = scripted >= 1 && scripted < Count(levelSprite) ? scripted : Random::Range(3, 5);
    ShowLevel(*spriteTarget, *textTarget, numTarget);
  } else {
    InitHighscore();
  }
  numValueMax = 2;
  for (int i = 0; i < Count(_listStick); ++i) {
    Stick& stick = *_listStick[i];
    stick.Init(i);
    // Two equal fruits stay below the three a merge needs, and forced placement starts no check.
    for (int k = 0; k < 2; ++k) {
      Fruit& fruit = GetNewFruit();
      fruit.SetLevel(0);
      fruit.Fade(false);
      stick.Group().AddFruit(fruit);
    }
    stick.UpdatePosition(true);
  }
  if (!_listStick.empty()) kit->tutorial->ShowTap(_listStick.front()->Owner());
}

// Resets what a pooled fruit may carry over, except its level: SetLevel must follow, and it reads
// the sprites through the manager set here.
Fruit& LevelManager::GetNewFruit() {
  Fruit& fruit = *fruitPool->Take().Get<Fruit>();
  fruit.Owner().SetScale(1);
  fruit.look->SetScale(1);
  fruit.manager = *this;
  fruit.group = nullptr;
  fruit.isMerging = false;
  fruit.Init();
  return fruit;
}

void LevelManager::ShowLevel(Image& image, Label& label, int level) const {
  image.sprite = levelSprite.at(level % Count(levelSprite));
  label.text = std::to_string(level + 1);
}

void LevelManager::InitHighscore() {
  ShowLevel(*spriteHighscore, *txtHighscore, Store::GetIndex(kHighscoreKey, Count(levelSprite)));
}

void LevelManager::CheckHighscore(int level) {
  if (level <= Store::GetIndex(kHighscoreKey, Count(levelSprite))) return;
  Store::SetInt(kHighscoreKey, level);
  ShowLevel(*spriteHighscore, *txtHighscore, level);
  Animate(*objHighscore).Punch(Vec2(0.2f), 0.3f);
}

void LevelManager::OnLevelUp(int level) {
  if (!isChallenge) {
    CheckHighscore(level);
  } else if (level == numTarget) {
    WinGame();
  }
}

void LevelManager::CheckValueMax(int value) {
  numValueMax = std::max(numValueMax, std::min(value, kMostValue));
}

// Compared for equality, as the counter rises by one per turn and goes back to 0 once the row has
// dropped.
void LevelManager::CheckCounter() {
  if (turnCounter == kTurnsToShowRow) PrepareFall();
  if (turnCounter == kTurnsToDropRow) Start(DelayFallFruit());
}

void LevelManager::PrepareFall() {
  _fallGroup.Clear();
  for (int i = 0; i < Count(_listStick); ++i) {
    Fruit& fruit = GetNewFruit();
    fruit.SetLevel(Random::Range(0, numValueMax));
    fruit.Fade(true);
    _fallGroup.AddFruit(fruit);
    fruit.look->SetScale(0);
    Animate(*fruit.look).Scale(1, 0.3f).Eased(Ease::OutBack).Delay(0.05f * i);
  }
  _fallGroup.SetHorizontalPosition(fallPoint->WorldPosition(), true);
}

// A turn is counted as a run is put down, and taps are barred during the wait, so the hand is
// empty when the row lands.
Routine LevelManager::DelayFallFruit() {
  isStopTouch = true;
  co_await Yielders::Get(kRowDelay);
  isStopTouch = false;
  FallFruit();
  turnCounter = 0;
}

void LevelManager::FallFruit() {
  if (_fallGroup.Count() == 0) return;
  kit->soundAll->PlayFxSound(kFall);
  const int count = std::min(_fallGroup.Count(), Count(_listStick));
  for (int i = 0; i < count; ++i) {
    Fruit& fruit = _fallGroup.GetFruit(i);
    fruit.Fade(false);
    fruit.look->SetScale(1);
    // Fruit i of the row belongs to stick i. AddFruit points it at that stick's group, so its
    // arrival checks the right stack.
    _listStick[i]->Group().AddFruit(fruit);
    _listStick[i]->UpdatePosition(false);
  }
  _fallGroup.Clear();
}

void LevelManager::WinGame() {
  if (!kit->Win(2)) return;
  isStopTouch = true;
}

void LevelManager::LoseGame() {
  // Several fruits arriving on an overfull stick can each report the loss; the rest runs only if
  // the kit accepts it.
  if (!kit->Lose(1)) return;
  isStopTouch = true;
  for (const Ref<Stick>& stick : _listStick) stick->LoseGame();
  HoldFruitGroup.ChangeRedColor();
}

// The kit has decided the level and opens the lose screen itself.
void LevelManager::TimeDone() {
  isStopTouch = true;
  kit->soundAll->PlayFxSound(kWarning);
}

}  // namespace Tobrask::Game9
