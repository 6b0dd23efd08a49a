#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Flower {

void BuildScene(Scene& scene);

// A petal. It holds on to its flower until it is tapped, and then it drops away, spinning.
class FlowerFall : public Component {
 public:
  float angularVelocity = 100;  // the fastest spin it is given when it falls, in degrees a second
  Ref<Body> rb2D;               // kinematic while it holds on
  bool isFallen = false;

  void OnPointerDown(const PointerEvent& event) override;
};

// A flower: its petals, and the face at its middle.
class FlowerPart : public Component {
 public:
  std::vector<Ref<FlowerFall>> flowerFalls;  // in drawing order, the topmost last
  Ref<SpriteView> face;
  Sprite faceIdle;

  // After each fallen petal: the level is won once none holds on.
  void CheckWin();
  int PetalsLeft() const;
};

// Runs the level: which flower grows, and what a tapped petal does.
class FlowerManager : public Component {
 public:
  static Ref<FlowerManager> Ins();

  Ref<LevelKit> kit;
  std::vector<Template<FlowerPart>> flowerOrigins;
  std::string fxTouch;  // the effect under a tapping finger
  Sprite faceTickled;   // shown for a moment after each fallen petal

  Ref<FlowerPart> flowerNow;
  std::vector<int> listLevelCurrentNormal;  // the flowers that free play can grow, in order
  int indexLevelCurrent = 0;                // the one growing, as a place in that list

  void ChangeFlower(int numChange);
  void ChangeFlower();  // free play's pick
  void TurnOffTut();
  // A petal has let go at that point, on its way down.
  void PetalFell(Vec2 worldPoint);
  void WinGame();

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Tickle();
  void ListFreeFlowers();

  Task tickle_;
};

}  // namespace Pelquin::Flower
