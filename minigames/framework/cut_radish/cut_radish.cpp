#include "minigames/framework/cut_radish/cut_radish.h"

#include "core/game_manager.h"

namespace Pelquin::CutRadish {
namespace {

enum Sound { kCut, kFresh };  // the kit's clips, as radish.json lists them

constexpr float kStrokeSeconds = 0.1f;

}  // namespace

void Knife::ChangeSortingLayer(int order) {
  for (SpriteView& view : spriteRender) view.order = order;
}

void KnifePostion::ChangeKnifeChoose(int index) {
  const Ref<Knife> old = std::exchange(knifeNow, Spawn(knifes.at(index), Owner()));
  if (!old) return;
  knifeNow->ChangeSortingLayer(old->spriteRender.front()->order);
  old->Owner().DestroyNow();
  Animate(knifeNow).Wobble(8, 0.5f);
}

void KnifePostion::ChangeKnifeChoose() { ChangeKnifeChoose(GameManager::Instance()->numChooseVertical); }

void RadishPart::ShowTopOnly(bool isTopOnly) {
  // In the sprites' pixels from their middle. A slice is drawn 48 below the one behind it, and its top edge
  // lies 2 or more above the middle of that one, its outline 12 or more.
  constexpr float kShownFrom = -5;
  const auto shown = [&](const Sprite& whole) {
    const Rect bounds = whole.PixelBounds();
    return isTopOnly ? whole.Part({{0, (kShownFrom - bounds.min.y) / bounds.Size().y}, {1, 1}}) : whole;
  };
  sprite->sprite = shown(look);
  rim->sprite = shown(outline);
}

void RadishPart::FallAway() {
  rim->order = KnifeOrder();
  const Vec2 fall(Random::Range(-0.6f, 0.6f), Random::Range(-0.6f, -0.25f));
  Animate().Move(fall, 0.15f).Relative();
  Animate().Rotate(fall.x * 30, 0.15f);
  // Smaller, so that the heap shows each slice.
  Animate().Scale(0.74f, 0.15f);
}

void CutRadishManager::OnStart() {
  kit->Begin({.onChoice = [this] { ChangeRadishChoose(); },
              .onVerticalChoice = [this] { knifePostion->ChangeKnifeChoose(); },
              .onGoal = [this] { WinGame(); }});
  if (kit->IsChallenge()) {
    // The script names radishes only, but a win moves both counters.
    const int knife = kit->ChallengeVariant("currentLevelCutDocK", Count(knifePostion->knifes));
    if (!kit->IsScripted()) knifePostion->ChangeKnifeChoose(knife);
  }
  ChangeRadish(kit->Variant("currentLevelCutDoc", Count(radishOrigin)));
}

void CutRadishManager::ChangeRadish(int index) {
  numNow = 0;
  numValue = index;
  if (radish) radish->Owner().DestroyNow();
  radish = Spawn(radishOrigin.at(index), Owner());
  Animate(radish).Punch({0.16f, -0.1f}, 0.4f);

  // A stroke that was meant for the old radish must not land on this one.
  Animate(knifePostion).Kill();
  const RadishPart& first = radish->radishParts.front();
  MoveKnife(first.pointUp, 0.2f);
  knifePostion->knifeNow->ChangeSortingLayer(first.KnifeOrder());
}

Tween CutRadishManager::MoveKnife(const Object& point, float seconds) {
  return Animate(knifePostion).MoveInWorld(point.WorldPosition(), seconds);
}

void CutRadishManager::OnFrame() {
  if (!CanCut() || !kit->Tapped()) return;
  const RadishPart& part = radish->radishParts[numNow];
  kit->tutorial->Learn();
  knifePostion->knifeNow->ChangeSortingLayer(part.KnifeOrder());
  MoveKnife(part.pointDown, kStrokeSeconds).OnDone([this] { Cut(); });
}

void CutRadishManager::Cut() {
  // Quick taps overlap their strokes, so more can arrive than there are slices.
  if (!CanCut()) return;
  const auto& parts = radish->radishParts;
  RadishPart& part = parts[numNow++];
  kit->soundAll->PlayFxSound(kCut, 0.9f + 0.03f * numNow);
  Particles::Burst(Owner(), "radish/juice", part.Owner().WorldPosition(), radish->juice).Order(1000);
  part.FallAway();
  if (numNow < Count(parts)) parts[numNow]->ShowTopOnly(false);
  radish->face->React("radish/wince");
  if (numNow == Count(parts) / 2) radish->face->SetMood("radish/worry");
  kit->missionCount->CheckMissionDone();

  if (numNow < Count(parts)) {
    MoveKnife(parts[numNow]->pointUp, kStrokeSeconds);
  } else {
    MoveKnife(part.pointUp, kStrokeSeconds).OnDone([this] { NextRadish(); });
  }
  Vibration::Vibrate(40);
}

void CutRadishManager::NextRadish() {
  ChangeRadish(numValue);
  Particles::Burst(Owner(), "radish/fresh", radish->Owner().WorldPosition()).Order(1000);
  kit->soundAll->PlayFxSound(kFresh);
  Log::Info("change knife");
  if (!kit->IsChallenge()) kit->OfferBreak();
}

void CutRadishManager::WinGame() {
  if (!kit->Win()) return;
  radish->face->SetMood("radish/smile");
  // Out of the way of the photograph. This outlasts the holder's own moves, so it ends where it should.
  Animate(knifePostion->knifeNow).MoveInWorld(pointRest->WorldPosition(), 0.6f);
  Animate(knifePostion->knifeNow).Rotate(-82, 0.6f).Eased(Ease::OutBack);
  Particles::Burst(Owner(), "ui/stars", knifePostion->Owner().WorldPosition()).Order(1000);
}

}  // namespace Pelquin::CutRadish
