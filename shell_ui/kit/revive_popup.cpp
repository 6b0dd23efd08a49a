/*
 * Builds the revive offer, runs its optional countdown and passes the screen on to whatever
 * follows. Build must come first, since the countdown drives the ring and label made there. An
 * answer goes through Close, which ends the countdown before hiding the popup, so that a late
 * time-up cannot follow it.
 */
#include "shell_ui/kit/revive_popup.h"

#include "engine/engine.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_game_lose.h"

namespace Pelquin {

void RevivePopup::Build(std::string title, std::string message, Sprite picture) {
  Owner().With<Canvas>(CanvasOrder::kEndScreen);
  dimmer_ = AddStill(Owner()).Owner();
  // HandOver switches the dimmer off, so each opening has to switch it on again.
  ActionOpen.Add(*this, [this] { dimmer_->SetActive(true); });
  Object& panel = PopIn(Owner().Add("panel").At(0, 50));
  Panel(panel, {860, 1120});
  Ribbon(panel.Add("title").Anchor(kTop), std::move(title));

  Object& dial = panel.Add("dial").At(0, 200).Size(480, 480);
  dial.With<Image>("ui/disc").Tint(Color::Hex(0xffe28a));
  // Hidden until Countdown shows it, so an offer without a time limit has no ring.
  imgCountdownFill = dial.Add("imgCountdownFill").Stretch().Hidden().With<Image>("ui/disc").Tint(kGreen);
  imgCountdownFill->fillFrom = Image::FillFrom::Clockwise;
  dial.Add("face").Stretch(34).With<Image>("ui/disc").Tint(Color::Hex(0xbdeaff));
  Object& hero = dial.Add("picture").Size(350, 300);
  imgPicture = hero.With<Image>(std::move(picture), Image::Fit::Contain);
  hero.With<Idle>(Idle::Motion{.pulse = 0.04f, .sway = 3, .seconds = 1.2f});
  txtCountdownTime = dial.Add("txtCountdownTime").At(200, -170).With<Label>("", Outlined(170));

  panel.Add("txtMessage").At(0, -110).Size(760, 90).With<Label>(std::move(message), Plain(58));
  btnRevive = TextButton(panel.Add("btnRevive").At(0, -260), "CONTINUE", Hue::Green, {620, 160});
  imgVideo =
      btnRevive->Owner().Add("imgVideo").At(-276, 66).SetScale(1.3f).With<Image>("ui/video_badge").Owner();
  btnNoThanks = LinkButton(panel.Add("btnNoThanks").Anchor(kBottom).At(0, 90), "No thanks");
}

void RevivePopup::StartCountdown(std::function<void()> onTimeUp, float secondsAtZero) {
  // Ends a countdown already under way; otherwise two would write to the same label and both call
  // their time-up.
  StopCountdown();
  countDownCoroutine = Start(Countdown(std::move(onTimeUp), secondsAtZero));
}

void RevivePopup::StopCountdown() {
  countDownCoroutine.Stop();
  Animate(imgCountdownFill).Kill();
}

bool RevivePopup::Close(bool isShowAni) {
  if (!isShow) return false;
  StopCountdown();
  Show(false, isShowAni);
  return true;
}

void RevivePopup::HandOver(Component& next) {
  if (dimmer_) dimmer_->SetActive(false);
  for (Still* still : next.Owner().AllBelow<Still>()) {
    // Jumps the opening tween to its end; a still picture without a tween is left as it is.
    if (TweenPlayer* opening = still->Owner().Get<TweenPlayer>()) opening->Get().Complete();
  }
}

void RevivePopup::HandOverToLoss(const LevelKit& kit) {
  if (kit.uIGameLose && kit.uIGameLose->Owner().IsActive()) return HandOver(*kit.uIGameLose);
  if (kit.uILoseNormal && kit.uILoseNormal->Owner().IsActive()) HandOver(*kit.uILoseNormal);
}

Routine RevivePopup::Countdown(std::function<void()> onTimeUp, float secondsAtZero) {
  constexpr int kSteps = 5;
  constexpr float kStepSeconds = 1.25f;
  imgCountdownFill->SetActive(true);
  imgCountdownFill->fill = 1;
  for (int step = kSteps; step > 0; --step) {
    txtCountdownTime->text = std::to_string(step);
    Animate(txtCountdownTime).Punch({0.3f, 0.3f}, 0.3f);
    Animate(imgCountdownFill).Kill();
    // Each step empties a fifth of the ring: step 5 aims for 0.8, and step 1 for 0.
    Animate(imgCountdownFill).Fill((step - 1.0f) / kSteps, kStepSeconds).Linear();
    // The five steps take 6 seconds, four of 1.25 and one of 1. The shorter wait ends before its
    // ring tween does, so the next step's Kill cuts that tween off.
    co_await Wait{step == 3 ? 1 : kStepSeconds};  // the middle step hurries a little
  }
  if (secondsAtZero > 0) {
    txtCountdownTime->text = "0";
    co_await Wait{secondsAtZero};
  }
  // The popup is still open here; closing it is left to the callback.
  onTimeUp();
}

}  // namespace Pelquin
