#pragma once

#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_view.h"

namespace Minigame::Kovra {

// Gives the button on its object the shell's click sound.
class ClickSFX : public Component {
 public:
  void PlaySFX();  // nothing without the shell's sound manager

  void OnStart() override;
};

// Starts an effect, and the effects below it, as if they had been playing for a while.
class ParticleSystemFForward : public Component {
 public:
  Ref<Particles> target;
  float fastForwardTime = 1;

  void OnEnable() override;
};

// Starts a figure's animation at a random point, so that a crowd does not move as one.
class RandomTrackTime : public Component {
 public:
  Ref<Skeleton> skeleton;

  void OnStart() override;
};

}  // namespace Minigame::Kovra

namespace Kovra::Morvatch {

// Gives each sprite below it the sprite of `sprites` that bears its object's name.
class ReplaceSpriteByName : public Component {
 public:
  std::vector<Sprite> sprites;
  std::vector<Ref<SpriteView>> renderers;  // still to replace
  std::vector<Ref<SpriteView>> replaced;

  // Every sprite below, hidden ones too, in tree order.
  void GetRenderer();
  // Those that find no sprite stay, to be tried again.
  void Replace();
};

}  // namespace Kovra::Morvatch
