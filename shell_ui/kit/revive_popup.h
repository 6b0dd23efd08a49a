#pragma once

#include <functional>
#include <string>

#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "shell_ui/ui_canvas.h"

namespace Pelquin {

class LevelKit;

// Offers to carry on after a loss. A game's popup derives from it and binds the two buttons.
class RevivePopup : public UICanvas {
 public:
  Ref<Button> btnRevive;
  Ref<Button> btnNoThanks;
  Ref<Image> imgPicture;
  Ref<Object> imgVideo;  // the badge on btnRevive; hide it for a free revive

  // Lays the popup out on its own object, which should come from AddScreen.
  void Build(std::string title, std::string message, Sprite picture);

  // Counts down from five on a ring round the picture. Without it the offer stands until it is answered.
  void StartCountdown(std::function<void()> onTimeUp, float secondsAtZero = 0);
  void StopCountdown();
  // Stops the countdown and closes the offer. False when it was answered already, or has run out. An offer
  // that lies under the screen that follows it closes at once, lest that one's still picture hold it.
  bool Close(bool isShowAni = true);
  // For a close into `next`, a screen just opened that dims all as this one does: this one's dimmer goes
  // at once, and the next one's stands at its full strength from the first frame, so that no frame dims the
  // screen twice and it grows no lighter between the two.
  void HandOver(Component& next);
  // The same into whichever of the kit's lose screens has just opened.
  void HandOverToLoss(const LevelKit& kit);

 private:
  Routine Countdown(std::function<void()> onTimeUp, float secondsAtZero);

  Ref<Object> dimmer_;
  Ref<Image> imgCountdownFill;
  Ref<Label> txtCountdownTime;
  Task countDownCoroutine;
};

}  // namespace Pelquin
