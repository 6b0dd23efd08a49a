/*
 * Runs hand hints for taps, drags and marker paths, and turns an object on after a wait. ShowTap
 * or ShowDrag sets the targets and wakes the hint, OnLateFrame moves the hand, and Learn hides it
 * and stores the flag that stops later calls.
 */
#include "shell_ui/kit/tutorial.h"

#include "core/helper.h"
#include "engine/engine.h"

namespace {

constexpr float kTapSeconds = 0.9f;
constexpr float kDragSeconds = 1.8f;
constexpr float kPathSpeed = 500;  // units a second

}  // namespace

bool Tutorial::IsLearned() const { return !key.empty() && Store::GetInt(key) != 0; }

void Tutorial::ShowTap(Object& target) {
  if (IsLearned()) return;
  from_ = target;
  to_ = {};
  seconds_ = 0;
  SetActive(true);
}

void Tutorial::ShowDrag(Object& from, Object& to) {
  // ShowTap empties to_, so the end point is set after it.
  ShowTap(from);
  to_ = to;
}

void Tutorial::Learn() {
  // A move made while the hint is hidden leaves the flag unset.
  if (!IsShowing()) return;
  Hide();
  if (!key.empty()) Store::SetInt(key, 1);
}

void Tutorial::OnLateFrame() {
  if (!from_) return Hide();
  seconds_ += Time::Delta();
  Vec2 position = ScreenPosition(from_);
  float lift = 0;  // 0 on the glass, 1 raised
  if (to_) {
    // Of each 1.8 seconds the hand travels from 0.36 to 1.44 and is down from 0.27 to 1.53, so it
    // presses before it moves and lifts after it stops.
    const float t = Wrap(seconds_ / kDragSeconds, 1);
    position = Lerp(position, ScreenPosition(to_), Eased(Ease::InOutSine, InverseLerp(0.2f, 0.8f, t)));
    lift = InverseLerp(0.15f, 0, t) + InverseLerp(0.85f, 1, t);
  } else {
    // Starts raised, touches at 0.45 seconds and is up again at 0.9, in step with the ring's
    // period.
    lift = std::abs(std::cos(seconds_ / kTapSeconds * kPi));
  }
  Owner().SetWorldPosition(FromScreen(Owner(), position));
  hand->At(Vec2(18, -26) * lift).SetScale(Lerp(0.88f, 1.05f, lift));
}

Tutorial& AddTutorial(Object& canvas, std::string key) {
  auto& tutorial = canvas.Add("objTut").Hidden().With<Tutorial>();
  tutorial.key = std::move(key);
  Object& ring = tutorial.Owner().Add("ring").Size(150, 150).SetScale(0.3f);
  ring.With<Image>("ui/ring");
  ring.With<TweenPlayer>([](Tweener it) {
    return it.Sequence().Then(it.Scale(1.2f, kTapSeconds)).Along(it.Fade(0, kTapSeconds)).Repeat();
  });
  tutorial.hand = tutorial.Owner().Add("hand");
  tutorial.hand->With<Image>("ui/hand");
  return tutorial;
}

void TutHand::OnStart() {
  if (paths.empty()) {
    for (const Object& point : listTransPoint) paths.emplace_back(point.WorldPosition());
  }
  if (paths.empty()) return;
  transHands->SetWorldPosition(paths.front());
  tween = Animate(transHands).PathInWorld(paths, kPathSpeed).BySpeed().Linear().Delay(delay).Repeat();
}

Routine TutMove::DelayTurnOn() {
  co_await Pelquin::Yielders::Get(timeTurnOn);
  objMove->SetActive(true);
}
