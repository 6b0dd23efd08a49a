#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/movers.h"

namespace Pelquin::CatchCandy {

void BuildScene(Scene& scene);

inline constexpr std::string_view kCandyTag = "SugarCandy";

// One falling candy. It leaves the scene once caught or once it has dropped past the bottom of the screen.
class CandyDown : public Component {
 public:
  static constexpr float kFloor = -21;  // world units, below the tallest screen

  bool isCorrect = false;  // the kind to catch

  void OnFrame() override;
};

class CatchCandyManager;

// The box's catching volume, at its open top.
class BoxCatchEvent : public Component {
 public:
  Ref<CatchCandyManager> catchCandyManager;

  void OnTriggerEnter(Collider& other) override;
};

// Candies of several kinds fall from the top, and the box must catch the kind shown a number of times before
// the countdown ends; one candy of another kind loses at once. It is the same in both modes.
class CatchCandyManager : public Component {
 public:
  static constexpr float kSpawnHalfWidth = 4.6f;  // world units either side of the middle

  Ref<LevelKit> kit;
  bool isStopGame = false;  // the level is decided
  bool isGameDone = true;   // not running: until StartBegin, and once decided
  bool isChallenge = false;
  float timeNow = 0.8f;  // seconds to the next candy; its first value is also the interval
  float timeSpawnCandy = 0;
  std::vector<Sprite> spriteCandys;
  std::vector<Template<CandyDown>> CandyDowns;  // one a kind, in the order of spriteCandys
  int numChoose = 0;                            // the kind to catch
  Ref<Image> imgCandy;
  Ref<Label> txtNumCorrect;
  int numMustCorrect = 0;
  int numCorrectNow = 0;  // catches still needed
  Ref<MoveLeftRight> moveBoxCatch;
  int countNumCorrect = 4;   // wrong draws left before the right kind is forced
  Ref<Object> pointTutFrom;  // the drag hint's two ends
  Ref<Object> pointTutTo;
  Ref<SpriteView> spriteBoxCatch;
  Ref<SpriteView> spriteBoxCatch1;

  void Init();
  // Play begins: the scene calls it when its opening is over.
  void StartBegin();
  void CatchCorrect();
  void CatchFalse();
  void LoseTime();

  void OnStart() override;
  void OnFrame() override;

 private:
  void SpawnCandy();
  void Redraw();
};

// The scene's opening: the box rises into place and the target pops up, then play begins.
class CandyIntro : public Component {
 public:
  static constexpr float kSeconds = 0.7f;

  Ref<CatchCandyManager> catchCandyManager;
  Ref<Object> box;
  Ref<Object> target;

  void OnStart() override;

 private:
  Routine Play();
};

}  // namespace Pelquin::CatchCandy
