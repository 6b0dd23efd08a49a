/*
 * Maps each game event to a clip and plays it through the shared sound manager, unless sounds are
 * switched off. Two of the events depend on the skin that the chicken wears at that moment, so
 * Init must supply the player before either is played.
 */
#include "minigames/runner_physics/nest_hopper/sound_controller.h"

#include "core/sound_manager.h"
#include "minigames/runner_physics/nest_hopper/player_controller.h"

namespace Glimer::Minigame::HoriEndless {

void SoundController::Init(PlayerController& player) { playerController = player; }

void SoundController::PlaySound(ScreamChickenSound sound) const {
  if (!isEnabled) return;
  Pelquin::SoundManager& soundManager = Pelquin::SoundManager::Instance();
  // The button's click has its own call in the manager and never reaches ClipOf.
  if (sound == ScreamChickenSound::CLICK_BUTTON) return soundManager.PlaySoundButton();
  soundManager.PlayFxSound(ClipOf(sound));
}

Clip SoundController::ClipOf(ScreamChickenSound sound) const {
  // As a lambda, this touches the player only in the two cases that call it; the other sounds need
  // no player.
  const auto skin = [this] { return static_cast<int>(playerController->skinChanger->typeSkin); };
  using enum ScreamChickenSound;
  // clang-format off
  switch (sound) {
    case WATER_DROP: return waterSplash;
    // The lists must hold a clip for every skin, as at() throws beyond their end.
    case CHICKEN_DIE: return chickenDie.at(skin());
    case CHICKEN_TAP: return chickenTap.at(skin());
    case LAND_GROUND: return landGround;
    case FINISH: return finish;
    case BRIDGE_BREAK: return bridgeBreack;
    case PIRANHA_BITE: return piranhaBite;
    case WATER_DROP_SHORT: return waterDropShort;
    case PUMPKIN_BREAK: return pumpkinBreak;
    case GET_BUBBLE: return getBubble;
    case GET_LIFEBOAY: return getLifeboay;
    case POP_BUBBLE: return popBubble;
    case JUMP_JELLY: return jumpJelly;
    default: return {};
  }
  // clang-format on
}

}  // namespace Glimer::Minigame::HoriEndless
