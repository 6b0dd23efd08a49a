#pragma once

#include <vector>

#include "engine/engine.h"
#include "minigames/puzzles/water_sort/levels.h"

// A tube and the runs of liquid in it.
namespace WaterSort {

// One run of a colour. Its body grows upward from its object's origin; the lowest run of a tube stands on a
// rounded cap. A mark for each whole unit tells the colours apart without colour.
class Liquid : public Component {
 public:
  Ref<SpriteView> _renderer;
  Ref<SpriteView> _bottomRenderer;
  Ref<Object> _marks;                // parent of the marks, one a unit
  float _bottomRendererSize = 0.5f;  // local units
  float _unitSize = 1;
  std::vector<Color> _groupColors;
  std::vector<Sprite> _groupMarks;

  int GroupId() const { return _groupId; }
  void SetGroupId(int id);
  float Value() const { return _value; }
  void SetValue(float value);
  bool IsBottomLiquid() const { return _isBottomLiquid; }
  void SetIsBottomLiquid(bool bottom);
  float Size() const { return _value * _unitSize; }

 private:
  void LayOutMarks();

  int _groupId = 0;
  float _value = 0;
  bool _isBottomLiquid = false;
  int marksShown_ = -1;
};

class Holder : public Component {
 public:
  static constexpr int kFrontLayer = 1;
  static constexpr float kLift = 0.5f;  // world units

  int _maxValue = 4;
  Clip _popClip;
  Clip _putClip;
  std::function<Liquid&(Object&)> _liquidPrefab;
  Ref<Object> _content;
  Ref<Object> _leftSideDeliverPoint;
  Ref<Object> _rightSideDeliverPoint;
  Vec2 _transferNearOffset{1, 3};  // local units of the target
  Ref<Object> _liquidLine;
  Ref<AudioSource> _audio;
  Clip _liquidTransferClip;
  Clip _sortedClip;  // a tube fills up with one colour
  std::string _sortedEffect;

  bool IsPending = false;
  bool Initialized = false;
  Vec2 PendingPoint{0};
  Vec3 OriginalPoint{0};

  const std::vector<Ref<Liquid>>& Liquids() const { return _liquids; }
  int MAXValue() const { return _maxValue; }
  Liquid* TopLiquid() const { return _liquids.empty() ? nullptr : &*_liquids.back(); }
  float CurrentTotal() const;
  bool IsFull() const;
  Runs CurrentRuns() const;
  bool IsFront() const { return _isFront; }
  void SetIsFront(bool front);

  void Init(const Runs& runs);
  Liquid& AddLiquid(int groupId, float value);
  Vec2 GetTopPoint() const;
  void StartPending();
  void ClearPending();
  void MoveTo(Vec2 point, float speed, std::function<void()> onFinished = {});
  Routine MoveToEnumerator(Vec2 point, float speed);
  Routine MoveNearToHolderForTransfer(Ref<Holder> target);
  static float GetSpeedForDistance(float distance) { return 5 / distance; }
  Routine ReturnToOriginalPoint();
  void StopMoveIfAlready();
  // The whole pour: over to the target, tip, pour, tip back and home. The caller runs it.
  Routine MoveAndTransferLiquid(Ref<Holder> target, std::function<void()> onLiquidTransferComplete);
  void PlayClipIfCan(const Clip& clip, float volume);
  // Full of one colour.
  bool IsSorted() const;

 private:
  void Celebrate();
  Routine Move(Vec2 point, float speed, std::function<void()> onFinished);

  std::vector<Ref<Liquid>> _liquids;
  Task _moveCoroutine;
  bool _isFront = false;
};

}  // namespace WaterSort
