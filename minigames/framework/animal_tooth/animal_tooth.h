#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Tooth {

void BuildScene(Scene& scene);

// An animal's two looks.
class AnimalChange : public Component {
 public:
  Ref<Object> objAnimalOpen;
  Ref<Object> objAnimalClose;

  void ChangeObjDead();
};

// A mouthful of teeth; index i of both lists is tooth i. A pulled tooth has lost its collider.
class ToothAll : public Component {
 public:
  std::vector<Ref<Collider>> box2D;
  std::vector<Ref<SpriteView>> spriteTooths;
};

// One tooth makes the animal bite. In the challenge it shows its decay, and all the others must come out in
// time; in free play it looks like the rest.
class AnimalTooth : public Component {
 public:
  Ref<LevelKit> kit;
  std::vector<Template<AnimalChange>> animalOrigins;
  Template<ToothAll> toothOrigin;
  Sprite spriteOffTooth;
  std::vector<Sprite> spriteToothDecay;
  Ref<Particles> fxCrack;
  Ref<TweenPlayer> objCrack;

  Ref<AnimalChange> animalChange;
  Ref<ToothAll> toothAll;

  void ChangeAnimal(int index);
  void ChangeChooseAnimal() { ChangeAnimal(kit->chooser->Choice()); }

  void OnStart() override;
  void OnFrame() override;

 private:
  void Init();
  void Pull(int tooth);
  void CheckWin();
  void Bite();
  Routine DelayReset();

  int numRandom = 0;  // the trap
  int numCount = 0;   // teeth pulled in this try
  Task reset_;
};

}  // namespace Pelquin::Tooth
