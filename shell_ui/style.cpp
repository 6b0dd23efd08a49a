/*
 * Makes the common buttons, panels, bars and dimmers, and the motions put on them. A builder
 * dresses the object it is given and returns the part that callers go on to use. PopIn, SlideIn
 * and FadeIn share WithOpening, which attaches a tween from a start value to the object's own
 * state. Idle instead keeps swinging its object around the pose it had at OnStart.
 */
#include "shell_ui/style.h"

#include "core/sound_manager.h"
#include "engine/render/renderer.h"
#include "engine/render/still_screens.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace {

constexpr float kOpeningSeconds = 0.3f;
constexpr float kButtonFaceLift = 8;

// kNames is indexed by the value of hue, so it must keep the enum's order and length.
std::string SpriteOf(std::string_view shape, Hue hue) {
  static constexpr std::array kNames = {"green", "yellow", "blue", "red", "grey"};
  return fmt::format("ui/{}_{}", shape, kNames[static_cast<int>(hue)]);
}

// Unscaled lets openings play while game time is slowed or stopped.
Object& WithOpening(Object& object, TweenPlayer::Recipe recipe) {
  object.With<TweenPlayer>([recipe = std::move(recipe)](Tweener it) { return recipe(it).Unscaled(); });
  return object;
}

}  // namespace

Button& Clickable(Object& object) {
  auto& button = object.With<Button>();
  // The sound manager may be absent, in which case the click is silent.
  button.clicked.Add(button, [] {
    if (const auto sounds = Pelquin::SoundManager::Instance()) sounds->PlaySoundButton();
  });
  return button;
}

Button& RoundButton(Object& object, Sprite glyph, Hue hue) {
  object.With<Image>(SpriteOf("round", hue));
  object.Add("glyph").With<Image>(std::move(glyph));
  return Clickable(object);
}

Button& TextButton(Object& object, std::string text, Hue hue, Vec2 size, Sprite glyph) {
  // Below its drawn height the frame shrinks as a whole, so that its corners stay round.
  const float frameScale = std::min(1.0f, size.y / 142);
  object.Size(size).With<Image>(SpriteOf("button", hue)).borderScale = frameScale;

  // A height of 71 halves the frame, so the lift is 4 and the margin 17.
  const float lift = kButtonFaceLift * frameScale;
  const float margin = 34 * frameScale;
  const float glyphWidth = glyph ? size.y * 0.6f : 0;
  if (glyph) {
    object.Add("glyph")
        .At(-size.x / 2 + margin + glyphWidth / 2, lift)
        .Size(glyphWidth * 0.9f, size.y * 0.52f)
        .With<Image>(std::move(glyph), Image::Fit::Contain);
  }
  // The label starts where the glyph's share ends: at 500 by 146 with a glyph, that share is 87.6,
  // the label is 344.4 wide and its centre is 43.8 to the right.
  object.Add("txtLabel")
      .At(glyphWidth / 2, lift)
      .Size(size.x - 2 * margin - glyphWidth, size.y * 0.7f)
      .With<Label>(std::move(text), Outlined(size.y * 0.48f));
  return Clickable(object);
}

Button& LinkButton(Object& object, std::string text) {
  object.Size(440, 110).Add("txtLabel").Stretch().With<Label>(std::move(text), Outlined(58));
  return Clickable(object);
}

// The button's own object must hold an Image, as TextButton gives it and LinkButton does not. The
// hue is passed again because grey replaces the sprite that showed it.
void SetUsable(Button& button, bool usable, Hue hue) {
  button.interactable = usable;
  button.Owner().Get<Image>()->sprite = SpriteOf("button", usable ? hue : Hue::Grey);
}

Image& Panel(Object& object, Vec2 size) { return object.Size(size).With<Image>("ui/panel"); }

Label& Ribbon(Object& object, std::string text, float width) {
  object.Size(width, 170).With<Image>("ui/ribbon");
  return object.Add("txtTitle").At(0, 14).Size(width - 190, 116).With<Label>(std::move(text), Outlined(84));
}

Image& ProgressBar(Object& object, float width, Color color) {
  object.Size(width, 64).With<Image>("ui/bar_back");
  auto& bar = object.Add("fill").Stretch(10).With<Image>("ui/bar_fill").Tint(color);
  bar.fill = 0;
  return bar;
}

namespace {

constexpr uint32_t kDimmer = 0x241733;

}  // namespace

Image& AddDimmer(Object& parent, float alpha) {
  Object& dimmer = parent.Add("dimmer").Stretch();
  dimmer.With<Touchable>();
  return dimmer.With<Image>().Tint(Color::Hex(kDimmer, alpha));
}

Still& AddStill(Object& parent, float alpha) {
  Object& dimmer = parent.Add("dimmer").Stretch();
  dimmer.With<Touchable>();
  return dimmer.With<Still>(Color::Hex(kDimmer, alpha));
}

Still& AddStillScreen(Object& screen, float alpha) {
  Still& still = AddStill(screen, alpha);
  still.isOverPlay = true;
  screen.With<StillScreen>();
  return still;
}

Object& PopIn(Object& object, float delay) {
  return WithOpening(object, [delay](Tweener it) {
    return it.Scale(0, kOpeningSeconds).From().Eased(Ease::OutBack).Delay(delay);
  });
}

// The start is fixed when this is called, so the object must be in its final place by then.
Object& SlideIn(Object& object, Vec2 from, float delay) {
  return WithOpening(object, [start = Vec2(object.Position()) + from, delay](Tweener it) {
    return it.Move(start, kOpeningSeconds).From().Eased(Ease::OutBack).Delay(delay);
  });
}

Object& FadeIn(Object& object) {
  return WithOpening(object, [](Tweener it) { return it.Fade(0, kOpeningSeconds).From(); });
}

void Idle::OnStart() {
  position_ = Owner().Position();
  scale_ = Owner().Scale();
  angle_ = Owner().Angle();
}

void Idle::OnAnimate() {
  time_ += Time::UnscaledDelta();
  // swing runs from -1 to 1. With seconds 2 and phase 0, it is 1 at time 0.5, so a pulse of 0.1
  // scales by 1.1.
  const auto swing = static_cast<float>(std::sin((time_ / motion.seconds + motion.phase) * 2 * kPi));
  // A motion left at zero does not write its property, which leaves that free for other tweens.
  if (motion.pulse != 0) Owner().SetScale(scale_ * (1 + motion.pulse * swing));
  if (motion.bob != Vec2(0)) Owner().At(position_ + motion.bob * swing);
  if (motion.sway != 0 || motion.spin != 0) {
    // fmod keeps the turn below 360 as time_ grows: 450 becomes 90.
    Owner().SetAngle(angle_ + motion.sway * swing + static_cast<float>(std::fmod(motion.spin * time_, 360)));
  }
}
