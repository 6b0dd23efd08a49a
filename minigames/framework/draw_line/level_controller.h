#pragma once

#include "engine/engine.h"

namespace Pelquin::DrawLine {

enum class GameState { LOBBY, SCALE_BAR, FILL_BALL, END_GAME };

// The player pulls a bar of ribbon up and lets go; it then winds round two circles in a figure of eight.
// Lengths are in canvas units.
class LevelController : public Component {
 public:
  Ref<Image> imgLine1;  // the circles' outlines; a box's width is its circle's diameter
  Ref<Image> imgLine2;
  Ref<Image> bar;
  Ref<Object> transParentBar;        // the bar's foot
  Ref<Object> transFinger;           // the handle at its top
  Ref<TweenPlayer> animationFinger;  // its idle hint
  Ref<Label> txtPercent;
  float speedFillBall = 0;  // units a second

  GameState gameState = GameState::LOBBY;
  float totalHeightTarget = 0;
  float percent = 0;
  bool isWin = false;
  bool isDrag = false;  // the handle follows the finger

  Event<> grabbed;
  Event<> released;
  Event<> ActDrawDone;  // the bar has drained

  float GetHeightBar() const { return bar->Owner().Size().y; }
  bool IsBarTooLong() const { return GetHeightBar() > totalHeightTarget; }
  static float CalculateCircumference(const Image& image);
  void OnTimeOut() {}  // a pull may be finished after it

  void OnStart() override;
  void OnFrame() override;
  // A pull that a pause cuts short is not let go: the finger may have left the screen for the ad or the call.
  void OnPause(bool paused) override {
    if (paused) isDrag = false;
  }

 protected:
  virtual void Init();
  virtual void MathfFillBall();

  // Adds to `winding` the stretch of a circle from one fill amount to another, at the bar's speed.
  void Wind(Tween winding, Image& circle, float from, float to);

  float perimeterLine1 = 0;
  float perimeterLine2 = 0;

 private:
  void InitUI() { txtPercent->text = "0%"; }
  void UpdateUI();
  void Tutorial();
  void ScaleBar();
  void DoMoveBar();
  void MathfResult();

  float time = 0;  // the percentage shown while the bar drains
};

class LevelDraw1Circle : public LevelController {
 protected:
  void Init() override;
  void MathfFillBall() override;

  float share_ = 1;  // of the circle
};

class LevelDrawHalfCircle : public LevelDraw1Circle {
 public:
  LevelDrawHalfCircle() { share_ = 0.5f; }
};

// Leads an object round one circle, over to a second and back. It moves only when OnUpdate is called.
class MoveAroundCircle : public Component {
 public:
  enum class Phase { Phase_1, Phase_2, Phase_3 };

  Ref<Object> circleImage1;
  Ref<Object> circleImage2;
  Ref<Object> movingObject;  // a sibling of the circles
  float speed1 = 0;          // radians a second, in each phase
  float speed2 = 0;
  float speed3 = 0;
  Phase MovePhase = Phase::Phase_1;

  void OnStart() override { Enter(Phase::Phase_1); }
  void OnUpdate();
  void Setup(float) {}

 private:
  void Enter(Phase phase);
  Object& Circle() const { return MovePhase == Phase::Phase_2 ? circleImage2 : circleImage1; }

  float angle = 0;  // radians
};

}  // namespace Pelquin::DrawLine
