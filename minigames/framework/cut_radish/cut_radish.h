#pragma once

#include <vector>

#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::CutRadish {

void BuildScene(Scene& scene);

class Knife : public Component {
 public:
  std::vector<Ref<SpriteView>> spriteRender;

  void ChangeSortingLayer(int order);
};

// What the knife rides on.
class KnifePostion : public Component {
 public:
  std::vector<Template<Knife>> knifes;
  Ref<Knife> knifeNow;

  void ChangeKnifeChoose(int index);
  void ChangeKnifeChoose();  // to the one picked in the strip
};

// One slice.
class RadishPart : public Component {
 public:
  Ref<Object> pointUp;    // where the knife waits above it
  Ref<Object> pointDown;  // and where the knife stops
  Ref<SpriteView> sprite;
  Ref<SpriteView> rim;   // its outline, which lies behind the whole radish while the slice is part of it
  Sprite look, outline;  // what the two show whole

  int KnifeOrder() const { return sprite->order - 1; }
  // The slice in front of it hides all of it and of its outline below its middle, which are then not drawn.
  void ShowTopOnly(bool isTopOnly);
  void FallAway();
};

// Any of the vegetables. It lies towards the player, so the first slice is the frontmost.
class Radish : public Component {
 public:
  std::vector<Ref<RadishPart>> radishParts;
  Ref<Face> face;
  Color juice;
};

// Each tap cuts the next slice off, and a fresh radish follows the last slice.
class CutRadishManager : public Component {
 public:
  Ref<LevelKit> kit;  // its chooser offers the radishes, its vertical one the knives
  std::vector<Template<Radish>> radishOrigin;
  Ref<KnifePostion> knifePostion;
  Ref<Object> pointRest;  // where the knife is laid down after a win

  Ref<Radish> radish;

  void ChangeRadish(int index);
  void ChangeRadishChoose() { ChangeRadish(kit->chooser->Choice()); }

  void OnStart() override;
  void OnFrame() override;

 private:
  bool CanCut() const { return !kit->isDoneGame && numNow < Count(radish->radishParts); }
  Tween MoveKnife(const Object& point, float seconds);
  void Cut();
  void NextRadish();
  void WinGame();

  int numNow = 0;    // the next slice
  int numValue = 0;  // the kind of radish
};

}  // namespace Pelquin::CutRadish
