#include "minigames/framework/animal_tooth/animal_tooth.h"

#include "engine/physics/physics.h"

namespace Pelquin::Tooth {
namespace {

enum Sound { kBite, kPull };  // the kit's clips, as tooth.json lists them

constexpr float kSinkWhenPulled = 0.42f;

// A copy of the tooth leaps out of the mouth and drops into the pond.
void Fling(const SpriteView& tooth, Object& stage) {
  Object& copy = stage.Add("flyingTooth").SetWorldPosition(tooth.Owner().WorldPosition());
  copy.With<SpriteView>(tooth.sprite).Order(20);
  const float side = copy.Position().x < 0 ? -1 : 1;
  Animate(copy).Jump({side * 7.0f, -20}, 14, 1, 0.9f);
  Animate(copy).Rotate(side * -540, 0.9f).Linear();
  copy.Destroy(0.9f);
}

}  // namespace

void AnimalChange::ChangeObjDead() {
  objAnimalClose->SetActive(true);
  objAnimalOpen->SetActive(false);
  Animate().Punch({0.14f, -0.22f}, 0.5f);
}

void AnimalTooth::OnStart() {
  kit->Begin({.onChoice = [this] { ChangeChooseAnimal(); }});
  ChangeAnimal(kit->Variant("currentLevelTooth", Count(animalOrigins)));
}

void AnimalTooth::ChangeAnimal(int index) {
  reset_.Stop();
  if (animalChange) animalChange->Owner().DestroyNow();
  animalChange = Spawn(animalOrigins.at(index), Owner());
  toothAll = Spawn(toothOrigin, animalChange->objAnimalOpen);
  Animate(animalChange).Punch({-0.08f, 0.1f}, 0.45f);
  objCrack->SetActive(false);
  kit->isDoneGame = false;
  Init();
}

void AnimalTooth::Init() {
  const int teeth = Count(toothAll->box2D);
  numRandom = Random::Range(0, teeth);
  numCount = 0;
  if (!kit->IsChallenge()) return;
  toothAll->spriteTooths[numRandom]->sprite = Random::Pick(spriteToothDecay);
  // There is an even number of teeth, so the trap's mirror image is always a healthy one.
  kit->tutorial->ShowTap(toothAll->box2D[teeth - 1 - numRandom]->Owner());
}

void AnimalTooth::OnFrame() {
  if (!kit->Tapped()) return;
  const Collider* hit = Physics::OverlapPoint(PointerInWorld());
  for (int tooth = 0; hit && tooth < Count(toothAll->box2D); ++tooth) {
    if (toothAll->box2D[tooth] == hit) return tooth == numRandom ? Bite() : Pull(tooth);
  }
}

void AnimalTooth::Pull(int tooth) {
  SpriteView& view = toothAll->spriteTooths[tooth];
  Fling(view, Owner());
  Particles::Burst(Owner(), "ui/sparkle", view.Owner().WorldPosition());
  view.sprite = spriteOffTooth;
  view.Owner().MoveBy({0, -kSinkWhenPulled});
  toothAll->box2D[tooth]->RemoveNow();
  Animate(animalChange).Punch({0.02f, -0.02f}, 0.25f);

  kit->tutorial->Learn();
  kit->soundAll->PlayFxSound(kPull, 1 + 0.06f * numCount);
  Vibration::Vibrate(40);
  ++numCount;
  if (kit->IsChallenge()) CheckWin();
}

void AnimalTooth::CheckWin() {
  if (numCount == Count(toothAll->box2D) - 1) kit->Win();
}

void AnimalTooth::Bite() {
  animalChange->ChangeObjDead();
  fxCrack->Play();
  objCrack->SetActive(true);
  objCrack->Get().Restart();
  kit->soundAll->PlayFxSound(kBite);
  Vibration::Vibrate(70);
  if (kit->IsChallenge()) {
    kit->Lose();
  } else if (kit->Decide()) {
    reset_ = Start(DelayReset());
  }
}

// A bite in free play costs nothing: after a beat the animal opens its mouth again.
Routine AnimalTooth::DelayReset() {
  co_await Yielders::Get(1);
  kit->OfferBreak();
  ChangeChooseAnimal();
}

}  // namespace Pelquin::Tooth
