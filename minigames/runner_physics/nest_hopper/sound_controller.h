#pragma once

#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"

namespace Glimer::Minigame::HoriEndless {

class PlayerController;

// clang-format off
enum class ScreamChickenSound {
  WATER_DROP, CHICKEN_DIE, CHICKEN_TAP, LAND_GROUND, FINISH, BRIDGE_BREAK, PIRANHA_BITE, WATER_DROP_SHORT,
  PUMPKIN_BREAK, CLICK_BUTTON, GET_BUBBLE, GET_LIFEBOAY, POP_BUBBLE, JUMP_JELLY,
};
// clang-format on

// Plays the runner's effects through the shell.
class SoundController : public Component {
 public:
  bool isEnabled = true;  // off under voice control, where the game would hear itself

  Clip waterSplash = "chicken/water_splash";
  std::vector<Clip> chickenDie;  // by TypeSkin
  std::vector<Clip> chickenTap;
  Clip landGround = "chicken/land_ground";
  Clip finish = "chicken/finish";
  Clip bridgeBreack = "chicken/bridge_break";
  Clip piranhaBite = "chicken/piranha_bite";
  Clip waterDropShort = "chicken/water_drop_short";
  Clip pumpkinBreak = "chicken/pumpkin_break";
  Clip getBubble = "chicken/get_bubble";
  Clip getLifeboay = "chicken/get_lifeboay";
  Clip popBubble = "chicken/pop_bubble";
  Clip jumpJelly = "chicken/jump_jelly";

  void Init(PlayerController& player);
  void PlaySound(ScreamChickenSound sound) const;

 private:
  Clip ClipOf(ScreamChickenSound sound) const;

  Ref<PlayerController> playerController;
};

}  // namespace Glimer::Minigame::HoriEndless
