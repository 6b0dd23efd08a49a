/*
 * Runs a cutting game: the knife glides by itself, a tap brings it down, and the cut sends a slice
 * flying to the dish. OnStart gives the kit its callbacks and then sets up a challenge or free
 * play, and OnFrame turns taps into strokes that end in Cut. Free play stores a position in the
 * list of free foods, whereas ChangeRadish takes an index into all the foods, so the two numbers
 * must not be mixed.
 */
#include "minigames/framework/master_chef/master_chef.h"

namespace Pelquin::MasterChef {
namespace {

enum Sound { kSlice, kPlop };  // the kit's clips, as the levels' data lists them

constexpr float kStrokeSeconds = 0.05f;
constexpr float kSpreadPerCut = 0.002f;
constexpr float kFlightSeconds = 0.55f;

}  // namespace

void MasterChefManager::OnStart() {
  kit->Begin({.onChoice = [this] { ChooseRadish(); },
              .onGoal = [this] { WinGame(); },
              .onTimeOut = [this] { cook->SetMood("chef/worry"); }});
  kit->IsChallenge() ? SetUpChallenge() : SetUpNormal();
}

void MasterChefManager::SetUpChallenge() {
  const int kinds = Count(radishOrigin);
  ChangeRadish(kit->IsScripted() ? kit->ScriptedVariant(kinds)
                                 : kit->CountedVariant("currentLevelCutNgang", kinds));
  kit->missionCount->Init(true);
}

// The list must hold at least one food, because at() throws on an empty one.
void MasterChefManager::SetUpNormal() {
  listLevelCurrentNormal = kit->chooser->FreeItems();
  indexLevelCurrent = Store::GetIndex(IndexKey(), Count(listLevelCurrentNormal));
  kit->chooser->SetChoice(listLevelCurrentNormal.at(indexLevelCurrent));
  ChangeRadish(kit->chooser->Choice());
  ShowBest();
}

void MasterChefManager::ChangeRadish(int index) {
  Log::Error("{}", index);
  // There is no food yet on the first call.
  if (radishTopTop) radishTopTop->Owner().DestroyNow();
  radishTopTop = Spawn(radishOrigin.at(index), Owner());
  Animate(radishTopTop).Punch({-0.06f, 0.2f}, 0.45f);
}

void MasterChefManager::ChooseRadish() {
  ChangeRadish(kit->chooser->Choice());
  listLevelCurrentNormal = kit->chooser->FreeItems();
  // A negative place means that the choice is not in the free list. The stored position then stays
  // as it was.
  if (const int place = kit->chooser->PlaceOfChoice(); place >= 0)
    Store::SetInt(IndexKey(), indexLevelCurrent = place);
}

void MasterChefManager::ShowBest() {
  txtHighscore->text = fmt::format("HIGHSCORES: {}", std::max(Store::GetInt(BestKey()), 0));
}

void MasterChefManager::OnFrame() {
  if (!kit->Tapped()) return;
  kit->tutorial->Learn();
  // The cut waits for the end of the stroke, so it lands where the knife has glided to by then.
  Animate(knifePostion).Move(pointDown->Position(), kStrokeSeconds).OnDone([this] { Cut(); });
}

void MasterChefManager::Cut() {
  // The knife goes back up even when the game has ended during its stroke, so that it is not left
  // down in the food.
  Animate(knifePostion).Move(pointUp->Position(), kStrokeSeconds);
  if (kit->isDoneGame) return;

  Object& food = radishTopTop->Owner();
  // Across, the cut follows the knife; in height, it follows the food, so that the marks lie in
  // one row.
  const Vec2 place(knifePostion->WorldPosition().x, food.WorldPosition().y);
  // Fifty cuts widen a food from 1 to 1.1. This comes before the mark is placed, so that a cut's
  // own widening does not shift its mark, which is a child of the food.
  food.SetScale(food.Scale().x + kSpreadPerCut, food.Scale().y);
  Spawn(objCut, food).Tint(radishTopTop->flesh).Owner().SetWorldPosition(place);

  Animate(food).Punch({0.01f, -0.08f}, 0.22f);
  radishTopTop->face->React("chef/wince");
  Particles::Burst(Owner(), "ui/crumbs", place, radishTopTop->flesh);
  Serve(place);

  kit->missionCount->CheckMissionDone();
  kit->soundAll->PlayFxSound(kSlice, Random::Cosmetic().Range(0.92f, 1.1f));
  Vibration::Vibrate(30);
}

void MasterChefManager::Serve(Vec2 from) {
  Object& slice = Owner().Add("slice").SetWorldPosition(from);
  slice.With<SpriteView>(radishTopTop->slice).Order(30);
  // The turn, the shrinking and the jump take equally long, so the slice has its final size as it
  // lands.
  Animate(slice).Rotate(-300, kFlightSeconds).Linear();
  Animate(slice).Scale(0.5f, kFlightSeconds).Eased(Ease::InCubic);
  const Vec2 opening = Vec2(dish->Position()) + Vec2(0, 0.8f);
  const float height = Random::Cosmetic().Range(5.0f, 7.0f);
  Animate(slice).Jump(opening, height, 1, kFlightSeconds).OnDone([this, &slice] {
    slice.Destroy();
    Animate(dish).Punch({0.1f, -0.12f}, 0.3f);
    cook->React("chef/joy", 0.3f);
    kit->soundAll->PlayFxSound(kPlop, Random::Cosmetic().Range(0.85f, 1.2f));
  });
}

// Both the kit's goal and ResetNormal end here, and the celebration runs only if the kit accepts
// the win.
void MasterChefManager::WinGame() {
  if (!kit->Win()) return;
  knifeMove->Get().Pause();
  cook->SetMood("chef/joy");
  radishTopTop->face->SetMood("chef/joy");
  Animate(*cook->Owner().Parent()).MoveY(0.6f, 0.18f).Relative().Yoyo(8);
  Particles::Burst(Owner(), "ui/stars", dish->WorldPosition());
}

void MasterChefManager::ResetNormal() {
  // Wraps round, so with three foods position 2 is followed by 0. The food on the board is not
  // changed here.
  indexLevelCurrent = (indexLevelCurrent + 1) % Count(listLevelCurrentNormal);
  Store::SetInt(IndexKey(), indexLevelCurrent);
  kit->uILeftMove->SetActive(false);
  // The count is submitted before ShowBest reads the stored record, so that a new best shows at
  // once.
  kit->SubmitBest(BestKey(), kit->missionCount->numNow);
  ShowBest();
  WinGame();
}

}  // namespace Pelquin::MasterChef
