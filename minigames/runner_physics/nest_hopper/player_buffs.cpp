/*
 * Switches boosters on and off by type. PlayerBuffer finds the buff, which sets its flag, raises
 * its event and then shows or hides its picture; the effect on play comes from whoever listens to
 * the events.
 */
#include "minigames/runner_physics/nest_hopper/player_buffs.h"

namespace Glimer::Minigame::HoriEndless {

void PlayerBuff::Activate() {
  isActive = true;
  // The flag is already set, so a listener that asks IsActive gets the new state.
  OnActivateBuff();
  ToggleVisual(true);
}

void PlayerBuff::Deactivate() {
  isActive = false;
  OnDeactivateBuff();
  ToggleVisual(false);
}

void BubbleBuff::ToggleVisual(bool isOn) {
  // Grows from nothing, slightly past full size and back.
  if (isOn) Animate(visual->SetScale(0)).Scale(1, 0.25f).Eased(Ease::OutBack);
  visual->SetActive(isOn);
}

void BubbleBuff::Deactivate() {
  PlayerBuff::Deactivate();
  SpawnFx(fxPopBubble, visual->WorldPosition());
}

void LifeboayBuff::ToggleVisual(bool isOn) {
  for (Object& visual : arrVisual) visual.SetActive(isOn);
}

void PlayerBuffer::Activate(TypeBuff type) {
  if (PlayerBuff* buff = TryGetBuff(type)) buff->Activate();
}

void PlayerBuffer::Deactivate(TypeBuff type) {
  if (PlayerBuff* buff = TryGetBuff(type)) buff->Deactivate();
}

PlayerBuff* PlayerBuffer::TryGetBuff(TypeBuff type) const {
  if (dictBuffs.contains(type)) return dictBuffs.at(type).Get();
  Log::Error("--- BUFF {} DOES NOT EXIST!!! ---", NameOf(type));
  return nullptr;
}

}  // namespace Glimer::Minigame::HoriEndless
