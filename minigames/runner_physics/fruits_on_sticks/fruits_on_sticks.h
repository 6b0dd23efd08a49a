#pragma once

#include <vector>

#include "minigames/shared/tobrask/relays.h"
#include "shell_ui/kit/level_kit.h"

// Numbered fruits stacked on a row of sticks. A tap on a stick lifts its top run of equal fruits, a tap on a
// stick drops the run there, and three or more equal fruits on top of a stick become one fruit of the next
// level. Every fourth turn a row of new fruits, shown faded a turn before, drops one onto every stick. A
// stick left holding more than seven fruits loses. Free play is endless and keeps the best fruit made; the
// challenge asks for a fruit of a target level before the clock runs out.
namespace Tobrask::Game9 {

using Pelquin::LevelKit;

void BuildScene(Scene& scene);

class Fruit;
class LevelManager;

struct LevelHelper {
  static constexpr float MovementSpeed = 4.0f;  // a stack move lasts a quarter of a second
  static constexpr int MaxFruitsInStick = 7;

  // With the controller's spacings, in world units.
  static Vec3 GetVerticalPosition(const LevelManager& manager, Vec3 first, int order);
  static Vec3 GetHorizontalPosition(const LevelManager& manager, Vec3 first, int order);
};

// Fruits from the bottom (0) to the top: a stick's stack, the lifted run or the faded row.
class FruitGroup {
 public:
  std::vector<Ref<Fruit>> _listFruit;

  // Appends, and the fruit then belongs to this group.
  void AddFruit(Fruit& fruit);
  void AddFruit(const FruitGroup& other);
  // Without changing the group that the fruit belongs to.
  void InsertFruit(Fruit& fruit, int index);
  Fruit& GetFruit(int index) const;
  int Count() const { return static_cast<int>(_listFruit.size()); }
  Fruit* GetTopFruit() const;

  // The top run of equal fruits, taken off this stack in their order. The fruits still belong here.
  FruitGroup PopTopFruits();
  // Three or more equal fruits on top fly into the lowest of them; else the overflow check.
  void MergeFruits();
  void CheckLose();
  void ChangeRedColor();
  void SetVerticalPosition(Vec3 first, bool forcePosition);
  void SetHorizontalPosition(Vec3 first, bool forcePosition);
  // A merge is flying into one of its fruits.
  bool IsMerging() const;
  void Clear() { _listFruit.clear(); }
};

class Fruit : public Component {
 public:
  Ref<LevelManager> manager;
  Ref<Label> textLevel;
  Ref<SpriteView> _renderer;
  Ref<Object> look;  // what punches and squashes, so that the fruit's own place stays exact
  // The group that the fruit was last appended to. Groups live in the controller and its sticks, which
  // outlive every fruit.
  FruitGroup* group = nullptr;
  int _level = 0;

  // The stack move: a time of 1 or more means still.
  Vec3 _targetPosition{0};
  float _totalDistance = 0;
  float _lastDistance = 0;
  float _curMoveTime = 10;
  bool isMerging = false;  // a merge is flying into this fruit

  void Init();
  void SetLevel(int level);
  void UpdateLevel();
  void LevelUp();
  int GetLevel() const { return _level; }
  void Fade(bool fade);
  void SetPosition(Vec3 position);
  void SetTargetPosition(Vec3 position);
  Vec3 GetPosition() const { return Owner().Position(); }
  bool IsMoving() const { return _curMoveTime < 1; }
  void UpdateMovement();
  void MoveToTarget(Fruit& target);
  void MergeComplete();
  void DeSpawn();
  void ChangeRed();
  void WarningRed();

  void OnFrame() override { UpdateMovement(); }

 private:
  Routine IEMoveToTarget(Ref<Fruit> target);
  Routine DelayColorRed();
};

class Stick : public Component {
 public:
  Ref<LevelManager> manager;
  Ref<Object> firstPoint;  // where the bottom fruit sits
  Ref<Object> outPoint;    // where a lifted run hovers
  Ref<Object> look;
  Ref<Utils::MouseDownEvent> _mouseDownEvent;
  int numStick = 0;

  FruitGroup& Group() { return _group; }
  void Init(int number);
  void UpdatePosition(bool forcePosition);
  Vec3 GetFirstPosition() const { return firstPoint->WorldPosition(); }
  Vec3 GetOutPosition() const { return outPoint->WorldPosition(); }
  void LoseGame() { _group.ChangeRedColor(); }
  void HandleMouseDown();

 private:
  FruitGroup _group;
};

class LevelManager : public Component {
 public:
  static constexpr const char* kHighscoreKey = "Highscore";
  static constexpr int kTurnsToShowRow = 3;  // the faded row shows after this many counted turns
  static constexpr int kTurnsToDropRow = 4;  // and drops after this many
  static constexpr int kMostValue = 7;       // new fruits stay below this level

  enum Sound { kTap, kMerge, kWarning, kFall };  // the kit's clips, in the order of its data

  Ref<LevelKit> kit;
  std::vector<Ref<Stick>> _listStick;
  Ref<Pool> fruitPool;
  std::vector<Sprite> levelSprite;
  Ref<Object> fallPoint;
  Ref<Object> objTarget, objHighscore;
  Ref<Image> spriteHighscore, spriteTarget;
  Ref<Label> txtHighscore, textTarget;

  bool isSomeoneClicked = false;  // a run is held
  bool isStopTouch = false;
  bool isClickTut = false;  // the first lift has happened
  bool isTouchNew = false;  // a lift since the last warning or loss sound
  bool isChallenge = false;
  int turnCounter = 0;
  int numStickTouched = 0;
  int numValueMax = 2;
  int numTarget = 3;
  float FruitSize = 1.3f;    // world units between two fruits of a stack
  float StickOffset = 1.5f;  // and between two of the faded row
  FruitGroup HoldFruitGroup;
  FruitGroup _fallGroup;

  bool IsDone() const { return kit->isDoneGame; }
  Fruit& GetNewFruit();
  void InitHighscore();
  void CheckHighscore(int level);
  void CheckCounter();
  void PrepareFall();
  void FallFruit();
  void WinGame();
  void LoseGame();
  void TimeDone();
  void CheckValueMax(int value);
  // A fruit has reached a new level.
  void OnLevelUp(int level);

  void OnStart() override;

 private:
  Routine DelayFallFruit();
  void ShowLevel(Image& image, Label& label, int level) const;
};

}  // namespace Tobrask::Game9
