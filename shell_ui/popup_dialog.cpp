/*
 * Two singleton canvases that lie over the other screens: a message with a button, and a cover
 * with bouncing dots for waiting. In both, isShow records a Show that came before OnAwake, so that
 * waking does not close a canvas already in use. The cover also keeps a timer that takes it down
 * if nobody does.
 */
#include "shell_ui/popup_dialog.h"

#include "core/sound_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "shell_ui/style.h"

namespace Pelquin::UI {

void PopupDialogCanvas::OnAwake() {
  if (isDestroy) return;
  btnClose->clicked.Add(*this, &PopupDialogCanvas::Hide);
  if (!isShow) Hide();
}

void PopupDialogCanvas::Show(std::string message) {
  isShow = true;
  text->text = std::move(message);
  SetActive(true);
  // The label's parent is the panel, so the dimmer behind it does not jump. Unscaled, it also
  // plays while the game's time is stopped.
  Animate(*text->Owner().Parent()).Punch({0.12f, 0.12f}, 0.35f).Unscaled();
}

void PopupDialogCanvas::Hide() {
  SetActive(false);
  isShow = false;
  if (const auto sounds = SoundManager::Instance()) sounds->PlaySoundButton();
}

void WaitingCanvas::OnAwake() {
  if (!isDestroy && !isShow) Hide();
}

void WaitingCanvas::Show(std::string_view, std::function<void()> timeoutAction, float timeout) {
  isShow = true;
  SetActive(true);
  // A second Show starts the wait afresh: shown at 0 and again at 10 with a timeout of 15, the
  // cover leaves at 25, not at 15.
  timeOutDisposable.Stop();
  timeOutDisposable = AfterUnscaled(timeout, [this, timeoutAction = std::move(timeoutAction)] {
    Hide();
    if (timeoutAction) timeoutAction();
  });
}

// Stopping the timer also drops the timeout action, so a wait that ends in time never calls it.
void WaitingCanvas::Hide() {
  SetActive(false);
  isShow = false;
  timeOutDisposable.Stop();
}

Object& AddPopupDialog(Object& parent) {
  Object& root = parent.Add("PopupDialogCanvas");
  root.With<Canvas>(CanvasOrder::kDialog);
  AddDimmer(root, 0.6f);
  Object& panel = Panel(root.Add("panel").At(0, 60), {880, 460}).Owner();

  auto& dialog = root.With<PopupDialogCanvas>();
  TextStyle style = Plain(84);
  style.wrap = true;  // a longer message takes two lines before it shrinks
  dialog.text = panel.Add("text").At(0, 105).Size(780, 190).With<Label>("", style);
  dialog.btnClose = TextButton(panel.Add("btnClose").At(0, -110), "OK", Hue::Green, {380, 150});
  return root;
}

Object& AddWaitingCanvas(Object& parent) {
  Object& root = parent.Add("WaitingCanvas");
  root.With<Canvas>(CanvasOrder::kDialog);
  root.With<WaitingCanvas>();
  AddDimmer(root, 0.6f);
  float x = -110;
  for (const Color color : {kRed, kYellow, kBlue}) {
    Object& dot = root.Add("dot").At(x, 0);
    dot.With<Image>("ui/dot").Tint(color);
    // The dots stand at -110, 0 and 110, and their phases follow from x, about 0.18, 0 and -0.18,
    // so they bounce one after another.
    dot.With<Idle>(Idle::Motion{.pulse = 0.2f, .bob = {0, 36}, .seconds = 0.8f, .phase = -x / 600});
    x += 110;
  }
  return root;
}

}  // namespace Pelquin::UI
