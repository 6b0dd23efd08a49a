/*
 * Runs one push of a spring against a ball and counts the fish that the ball then meets. A drag
 * scales the coil, the plate follows the coil's free end, and a release stores the power and lets
 * the coil overshoot until the plate's trigger touches the ball. Strike then applies that power
 * and starts the lose timer, while Eat reports each fish to CheckWin. Controller and ball each
 * hold an isPushDone: the first means released, the second struck.
 */
#include "minigames/casual/spring_push/spring_push.h"

#include "core/vibration.h"

namespace Pelquin::SpringPush {
namespace {

enum Sound { kStruck, kEaten, kReleased, kBounced };  // the kit's clips, as spring_push.json lists them

constexpr std::string_view kLevelKey = "currentLevelPush";

}  // namespace

void BallMove::OnFrame() {
  constexpr float kDegreesAUnit = 60;  // of the way along x
  // Moving right turns the look clockwise, hence the minus; 6 units a second make one full turn a
  // second.
  if (isPushDone) look->SetAngle(look->Angle() - rbBall->Velocity().x * Time::Delta() * kDegreesAUnit);
}

void BallMove::OnTriggerEnter(Collider& other) {
  Object& thing = other.Owner();
  if (thing.tag == kFishTag) {
    Eat(thing);
  } else if (thing.tag == kPlateTag && !isPushDone && scaleController && scaleController->isPushDone) {
    // Only a released spring strikes: a plate that a stretch has brought up to the ball does nothing.
    Strike();
  }
}

void BallMove::OnCollisionEnter(const Contact& contact) {
  Object& buoy = contact.other.Owner();
  if (buoy.tag != kBuoyTag || !scaleController) return;
  scaleController->kit->soundAll->PlayFxSound(kBounced);
  // The colliders sit on the buoy and the ball themselves, so punching their child pictures leaves
  // the solid shapes alone.
  for (const Ref<Object>& look : buoy.Children()) Animate(*look).Punch({0.3f, 0.3f}, 0.3f);
  Animate(*this->look).Punch({0.2f, -0.2f}, 0.2f);
  Vibration::Vibrate(20);
}

void BallMove::Eat(Object& fish) {
  // A fish is switched off as it is eaten, so a second contact with it cannot count twice.
  if (!fish.IsActiveSelf()) return;
  Particles::Burst(scaleController->Owner(), "ui/stars", fish.WorldPosition());
  fish.SetActive(false);
  scaleController->CheckWin();
  scaleController->kit->soundAll->PlayFxSoundContinues(kEaten);
  Animate(*look).Punch({0.25f, 0.25f}, 0.25f);
  Vibration::Vibrate(30);
}

void BallMove::Strike() {
  // Set first, because the plate may touch the ball again while the coil swings back.
  isPushDone = true;
  scaleController->StartLoseCheck();
  rbBall->AddForce({numPower, 0});
  scaleController->kit->soundAll->PlayFxSound(kStruck);
  Animate(*look).Punch({-0.3f, 0.2f}, 0.3f);
  Vibration::Vibrate(70);
}

float ScaleController::PowerFor(float scale) {
  const float power = 3435 + (1 - scale) * 350;
  // Scale 0.9 gives 3470 and 0.6 gives 3575, both kept. Below about 0.586 the sum passes 3580 and
  // becomes 3635; the hardest pull, 0.5, would otherwise give 3610.
  return power > 3580 && power < 3680 ? 3635 : power;
}

void ScaleController::OnStart() {
  kit->Begin();
  const int count = Count(BGPartOrigins);
  const int variant = LevelKit::IsChallenge() ? kit->ChallengeVariant(std::string(kLevelKey), count)
                                              : kit->CountedVariant(std::string(kLevelKey), count);
  indexLvl = variant + 1;
  ChangeBG(variant);
  kit->tutorial->ShowDrag(*pointTutFrom, *pointTutTo);
}

void ScaleController::ChangeBG(int numChange) {
  if (bGPart) bGPart->Owner().DestroyNow();
  bGPart = Spawn(BGPartOrigins.at(IndexOrFirst(numChange, Count(BGPartOrigins))), Owner());
  // The spawned ball needs this link before it can strike or report a fish.
  bGPart->ballMove->scaleController = *this;
  numEatFish = 0;
}

void ScaleController::OnFrame() {
  if (kit->Tapped()) isDragging = true;
  if (isPushDone || !isDragging || kit->isDoneGame) return;
  if (Input::Held()) {
    const float movement = Input::Movement().x;
    if (movement != 0) {
      // Dragging 30 pixels left from rest gives 0.9. Movement past a limit is not stored up, so
      // turning back acts at once.
      currentScale = std::clamp(currentScale + movement / kPixelsAScale, kMinScale, kMaxScale);
      targetObject->SetScale(Vec3(currentScale, targetObject->Scale().y, targetObject->Scale().z));
      kit->tutorial->Learn();
    }
  }
  if (Input::Released()) Release();
}

void ScaleController::Release() {
  isDragging = false;
  // A hair of leeway, so that a pull that is a tenth on the screen is one here too.
  if (currentScale > kPushBelow + 1e-4f) {
    // A stretched coil, up to scale 1.5, ends here too and pushes nothing.
    currentScale = 1;
    targetObject->SetScale(Vec3(1, targetObject->Scale().y, 1));
    Animate(*targetObject).Punch({0.08f, 0}, 0.25f);
    return;
  }
  isPushDone = true;
  kit->soundAll->PlayFxSound(kReleased);
  // The power must be in place before the coil grows: at scale 1 the plate stops 20 pixels short
  // of the ball, and at 1.3 the coil is 51 pixels longer.
  bGPart->ballMove->numPower = PowerFor(currentScale);
  Animate(*targetObject)
      .Sequence()
      .Then(Animate(*targetObject).ScaleX(1.3f, 0.2f))
      .Then(Animate(*targetObject).ScaleX(1, 0.2f).Eased(Ease::OutBack));
}

void ScaleController::OnLateFrame() {
  // This reads the coil's real scale, since currentScale does not follow the release animation.
  plate->SetX(targetObject->Position().x + springLength * targetObject->Scale().x);
}

void ScaleController::CheckWin() {
  numEatFish += 1;
  if (numEatFish >= bGPart->numFish) kit->Win(1.5f);
}

void ScaleController::StartLoseCheck() { Start(DelayCheckLose()); }

Routine ScaleController::DelayCheckLose() {
  co_await Yielders::Get(kLoseSeconds);
  kit->Lose(0);
}

}  // namespace Pelquin::SpringPush
