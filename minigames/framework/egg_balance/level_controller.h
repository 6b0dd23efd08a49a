#pragma once

#include <vector>

#include "core/level_manager.h"
#include "minigames/framework/egg_balance/egg.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Egg {

void BuildScene(Scene& scene);

// Keep the egg on the spoon: in the challenge until the countdown ends, in free play for as long as you can.
class LevelController : public LevelManager {
 public:
  Ref<LevelKit> kit;
  Ref<Spoon> objSpoon;
  Ref<Body> rigEgg;
  Ref<EggActor> actor;
  Ref<Wind> wind;
  Ref<SpriteView> renderEgg;
  Ref<SpriteView> renderSpoon;
  std::vector<Sprite> listSprEggs;
  std::vector<Sprite> listSprSpoons;
  float offsetX = 2;          // screen pixels
  Ref<Label> txtDescription;  // the goal line: the countdown's aim, or free play's best
  Ref<Label> txtHint;
  Ref<Label> textTime;
  Ref<Label> txtHighScoreEnd;
  Ref<Label> txtTextScore;

  void StartLevel() override {}
  void SetTut();
  // Keeps the spoon `offsetX` from either edge of the screen.
  void BoundSpoon();
  static Vec2 PointerPosition() { return Input::Position(); }

  void OnStart() override;
  void OnFrame() override;

 private:
  void ShowChosenLooks();
  void StartGame();
  void Lose();
  void TimeOut();

  float numTime = 0;  // seconds survived in free play
  bool isChallenge = false;
  bool isStartGame = false;
};

}  // namespace Pelquin::Egg
