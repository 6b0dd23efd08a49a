/*
 * Turns finger strokes into a spin speed and that speed into turns of the model, counted turns and
 * sound. OnFrame is the hub: a press starts a drag, Drag changes spinSpeed, and the same frame
 * then turns the model, counts the degrees, slows the spin and sets the whirr. Both ends of the
 * game go through isGameDone, which silences whoosh, tick and whirr while the model goes on
 * turning.
 */
#include "minigames/casual/spinner/spinner.h"

#include "engine/input/screen.h"

namespace Pelquin::Spinner {
namespace {

enum Sound { kWhirr, kTick, kWhoosh };  // the kit's clips, as spinner.json lists them

constexpr float kLoudSpeed = 5;       // the whirr plays above it
constexpr float kQuietSpeed = 0.05f;  // and fades out down to it
// Speed 12 is 2400 degrees a second, between six and seven turns.
constexpr float kDizzySpeed = 12;

}  // namespace

// The larger part of the movement decides, and a tie counts as sideways. With y up, going down on
// the left or leftwards at the top is counter-clockwise: (3, -20) left of the middle gives 20.
float DragValue(Vec2 at, Vec2 movement) {
  const Vec2 half = glm::floor(Screen::Size() / 2.0f);
  if (std::abs(movement.x) < std::abs(movement.y)) return at.x < half.x ? -movement.y : movement.y;
  return at.y >= half.y ? -movement.x : movement.x;
}

void SpinnerController::OnStart() {
  kit->Begin({.onVerticalChoice = [this] { ChangeSpine(); },
              .onGoal = [this] { WinGame(); },
              .onTimeOut = [this] { LoseGame(); }});
  const int count = Count(spineOrigins);
  ChangeSpine(LevelKit::IsChallenge() ? kit->ChallengeVariant("currentLevelSpine", count)
                                      : kit->verticalChooser->Choice());
  kit->tutorial->ShowDrag(pointTutFrom, pointTutTo);
}

void SpinnerController::ChangeSpine() { ChangeSpine(kit->verticalChooser->Choice()); }

// spinSpeed carries over to the new model, but the part turn made on the old one is dropped.
void SpinnerController::ChangeSpine(int numChange) {
  if (spinePart) spinePart->Owner().DestroyNow();
  spinePart = Spawn(spineOrigins.at(IndexOrFirst(numChange, Count(spineOrigins))), Owner());
  spinePart->pointRotate->SetAngle(0);
  Animate(spinePart).Punch({0.12f, 0.12f}, 0.4f);
  totalRotation = 0;
}

void SpinnerController::OnFrame() {
  if (Ui::PressedOutside()) {
    isDragging = true;
    // Drag runs later in this same frame, so without this the first stroke would include the jump
    // from the last press.
    lastMousePosition = Input::Position();
    kit->tutorial->Learn();
    if (!isGameDone) kit->soundAll->PlayFxSound(kWhoosh, 0.9f + 0.2f * Random::Value());
  }
  if (isDragging && Input::Held()) Drag();
  if (!Input::Held()) {
    isDragging = false;
    isTouchDown = false;
  }

  const float degrees = spinSpeed * Time::Delta() * kDegreesASpeed;
  // fmod keeps the angle within one turn either way; CountTurns needs the unwrapped step.
  spinePart->pointRotate->SetAngle(std::fmod(spinePart->pointRotate->Angle() + degrees, 360.0f));
  spinePart->shadow->SetAngle(spinePart->pointRotate->Angle());
  // The trail is drawn for a clockwise turn; a half turn about y mirrors it.
  objFxRotate->SetActive(std::abs(spinSpeed) > kShowsTrail);
  objFxRotate->SetRotation({0, spinSpeed > 0 ? 180 : 0, 0});
  spinePart->face->sprite = std::abs(spinSpeed) > kDizzySpeed ? spinePart->faceDizzy : spinePart->faceCalm;
  CountTurns(degrees);

  if (!isDragging) spinSpeed *= decelerationRate;
  if (!isGameDone) DriveSound();
}

void SpinnerController::Drag() {
  const Vec2 at = Input::Position();
  const float d = DragValue(at, at - lastMousePosition);
  if (!isTouchDown) {
    isTouchDown = true;
    timeTouchDown = kStrokeSeconds;
  }
  timeTouchDown -= Time::Delta();
  if (timeTouchDown >= 0) {
    // With the default factor, 100 pixels add 1 to the speed. The limit is tested before adding,
    // so 29.5 can still become 30.5.
    if (std::abs(spinSpeed) < kMostSpeed) spinSpeed += d * 0.1f * speedIncreaseFactor;
  } else {
    spinSpeed *= kBrake;
    kit->soundAll->PlaySoundLoop(SoundAll::kFadeOut);
    kit->soundAll->StopFxSound();
  }
  lastMousePosition = at;
}

// At most one turn a frame counts; the rest carries over to the next.
void SpinnerController::CountTurns(float degrees) {
  // The sum is signed, so 200 degrees forward and 200 back leave 0. From 370, one turn counts and
  // 10 remain.
  totalRotation += degrees;
  if (std::abs(totalRotation) < 360) return;
  totalRotation -= std::copysign(360.0f, totalRotation);
  kit->missionCount->CheckMissionDone();
  Animate(kit->missionCount).Punch({0.15f, 0.15f}, 0.2f);
  if (!isGameDone) kit->soundAll->PlayFxSound(kTick);
}

// The whirr rises with the speed.
void SpinnerController::DriveSound() {
  const float speed = std::abs(spinSpeed);
  // The pitch runs from 0.7 at rest to 1.6 at full speed; speed 15 gives 1.15.
  kit->soundAll->fxSound->pitch = 0.7f + 0.9f * std::min(speed / kMostSpeed, 1.0f);
  if (speed > kLoudSpeed) {
    kit->soundAll->PlaySoundLoop(kWhirr);
  } else if (speed > kQuietSpeed) {
    kit->soundAll->PlaySoundLoop(SoundAll::kFadeOut);
  }
}

void SpinnerController::WinGame() {
  // exchange returns the old flag, so whichever of goal and time-out comes first decides, and the
  // other does nothing.
  if (std::exchange(isGameDone, true)) return;
  kit->soundAll->StopFxSound();
  kit->Win();
}

void SpinnerController::LoseGame() {
  if (std::exchange(isGameDone, true)) return;
  kit->soundAll->StopFxSound();
}

}  // namespace Pelquin::Spinner
