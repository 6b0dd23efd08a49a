#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::SpringPush {

void BuildScene(Scene& scene);

inline constexpr std::string_view kFishTag = "BoxCheckItem";
inline constexpr std::string_view kPlateTag = "Finish";
inline constexpr std::string_view kBuoyTag = "Buoy";

class ScaleController;

// The ball. The spring's plate strikes it once, after a release, and it eats every fish it meets.
class BallMove : public Component {
 public:
  Ref<ScaleController> scaleController;
  Ref<Body> rbBall;
  Ref<Object> look;    // squashes when struck
  float numPower = 0;  // the push, in newtons for one physics step
  bool isPushDone = false;

  void OnFrame() override;  // the look rolls as the ball goes
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Contact& contact) override;

 private:
  void Eat(Object& fish);
  void Strike();
};

// One layout: its track, its fish and its ball.
class BGPart : public Component {
 public:
  int numFish = 0;
  Ref<BallMove> ballMove;
};

// A spring lies on its side at the left. Dragged back and let go, its plate strikes the ball, which rolls
// along the layout; eating every fish wins, and a push that has not won within five seconds loses. A drag
// that pulls the spring back by a tenth or less springs back and may be tried again. The layouts come in a
// stored order that moves on at each win; the challenge adds the kit's countdown.
class ScaleController : public Component {
 public:
  static constexpr float kMinScale = 0.5f;
  static constexpr float kMaxScale = 1.5f;
  static constexpr float kPushBelow = 0.9f;  // a release at this scale or less pushes
  // Screen pixels of drag a unit of scale takes: at 60 frames a second the pull is the same as one that
  // adds movement x frame time / 5, but it no longer depends on the frame rate.
  static constexpr float kPixelsAScale = 300;
  static constexpr float kLoseSeconds = 5;  // after the strike

  Ref<LevelKit> kit;
  std::vector<Template<BGPart>> BGPartOrigins;  // in play order
  Ref<BGPart> bGPart;
  Ref<Object> targetObject;  // the coil, scaled along x from its fixed end
  Ref<Object> plate;         // follows the coil's free end
  float springLength = 1;    // world units, at scale 1
  Ref<Object> pointTutFrom;
  Ref<Object> pointTutTo;

  int numEatFish = 0;
  int indexLvl = 1;  // from 1
  float currentScale = 1;
  bool isDragging = false;
  bool isPushDone = false;

  // The push for a release at `scale`: 3435 newtons, and 350 more for a full unit of pull, with every strong
  // pull rounded up to the same full push.
  static float PowerFor(float scale);

  void ChangeBG(int numChange);
  void CheckWin();
  void StartLoseCheck();

  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void Release();
  Routine DelayCheckLose();
};

}  // namespace Pelquin::SpringPush
