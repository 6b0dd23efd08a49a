/*
 * Keeps one picture in play and decides what follows it. OnFrame drives the picture until time
 * runs out, and its ActDone leads to OnFinshed, which ends a challenge with a win or, in free
 * play, starts the routine that swaps in the next picture. Pictures call back for the instruction
 * text, the tray and the pop effects.
 */
#include "minigames/framework/kneading/kneading.h"

#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_in_game.h"

namespace Pelquin::Kneading {

void LevelManagerPan::OnStart() {
  LevelManager::OnStart();
  kit->Begin({.onVerticalChoice = [this] { ChoosePan(); }, .onTimeOut = [this] { TimeOut(); }});
  if (kit->IsChallenge()) return ChangePan(kit->CountedVariant("currentLevelPan", Count(listLevels)));

  ChangePan(0);
  listLevelCurrentNormal = kit->verticalChooser->FreeItems();
  After(1, [this] { kit->uILeftMove->AutoMove(); });
}

void LevelManagerPan::OnFrame() {
  if (!isTimeOut) currentLvl->OnUpdate();
}

// The old picture is destroyed before the new one is spawned. ActDone belongs to the picture, so
// it is hooked up anew each time, and the pop effects are raised again because the new picture was
// added after them.
void LevelManagerPan::ChangePan(int index) {
  if (currentLvl) currentLvl->Owner().DestroyNow();
  currentLvl = Spawn(listLevels.at(index), Owner());
  currentLvl->Init();
  if (!kit->IsChallenge()) kit->verticalChooser->SetChoice(index);
  currentLvl->ActDone.Add(*this, &LevelManagerPan::OnFinshed);
  PrefabClick->Owner().BringToFront();
}

void LevelManagerPan::ChoosePan() {
  const int index = kit->verticalChooser->Choice();
  ChangePan(index);
  if (std::ranges::count(listLevelCurrentNormal, index) == 0) listLevelCurrentNormal.push_back(index);
  kit->uILeftMove->AutoMove();
}

void LevelManagerPan::Instruct(GameState stage) {
  kit->txtInstruction->text = stage == GameState::PopIt ? popInstruction : collageInstruction;
  kit->txtInstruction->SetActive(true);
  Animate(kit->txtInstruction).Punch(Vec2(0.15f), 0.4f);
}

void LevelManagerPan::ShowTray(bool isShown) {
  constexpr float kSeconds = 0.35f;
  // A hide still under way would otherwise switch off the tray when it finished, even if it had
  // just been shown again.
  Animate(tray).Kill();
  if (isShown) {
    tray->SetActive(true);
    Animate(tray).Scale(1, kSeconds).Eased(Ease::OutBack);
  } else {
    Animate(tray).Scale(0, kSeconds).Eased(Ease::InBack).OnDone([this] { tray->SetActive(false); });
  }
}

void LevelManagerPan::ShowPop(Vec2 worldPosition) {
  constexpr float kSeconds = 0.3f;
  // Taken from a pool, so scale and colour are set afresh: the last use left it enlarged and faded
  // out.
  Object& burst = PrefabClick->Take().SetWorldPosition(worldPosition).SetScale(0.6f);
  burst.Get<Image>()->color = kWhite;
  Animate(burst).Fade(0, kSeconds).Eased(Ease::InQuad);
  Animate(burst).Scale(1.2f, kSeconds).OnDone([this, &burst] { PrefabClick->Return(burst); });
}

void LevelManagerPan::OnFinshed() {
  if (!kit->Decide()) return;
  kit->Celebrate();
  if (kit->IsChallenge()) {
    kit->ShowWin(1.5f);
  } else {
    Start(NextPan());
  }
}

Routine LevelManagerPan::NextPan() {
  co_await Yielders::Get(1.5f);
  kit->OfferBreak();
  // Wraps round the list: with four pictures, position 3 is followed by (3 + 1) % 4 = 0.
  indexLevelCurrent = (indexLevelCurrent + 1) % Count(listLevelCurrentNormal);
  ChangePan(listLevelCurrentNormal[indexLevelCurrent]);
  kit->isDoneGame = false;

  UI::UiController& ui = UI::UiController::Instance();
  ui.UIEmoji->HidePraise();
  ui.UIInGameNormal->btnNextLevel->SetActive(true);
}

}  // namespace Pelquin::Kneading
