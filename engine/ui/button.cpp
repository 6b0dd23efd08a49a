#include "engine/base/per_run.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/time/time.h"
#include "engine/ui/touchable.h"

namespace {

// A button whose click took it away, and whatever came in its place: the second tap of a double tap is
// not meant for that.
constexpr double kSecondTapSeconds = 0.3;

struct Replaced {
  Rect place;  // on the Screen
  double clickedAt = -1e9;
};

constexpr float kPressedSquash = 0.9f;
// A spring that overshoots once and settles in about a third of a second.
constexpr float kStiffness = 900;
constexpr float kDamping = 26;
constexpr float kLongestSpringStep = 1.0f / 50;  // beyond which it would blow up

}  // namespace

bool Button::Responds() const {
  for (const Object* object = &Owner(); object; object = object->Parent()) {
    const Group* group = object->Get<Group>();
    if (group && group->IsRunning() && !group->interactable) return false;
  }
  return interactable;
}

bool Button::Answers(Vec2 position) const {
  const double now = Time::RealNow();
  if (now < deafUntil_) return false;
  const Replaced& replaced = PerRun<Replaced>();
  const bool cameInItsPlace = enabledAt_ >= replaced.clickedAt && replaced.place.Contains(position);
  return !cameInItsPlace || now - replaced.clickedAt >= kSecondTapSeconds;
}

void Button::DeafFor(float seconds) { deafUntil_ = Time::RealNow() + seconds; }

void Button::OnEnable() { enabledAt_ = Time::RealNow(); }

void Button::OnDisable() {
  pressed_ = under_ = false;
  springSpeed_ = 0;
  Owner().SetSquash(1);
}

void Button::OnAnimate() {
  const float goal = squashes && pressed_ && under_ ? kPressedSquash : 1;
  const float gap = goal - Owner().Squash();
  if (std::abs(gap) < 0.002f && std::abs(springSpeed_) < 0.05f) {
    springSpeed_ = 0;
    Owner().SetSquash(goal);
    return;
  }
  const float step = std::min(Time::UnscaledDelta(), kLongestSpringStep);
  springSpeed_ += (kStiffness * gap - kDamping * springSpeed_) * step;
  Owner().SetSquash(Owner().Squash() + springSpeed_ * step);
}

void Button::OnPointerClick(const PointerEvent& event) {
  if (!Responds() || !Answers(event.position)) return;
  const std::optional<Rect> place = ScreenRect(Owner());
  const Ref<Button> self(this);
  Click();
  if (place && (!self || !self->IsRunning())) PerRun<Replaced>() = {*place, Time::RealNow()};
}

void Toggle::Set(bool isOn) {
  if (isOn == isOn_) return;
  SetQuietly(isOn);
  changed(isOn);
}

void Toggle::SetQuietly(bool isOn) {
  isOn_ = isOn;
  if (whenOn) whenOn->SetActive(isOn);
  if (whenOff) whenOff->SetActive(!isOn);
}

void Toggle::Click() {
  Set(!isOn_);
  Button::Click();
}
