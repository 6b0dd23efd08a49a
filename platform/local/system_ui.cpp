/*
 * Builds dialogs and toasts out of objects on canvases in the system scene. Ask leaves its canvas
 * up until a button's handler destroys it and passes the answer on, while a toast plays one
 * sequence and then removes its own canvas. Their animations run unscaled, since a dialog may be
 * up while the app is paused.
 */
#include "platform/local/system_ui.h"

#include "engine/engine.h"
#include "engine/render/still.h"
#include "engine/render/still_screens.h"
#include "platform/look.h"

namespace Platform {

namespace {

constexpr float kToastSeconds = 4;
// More than a label: ShowToast counts the toasts on the screen by this name.
constexpr const char* kToastName = "Notification";

TextStyle Paragraph(float size, Vec2 align = kCentre) {
  TextStyle style = Plain(size);
  style.wrap = true;
  style.align = align;
  return style;
}

Button& AddAnswer(Object& panel, const Question::Answer& answer, const char* frame, float y) {
  Object& button = panel.Add(answer.button).At(0, y).Size(620, 150);
  button.With<Image>(frame);
  button.Add("txtLabel").At(0, 8).Size(540, 100).With<Label>(answer.text, Outlined(68));
  return button.With<Button>();
}

}  // namespace

Object& AddSystemCanvas(std::string name, int order) {
  // With returns the component, and Owner leads back to the new object, which the caller has to
  // destroy when done with it.
  return Scenes::System().Add(std::move(name)).With<Canvas>(order).Owner();
}

void Ask(const Question& question, std::function<void(bool yes)> done) {
  Object& canvas = AddSystemCanvas(question.name, CanvasOrder::kPrompt);
  // What it holds up stands still under it.
  Object& dimmer = canvas.Add("dimmer").Stretch();
  dimmer.With<Still>(Color::Hex(0x241733, 0.72f)).isOverPlay = true;
  // Takes the taps beside the panel, which would otherwise reach the game.
  dimmer.With<Touchable>();

  Object& panel = canvas.Add("panel").Size(860, 960);
  panel.With<Image>("ui/panel");
  Object& badge = panel.Add("badge").At(0, 470).SetScale(1.4f);
  badge.With<Image>("ui/round_blue");
  badge.Add("icon").Size(88, 88).With<Image>(question.icon, Image::Fit::Contain);
  panel.Add("txtTitle").At(0, 280).Size(740, 120).With<Label>(question.title, Outlined(96, kYellow));
  panel.Add("txtQuestion").At(0, 85).Size(720, 240).With<Label>(question.text, Paragraph(56));

  // Makes the handler for one button, with its answer fixed now; both buttons share the rest.
  const auto answer = [&canvas, done](bool yes) {
    return [&canvas, done, yes] {
      canvas.DestroyNow();
      done(yes);
    };
  };
  AddAnswer(panel, question.yes, "ui/button_green", -150).clicked.Add(canvas, answer(true));
  // The buttons' centres lie 180 apart and each is 150 high, which leaves a gap of 30.
  AddAnswer(panel, question.no, "ui/button_grey", -330).clicked.Add(canvas, answer(false));
  Animate(panel).Scale(0.85f, 0.2f).From().Eased(Ease::OutBack).Unscaled();
  canvas.With<StillScreen>();  // once its Still is there to show the picture
}

void ShowToast(const std::string& title, const std::string& text, const std::string& icon) {
  // Those that fall due together stand one below the other.
  const auto above = std::ranges::count(Scenes::System().Children(), kToastName, &Object::name);
  // Added after the count, so a toast does not count itself: the first comes to rest at -140, the
  // second at -390.
  Object& canvas = AddSystemCanvas(kToastName, CanvasOrder::kToast);
  Object& card = canvas.Add("card").Anchor(kTop).At(0, 140).Size(1000, 240);
  card.With<Image>("ui/card");
  // An icon "gift" becomes "notification/gift", an empty one "notification/icon_large".
  card.Add("icon").At(-385, 8).Size(130, 130).With<Image>("notification/" +
                                                          (icon.empty() ? "icon_large" : icon));
  card.Add("txtTitle").At(80, 62).Size(750, 66).With<Label>(title, Paragraph(56, kLeft));
  card.Add("txtBody").At(80, -24).Size(750, 104).With<Label>(text, Paragraph(42, kTopLeft));

  Animate(canvas)
      .Sequence()
      .Then(Animate(card).MoveY(-140 - 250.0f * above, 0.3f).Eased(Ease::OutBack))
      .ThenWait(kToastSeconds)
      .Then(Animate(card).MoveY(140, 0.25f))
      .Unscaled()
      .OnDone([&canvas] { canvas.Destroy(); });
}

}  // namespace Platform
