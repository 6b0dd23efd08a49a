/*
 * Gives the water and the traps their effect on the chicken, and makes the piranhas leap. The
 * water has two triggers: one only splashes, the other loses the run and silences both until
 * Recover. The piranha reads the surface height from that same water object and reaches the level
 * through its trap.
 */
#include "minigames/runner_physics/nest_hopper/water.h"

#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"

namespace Glimer::Minigame::HoriEndless {

void DieCheckBox::AddListeners() {
  waterContatEvent->EnterTrigger2D.Add(*this, &DieCheckBox::EnterWaterTrigger);
  dieCheckEvent->EnterTrigger2D.Add(*this, &DieCheckBox::EnterDieTrigger);
}

void DieCheckBox::RemoveListeners() {
  waterContatEvent->EnterTrigger2D.Remove(*this);
  dieCheckEvent->EnterTrigger2D.Remove(*this);
}

void DieCheckBox::Recover() {
  // Only a triggered box has lost its listeners. Clearing the flag in the same step makes a second
  // Recover do nothing, so they are not added twice.
  if (std::exchange(isTriggered, false)) AddListeners();
}

void DieCheckBox::EnterWaterTrigger(Collider& collider) {
  if (!IsPlayer(collider)) return;
  Play(ScreamChickenSound::WATER_DROP);
  // Follows the player sideways but takes its height from the water, so splashes lie level.
  SpawnFx(fxWaterDrop, {PlayerPosition().x, Owner().WorldPosition().y + fxOffsetYPlayerSplash},
          LevelManager().themeController->Current().foam);
}

void DieCheckBox::EnterDieTrigger(Collider& collider) {
  if (!IsPlayer(collider)) return;
  isTriggered = true;
  Play(ScreamChickenSound::WATER_DROP);
  LevelManager().Endgame(LevelResult::Lose);
  // Both go, so a chicken still moving in the water neither splashes nor loses again.
  RemoveListeners();
}

void WaterSwimPlatform::OnStart() {
  collideEvent->OnEnterCollide.Add(*this, &WaterSwimPlatform::EnterCollide2D);
  collideEvent->OnExitCollide.Add(*this, &WaterSwimPlatform::ExitCollide2D);
}

void WaterSwimPlatform::EnterCollide2D(const Contact& collision) {
  if (IsPlayer(collision.other)) Player().movement->ToggleSwimIdle(true);
}

void WaterSwimPlatform::ExitCollide2D(const Contact& collision) {
  if (IsPlayer(collision.other)) Player().movement->ToggleSwimIdle(false);
}

void ObjectTrap::EnterTrigger(Collider& collider) {
  // A body that drifts into a trap after death sets off neither the hit nor the bite.
  if (!IsPlayer(collider) || Player().IsDead) return;
  Player().OnCollideDeadlyTrap();
  OnBitePlayer();
}

void PiranhaMovement::OnStart() {
  // Both moves aim at heights worked out from this one, so repeats do not drift. With the picture
  // facing left, -90 turns it up and 90 down. By default one round takes 2 + 0.25 + 2 + 2 = 6.25
  // seconds.
  defaultPos = Owner().Position();
  Animate()
      .Sequence()
      .ThenCall([this] { Owner().SetAngle(-90); })
      .Then(Animate().MoveY(defaultPos.y + heightJump, jumpTime).Eased(Ease::InQuad))
      .ThenWait(0.25f)
      .ThenCall([this] { Owner().SetAngle(90); })
      .Then(Animate().MoveY(defaultPos.y, jumpTime).Eased(Ease::InQuad))
      .ThenWait(2)
      .Repeat();
  objectTrap->OnBitePlayer.Add(*this, [this] {
    objectTrap->LevelManager().soundController->PlaySound(ScreamChickenSound::PIRANHA_BITE);
  });
}

void PiranhaMovement::OnFrame() {
  const PlatformLevelManager& level = objectTrap->LevelManager();
  const float surface = level.dieCheckBox->GetSurfaceY();
  const Vec2 at = Owner().WorldPosition();
  // Goes on only when the surface has been crossed since the last change. With the surface at 1, a
  // rise from 0.9 to 1.2 splashes once, and the next splash waits for the way down.
  if (isSplash ? at.y > surface : at.y < surface) return;
  isSplash = !isSplash;
  SpawnFx(fxSplashSmall, {at.x, surface}, level.themeController->Current().foam);
  PlaySoundWaterSplash();
}

void PiranhaMovement::PlaySoundWaterSplash() const {
  const PlatformLevelManager& level = objectTrap->LevelManager();
  // Measured sideways only; farther off, the splash is still seen but not heard.
  if (std::abs(level.player->Owner().WorldPosition().x - Owner().WorldPosition().x) > soundDistanceThreshhold)
    return;
  level.soundController->PlaySound(ScreamChickenSound::WATER_DROP_SHORT);
}

}  // namespace Glimer::Minigame::HoriEndless
