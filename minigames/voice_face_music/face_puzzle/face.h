#pragma once

#include <vector>

#include "engine/engine.h"

namespace Minigame::Kovra {

// A part of a face: it comes in at the top and moves through a stage for each tap until the last tap pins
// it. Positions are local to the face, in world units.
class FaceElement : public Component {
 public:
  enum class Stage { IDLE, DROP, STRAFE, SCALE };

  Stage currentStage = Stage::IDLE;
  Ref<SpriteView> spriteRender;
  Sprite originSprite;
  Sprite altSprite;  // the second frame, if any
  bool activated = false;
  Vec3 startPoint{0}, currentPoint{0}, targetPoint{0};
  float speed = 0;  // units or scale a second
  bool loop = false;
  float sidePos = 0;  // its x on the face, as placed
  Ref<Collider> targetCol;
  Ref<Collider> place;  // where it belongs on the face; no other collider counts
  Event<> OnPin;

  void Init();
  void Activate();  // the next stage, or the pin after the last
  void ProcessStage();
  void Pin();
  void SwitchSprite();
  void SetStatus(bool isActivated) { activated = isActivated; }
  void SwapTarget() { std::swap(startPoint, targetPoint); }
  bool IsPlaced() const;

  void OnFrame() override;
};

// A face to rebuild: its parts come in one at a time, and a part pinned off its place costs a life.
class FaceControl : public Component {
 public:
  std::vector<Ref<FaceElement>> elements;  // in the order they come, below HARD
  std::vector<Ref<FaceElement>> remainingElements;
  Ref<FaceElement> currentElement;
  double interactableTime = 0;  // game time before which taps count for nothing
  int life = 2;
  Vec2 animateInterval{0.8f, 1.6f};  // seconds between sprite swaps
  double animateTime = 0;
  std::vector<float> targetPos;  // by part: the local height at which the tutorial stops it or hints
  int tutIndex = 0;              // tutorial taps taken
  int enteredCount = 0;          // parts that have come in

  void Init();
  void ActivateNextElement();
  void ProcessInteract();
  void OnPin();

  void OnFrame() override;

 private:
  Routine DelayActivate(Ref<FaceElement> element);
  void UpdateTutorial();
  bool IsGuided() const {
    return enteredCount <= 2;
  }  // the tutorial leads the first two parts to their place

  Task activating_;
};

}  // namespace Minigame::Kovra
