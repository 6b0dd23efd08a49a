#pragma once

#include <functional>
#include <string>

#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "shell_ui/ui_canvas.h"

namespace Pelquin {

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
  // Stops the countdown and closes the offer. False when it was answered already, or has run out.
  bool Close();

 private:
  Routine Countdown(std::function<void()> onTimeUp, float secondsAtZero);

  Ref<Image> imgCountdownFill;
  Ref<Label> txtCountdownTime;
  Task countDownCoroutine;
};

}  // namespace Pelquin
