#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;
class Particles;
class Still;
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
  Ref<Still> flash;  // what fadeAnimation fades
  Ref<Image> imgCamThan;
  Ref<Label> txtCamThan;
  Ref<Particles> psConfetti1;
  Ref<Particles> psConfetti2;
  std::vector<Praise> spriteCamThan;

  // Confetti, a random praise with its voice, and a buzz. It also hides the normal overlay's Next.
  void TurnOnEmoji();
  void HidePraise();
  void PlayFxConfetti1();
  // A white flash that fades from the whole screen in kFlashSeconds. What lies under it stands still
  // meanwhile, so what should move there comes on once it has gone.
  static constexpr float kFlashSeconds = 0.4f;
  void FadeImg();

 private:
  Routine HoldUnderFlash();
};

UIInGame& AddSuccessOverlay(Object& canvas);

}  // namespace Pelquin
