#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;
class Particles;
class TweenPlayer;

namespace Pelquin {

// The celebration of a success, in any game: the UiController's `UIEmoji`.
class UIInGame : public UICanvas {
 public:
  struct Praise {
    Sprite picture;
    std::string word;  // as its voice clip says it
  };

  Ref<TweenPlayer> praiseAnimation;
  Ref<TweenPlayer> fadeAnimation;
  Ref<Image> imgCamThan;
  Ref<Label> txtCamThan;
  Ref<Particles> psConfetti1;
  Ref<Particles> psConfetti2;
  std::vector<Praise> spriteCamThan;

  // Confetti, a random praise with its voice, and a buzz. It also hides the normal overlay's Next.
  void TurnOnEmoji();
  void HidePraise();
  void PlayFxConfetti1();
  void FadeImg();  // a white flash
};

UIInGame& AddSuccessOverlay(Object& canvas);

}  // namespace Pelquin
