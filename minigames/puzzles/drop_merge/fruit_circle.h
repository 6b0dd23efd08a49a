#pragma once

#include <array>

#include "engine/physics/collider.h"
#include "engine/render/sprite_view.h"

namespace Pelquin::Merge {

// Its value is stored, and is also the template index of the next size up.
enum FruitType { One = 1, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Eleven };

enum class FruitState {
  Ready = 1,  // waiting at the top: a trigger, without gravity
  Dropping,
  Collision,  // has touched something, or was born from a merge
};

// One piece, from the time it waits to be aimed until it merges.
class FruitCircle : public Component {
 public:
  static constexpr const char* kTag = "Fruit";
  static constexpr const char* kWallTag = "Wall";
  static constexpr const char* kTopTag = "Finish";
  static constexpr float kGrownScale = 1.4f;

  Ref<Body> rgBody;
  Ref<CircleCollider> circleCol;
  Ref<SpriteView> spriteFruit;         // the face
  std::array<Sprite, 3> spriteFruits;  // at rest, reacting, struck
  Ref<Object> pointFruit;              // the whole picture
  Ref<Object> objLine;                 // the aiming guide
  Ref<Object> objSelect;               // marks it as a choice for a booster
  FruitType fruitType = One;
  int fruitScore = 0;  // for making one of these
  float limit_x = 0;   // how far from the middle it can be aimed, before the screen's factor

  FruitState fruitState = FruitState::Ready;
  bool isMerge = false;  // takes part in no other merge

  bool IsReady() const { return fruitState == FruitState::Ready; }
  Vec2 Position() const { return Owner().WorldPosition(); }
  float WorldRadius() const { return circleCol->Radius() * Owner().WorldScale().x; }
  // How near a piece must be to count as touched at the release.
  float GetRadius() const;

  // Makes it solid and lets it fall.
  void Release(FruitState state);
  void TurnOnEmoji();
  void TurnOnEmoDead();
  void StopSelect();

  void OnStart() override;
  void OnFrame() override;
  // A touch that a pause cuts short drops nothing: it would end wherever the ad was tapped away.
  void OnPause(bool) override { isCanMove = false; }
  void OnCollisionEnter(const Contact& contact) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  static constexpr float kEmojiPause = 1.95f;
  static constexpr float kTopLineSeconds = 2;

  void ShowFace(int face) { spriteFruit->sprite = spriteFruits[face]; }
  void TurnOffEmoji();
  void SetFrozen(bool frozen);
  void AnimateFace();
  void AwaitChoice();
  void WatchTopLine();
  void Aim();
  void Grow();
  void CheckImmediateCollision();
  bool TryMerge(FruitCircle& other);
  static bool CheckNoTouchUI();

  bool isCanEmoji = false;
  bool isStopSelect = false;    // wears its select-mode look
  bool isTouchFinish = false;   // reaches above the top line
  bool isNotKinematic = false;  // frozen by a stop of play
  bool isDelete = false;        // chosen for the knife
  bool isCanMove = true;        // the last press began off the UI
  // Seconds to go.
  float timeAllowEmoji = kEmojiPause;
  float timeTurnOnEmoji = 0;
  float timeCheckLose = kTopLineSeconds;

  friend class FruitsManager;
};

}  // namespace Pelquin::Merge
