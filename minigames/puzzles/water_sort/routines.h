#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

// The timed routines that move the tubes and the panels, and the water sort's small utilities.
namespace WaterSort {

// Each factory gives a routine for any component to run; the instance operations run one on the
// SimpleCoroutine itself, which may then remove itself.
class SimpleCoroutine : public Component {
 public:
  using Action = std::function<void()>;
  using OnValue = std::function<void(float)>;
  using Speed = std::function<float(float)>;  // units a second, from the current value

  bool AutoDestruct = false;

  // From `start` to `end` at `speed`: the first step at once, then one a frame; `end` is always reported
  // last. Equal ends report nothing and finish at once.
  static Routine MoveTowardsEnumerator(float start, float end, OnValue onCallOnFrame, Action onFinished,
                                       Speed speed);
  static Routine MoveTowardsEnumerator(float start, float end, OnValue onCallOnFrame, Action onFinished,
                                       float speed);
  // The same on angles in degrees, the shorter way round.
  static Routine MoveTowardsAngleEnumerator(float start, float end, OnValue onCallOnFrame, Action onFinished,
                                            float speed);
  static Routine CoroutineEnumerator(Routine routine, Action completed);
  static Routine DelayEnumerator(float delay, Action onFinished);
  // Asks at once and then once a frame.
  static Routine WaitUntilEnumerator(std::function<bool()> condition, Action completed);
  static Routine LerpNormalizedEnumerator(OnValue onCallOnFrame, Action onFinished, float lerpSpeed,
                                          float startNormalized, float targetNormalized);
  static Routine CallCoroutineForEveryFrameEnumerator(std::function<bool()> terminateFunc,
                                                      Action frameFunction, Action onFinished);
  static Routine MergeSequence(std::vector<std::function<Routine()>> routines, Action completed,
                               float delayBetween);

  // On a child of `host` named "SimpleCoroutine" that it owns, or else on `host` itself.
  static SimpleCoroutine& Create(Object& host, bool ownObject, bool autoDestruct);

  void Delay(float delay, Action onFinished);
  void WaitUntil(std::function<bool()> condition, Action action);
  void Coroutine(Routine routine, Action completed);
  void MoveTowards(float start, float end, OnValue onCallOnFrame, Action onFinished, Speed speed);
  // Along the straight line at `speed` world units a second.
  void MoveTowards(Vec3 start, Vec3 end, std::function<void(Vec3)> onFrame, Action onFinished, float speed);
  void MoveTowardsAngle(float start, float end, OnValue onCallOnFrame, Action onFinished, float speed);
  void LerpNormalized(OnValue onCallOnFrame, Action onFinished, float lerpSpeed, float startNormalized,
                      float targetNormalized);
  void CallCoroutineForEveryFrame(std::function<bool()> terminateFunc, Action frameFunction,
                                  Action onFinished);
  void StopCoroutineManually();
  void FinishAndDestroy(Action onFinished = {});

 private:
  Routine Run(Routine routine, Action completed);
  bool ownsObject_ = false;
};

// Small value helpers.
namespace VectorExtensions {
inline Vec3 WithX(Vec3 v, float x) { return {x, v.y, v.z}; }
inline Vec3 WithY(Vec3 v, float y) { return {v.x, y, v.z}; }
inline Vec3 WithZ(Vec3 v, float z) { return {v.x, v.y, z}; }
inline Vec2 WithX(Vec2 v, float x) { return {x, v.y}; }
inline Vec2 WithY(Vec2 v, float y) { return {v.x, y}; }
inline Vec3 WithXY(Vec3 v, float x, float y) { return {x, y, v.z}; }
inline Vec3 WithXZ(Vec3 v, float x, float z) { return {x, v.y, z}; }
inline Vec3 WithYZ(Vec3 v, float y, float z) { return {v.x, y, z}; }
inline Vec2 ToXZ(Vec3 v) { return {v.x, v.z}; }
inline Vec3 ToXZtoXYZ(Vec2 v, float y = 0) { return {v.x, y, v.y}; }
// The point of the segment from the origin to `v` that is nearest to `p`, how far `p` is from it, and
// whether it is an end of the segment.
Vec2 GetNearestPointToVector(Vec2 v, Vec2 p, float* distance = nullptr, bool* endNearest = nullptr);
float RandomWithIn(Vec2 range);  // between the two
int RandomWithIn(Vec2i range);   // from the smaller up to, not including, the larger
float Clamp(Vec2 range, float value);
float Lerb(Vec2i range, float t);  // t is clamped to 0..1
}  // namespace VectorExtensions

namespace ColorExtensions {
inline Color WithAlpha(Color color, float alpha) { return color.WithAlpha(alpha); }
}  // namespace ColorExtensions

namespace PrimitiveExtensions {
// 1234 to 2 digits gives 1200; -15 to 1 gives -10.
int FloorTo(int value, int digit);
}  // namespace PrimitiveExtensions

// The key-value store, as the water sort reads it. There is no way here to clear every key: the store holds
// the whole collection's progress and purchases.
namespace PrefManager {
int GetInt(std::string_view key, int fallback = 0);
void SetInt(std::string_view key, int value);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetString(std::string_view key, std::string value);
bool HasKey(std::string_view key);
bool GetBool(std::string_view key, bool fallback = false);
void SetBool(std::string_view key, bool value);
}  // namespace PrefManager

// The water sort's own sound switch, stored under "IsSoundEnable". Its sounds need the shell's as well.
class AudioManager {
 public:
  static bool IsSoundEnable();
  // Storing the value it has already does nothing.
  static void SetSoundEnable(bool enabled);
  static Event<bool>& SoundStateChanged();
};

}  // namespace WaterSort
