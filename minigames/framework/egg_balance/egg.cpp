/*
 * Acts out the balance between spoon, egg and wind. The finger moves the grip, the spoon's body
 * travels after it in physics steps, and the egg slides in the bowl under a push that the wind
 * sets and withdraws. The egg's picture reads its offset from the spoon each frame to choose mood,
 * sound and lean, without affecting the physics. Break or Rejoice ends the acting, and Wind::End
 * stops the gusts.
 */
#include "minigames/framework/egg_balance/egg.h"

namespace Pelquin::Egg {
namespace {

enum Sound { kStart, kInhale, kGust, kTeeter, kFall, kSplat, kSafe };  // as egg.json lists them

// In pixels from the middle of the screen.
constexpr float kSpoonReach = 330;
constexpr float kCloudIn = -400;
constexpr float kCloudOut = -720;
constexpr float kAbout = 60;  // an egg this near the middle may be blown either way

}  // namespace

Vec2 Grip::Allow(Vec2 now, Vec2 wanted) const {
  // The height stays as it was; only the sideways wish counts, up to 330 pixels from the middle.
  const float reach = px(kSpoonReach);
  return {std::clamp(wanted.x, -reach, reach), now.y};
}

// Each step covers 0.4 of the remaining gap: 100 becomes 60, then 36.
void Spoon::OnStep() { body->MoveTo(Lerp(Owner().WorldPosition(), grip->Owner().WorldPosition(), 0.4f)); }

float EggActor::Offset() const {
  return (Owner().Position().x - spoon->Owner().Position().x) / px(Spoon::kRim);
}

void EggActor::OnFrame() {
  const float offset = Offset();
  // At rest in the middle the egg's centre is about 108 pixels above the spoon's, so under 90 it
  // has left the bowl.
  const bool isFalling = Owner().Position().y < spoon->Owner().Position().y + px(90);
  const Mood mood = isFalling                  ? kFalling
                    : std::abs(offset) > 0.72f ? kTeetering
                    : std::abs(offset) > 0.3f  ? kWorried
                                               : kCalm;
  // The moods are ordered from calm to falling, and the comparison relies on that: a sound plays
  // when things get worse, not on recovery.
  if (mood > mood_ && mood >= kTeetering) soundAll->PlayFxSound(mood == kFalling ? kFall : kTeeter);
  if (std::exchange(mood_, mood) != mood) {
    face->SetMood(mood == kCalm ? "egg/calm" : mood == kWorried ? "egg/worried" : "egg/panic");
  }

  if (isFalling) {
    look->SetAngle(look->Angle() - std::copysign(320 * Time::Delta(), offset));
    return;
  }
  const float sway = std::sin(Time::Now() * (mood == kTeetering ? 24 : 5)) * 3;
  const float lean = sway - 26 * offset - 1.5f * body->Velocity().x;
  // The clamp keeps a long frame from overshooting: 0.1 seconds would give 1.4, and counts as 1.
  look->SetAngle(Lerp(look->Angle(), lean, Clamp01(14 * Time::Delta())));
}

void EggActor::Break() {
  // The splat belongs to the stage because the egg is switched off below and would take a child
  // with it.
  Object& stage = *Owner().Parent();
  Object& splat = stage.Add("splat").At(Owner().Position().x, Owner().Position().y - px(90));
  splat.With<SpriteView>("egg/splat").Order(-1);
  Animate(splat).Scale(0.3f, 0.25f).From().Eased(Ease::OutBack);
  Particles::Burst(stage, "egg/splat", splat.WorldPosition());
  soundAll->PlayFxSound(kSplat);
  SetActive(false);
}

void EggActor::Rejoice() {
  // Stops OnFrame and the physics first, or they would overwrite the glad face and pull against
  // the jump.
  SetEnabled(false);
  body->SetSimulated(false);
  face->SetMood("egg/glad");
  soundAll->PlayFxSound(kSafe);
  // Back to the middle, for the photo.
  spoon->grip->SetStopMove(true);
  Animate(spoon->grip).MoveX(0, 0.8f);
  Animate().Jump({0, spoon->Owner().Position().y + px(kEggRadius)}, px(190), 2, 1.1f);
  Animate(look).Rotate(360, 0.55f).OnDone([this] { Animate(look).Punch({0.15f, -0.15f}, 0.4f); });
}

Routine Wind::Blow() {
  soundAll->PlayFxSound(kStart);
  for (int gust = 0;; ++gust) {
    co_await Wait{gusts.calm};
    // Towards the middle, where the spoon has room to follow.
    const float x = egg->Owner().Position().x;
    const bool rightwards = std::abs(x) > px(kAbout) ? x < 0 : Random::Chance(0.5f);
    Owner().SetScale(rightwards ? 1 : -1, 1);
    cloud->sprite = "egg/cloud_inhale";
    // Ends tweens left from the last gust before the cloud is placed anew.
    Animate(cloud).Kill();
    cloud->Owner().SetX(px(kCloudOut)).SetScale(1);
    Animate(cloud).MoveX(px(kCloudIn), 0.3f).Eased(Ease::OutBack);
    Animate(cloud).Scale(1.3f, gusts.warning);
    soundAll->PlayFxSound(kInhale);
    co_await Wait{gusts.warning};

    // The first gust has no growth. With push 6 and growth 1.5, the third gives 9.
    push_ = (gusts.push + gusts.growth * gust) * (rightwards ? 1 : -1);
    cloud->sprite = "egg/cloud_blow";
    Animate(cloud).Scale(0.9f, gusts.seconds);
    Animate(cloud).Shake(px(5, 5), gusts.seconds);
    streaks->Play();
    soundAll->PlayFxSound(kGust);
    co_await Wait{gusts.seconds};
    Withdraw();
  }
}

void Wind::Withdraw() {
  push_ = 0;
  streaks->Stop();
  Animate(cloud).MoveX(px(kCloudOut), 0.3f).Eased(Ease::InQuad);
}

void Wind::End() {
  // The routine stops first, so that it cannot set another push after the withdrawal.
  StopRoutines();
  Withdraw();
}

void Wind::OnStep() {
  // Multiplying by the mass makes the push an acceleration, the same for any egg.
  if (push_ != 0) egg->AddForce({px(push_) * egg->Mass(), 0});
}

}  // namespace Pelquin::Egg
