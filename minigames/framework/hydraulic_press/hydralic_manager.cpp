/*
 * Runs the press game: items ride a belt under a press, and the kit keeps the goal and the clock.
 * The belt is a queue, oldest first, that is refilled from a pool whenever its front item passes
 * the end. Boosters raise the speed of belt or press for a limited time. Reaching the goal only
 * marks the round as won; the result is given when time runs out, and END_GAME then stops belt,
 * boosters and press.
 */
#include "minigames/framework/hydraulic_press/hydralic_manager.h"

#include <stdexcept>

namespace Pelquin::Hydra {
namespace {

constexpr Color kNight = Color::Hex(0x131a35);
constexpr float kTutorialSeconds = 5;

}  // namespace

void HydralicManager::StartLevel() { throw std::logic_error("not implemented: the press starts by itself"); }

void HydralicManager::OnStart() {
  LevelManager::OnStart();
  Camera::Main()->background = kNight;
  conveyor->SetSpeed(false);
  FillBelt();
  uiController->Init();

  kit->missionTime->SetNotOnly5s();
  kit->Begin({.onGoal = [this] { OnTarget(); }, .onTimeOut = [this] { OnTimeOut(); }});
  // After a win the belt runs on until the kit shows the win; a loss halts at once in OnTimeOut.
  kit->winShown.Add(*this, &HydralicManager::Halt);
  hydralicMove->ActionHit.Add(*this, &HydralicManager::OnHydraHit);

  kit->tutorial->ShowTap(handTutorial);
  After(kTutorialSeconds, [this] { kit->tutorial->Learn(); });
}

void HydralicManager::OnDestroy() {
  // The main camera may already be gone when the scene is torn down.
  if (const Ref<Camera> camera = Camera::Main()) camera->background = kWhite;
}

void HydralicManager::OnStep() {
  if (CurrentGameState == GameState::IN_GAME) hydralicMove->OnFixedUpdate();
}

void HydralicManager::OnFrame() {
  if (CurrentGameState == GameState::END_GAME) return;
  MoveItems();
  RunBoosters();
  hydralicMove->OnUpdate();
}

void HydralicManager::FillBelt() {
  while (Count(listItemBreaks) < MaxItemSpawn) {
    // Walks through the ids in a circle: with three of them, index 3 goes back to 0. It is checked
    // on each turn because RemoveItem may also have shortened the list.
    indexCurrentSpawn = IndexOrFirst(indexCurrentSpawn, Count(listIdItemSqawn));
    const Vec3 place = listItemBreaks.empty()
                           ? transformSpawnItem->WorldPosition()
                           : listItemBreaks.back()->Owner().WorldPosition() + Vec3(offSetX, 0, 0);
    ItemBroken& item = *prefabItem->Take().SetWorldPosition(place).Get<ItemBroken>();
    item.Setup(listIdItemSqawn.at(indexCurrentSpawn++));
    // A break is only noted here; the sound for it is chosen when the press reports its hit.
    item.ActionBroke.Add(*this, [this] { isBroke = true; });
    listItemBreaks.emplace_back(item);
  }
}

void HydralicManager::MoveItems() {
  for (ItemBroken& item : listItemBreaks) item.OnUpdateMove(isTransferX4);
  // Needs an item on the belt, so MaxItemSpawn must be at least 1. Items travel towards lower x
  // and are queued in order, so checking the front one is enough.
  ItemBroken& oldest = listItemBreaks.front();
  if (oldest.Owner().WorldPosition().x >= transformEndItem->WorldPosition().x) return;
  // Unsubscribed before it returns to the pool, or the same item would report twice when FillBelt
  // takes it again.
  oldest.ActionBroke.Remove(*this);
  prefabItem->Return(oldest.Owner());
  listItemBreaks.erase(listItemBreaks.begin());
  FillBelt();
}

void HydralicManager::RemoveItem(int id) {
  const auto found = std::ranges::find(listIdItemSqawn, id);
  // Takes out the first match alone, and items already on the belt stay there. An unknown id
  // changes nothing.
  if (found != listIdItemSqawn.end()) listIdItemSqawn.erase(found);
}

void HydralicManager::SetTransferX4() {
  // Starting again while the booster runs gives the full time anew instead of adding to it.
  timeTransferX4 = 0;
  isTransferX4 = true;
  conveyor->SetSpeed(true);
}

void HydralicManager::SetHydraX4() {
  timeHydraX4 = 0;
  isHydraX4 = true;
  hydralicMove->SetSpeedX3(true);
}

void HydralicManager::RunBoosters() {
  // Gives whether the booster goes on.
  const auto run = [this](float& seconds, UiBooster& button) {
    seconds += Time::Delta();
    button.ShowSecondsLeft(data->TimeBonus - seconds);
    // With a TimeBonus of 10, the frame that reaches 10.02 ends the booster, and the normal speed
    // returns in that same frame.
    return seconds <= data->TimeBonus;
  };
  if (isTransferX4) {
    isTransferX4 = run(timeTransferX4, uiController->btnTransferX4);
    conveyor->SetSpeed(isTransferX4);
  }
  if (isHydraX4) {
    isHydraX4 = run(timeHydraX4, uiController->btnHydraX4);
    hydralicMove->SetSpeedX3(isHydraX4);
  }
}

void HydralicManager::OnHydraHit() {
  fxKhoi->Play();
  Animate().Shake({0, hydralicMove->isTapDown ? 0.14f : 0.05f}, 0.25f);
  // Reads and clears the mark together, so a break counts for one hit and the next starts fresh.
  if (std::exchange(isBroke, false)) {
    soundManager->PlayHitDone();
  } else {
    soundManager->PlayHitFalse();
  }
}

void HydralicManager::OnTarget() {
  // Celebrates once, however often the goal is reported.
  if (std::exchange(isWin, true)) return;
  kit->txtInstruction->text = "That's enough to win. Keep going!";
  Particles::Burst(kit->hud, "ui/stars", kit->missionCount->Owner().WorldPosition());
}

void HydralicManager::OnTimeOut() {
  if (isWin) {
    kit->Win();
  } else {
    Halt();
    kit->Lose(0);
  }
}

void HydralicManager::Halt() {
  CurrentGameState = GameState::END_GAME;
  conveyor->Stop();
}

}  // namespace Pelquin::Hydra
