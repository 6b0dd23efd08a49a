#pragma once

#include <vector>

#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Spinner {

void BuildScene(Scene& scene);

// One spinner model: the part that turns, under a cap that stays upright.
class SpinePart : public Component {
 public:
  Ref<Object> pointRotate;
  Ref<Object> shadow;    // on the desk: it turns with the model, but keeps its offset
  Ref<SpriteView> face;  // on the cap
  Sprite faceCalm;
  Sprite faceDizzy;
};

// A spinner flicked with a finger. A stroke adds spin for half a second and a longer hold brakes it;
// released, it slows down by itself, and every full turn counts. The challenge wants a number of turns in
// time, with a model that moves on at each win; free play picks models from the side menu.
class SpinnerController : public Component {
 public:
  static constexpr float kMostSpeed = 30;        // strokes add nothing beyond it, either way round
  static constexpr float kDegreesASpeed = 200;   // a second, for a speed of 1
  static constexpr float kStrokeSeconds = 0.5f;  // a press adds spin this long, and brakes after
  static constexpr float kBrake = 0.9f;          // a frame, while a held press brakes
  static constexpr float kShowsTrail = 6;        // the speed above which the trail shows

  Ref<LevelKit> kit;
  std::vector<Template<SpinePart>> spineOrigins;  // in challenge order
  Ref<Object> objFxRotate;
  Ref<Object> pointTutFrom;  // where the hint's stroke begins and ends
  Ref<Object> pointTutTo;
  float decelerationRate = 0.95f;  // a frame, while no finger is down
  float speedIncreaseFactor = 0.1f;

  Ref<SpinePart> spinePart;
  float spinSpeed = 0;      // positive counter-clockwise
  float totalRotation = 0;  // degrees since the last counted turn
  bool isDragging = false;
  bool isGameDone = false;

  void ChangeSpine(int numChange);
  void ChangeSpine();  // to the side menu's choice

  void OnStart() override;
  void OnFrame() override;

 private:
  void Drag();
  void CountTurns(float degrees);
  void DriveSound();
  void WinGame();
  void LoseGame();

  Vec2 lastMousePosition{0};
  bool isTouchDown = false;  // the press under way has been timed
  float timeTouchDown = 0;   // seconds left before it brakes
};

// How far a stroke turns the spinner: positive counter-clockwise about the middle of the screen, in Screen
// pixels. `at` is where the pointer is and `movement` how far it went since the last frame.
float DragValue(Vec2 at, Vec2 movement);

}  // namespace Pelquin::Spinner
