/*
 * Turns loudness or touch into a share of the top speed and into jump requests on each frame,
 * while the physics step applies that share sideways and feels for the ground. Both ways of
 * control end in AskForJump, which jumps from the ground at once and otherwise starts a short
 * timer that OnFrame spends on landing. The animator only hears the outcome.
 */
#include "minigames/runner_physics/nest_hopper/player_movement.h"

namespace Glimer::Minigame::HoriEndless {

void PlayerMovement::FreezeMovement() {
  movementDirection = 0;
  rb->SetVelocity({0, 0}).SetType(Body::Type::Static);
}

void PlayerMovement::ResumeMovement() {
  movementDirection = 0;
  rb->SetType(Body::Type::Dynamic).SetVelocity({0, 0}).SetSpin(0);
}

void PlayerMovement::Jump() {
  // When a reader asks, canJump still holds the last frame's answer; OnFrame refreshes it before
  // it spends the timer.
  if (!canJump) return;
  SetRisingSpeed(controlledByVoice ? jumpForce * movementDirection : jumpForce);
  isAttemptingToJump = false;
  jumpTimer = 0;
  checkJumpMultiplier = true;
}

void PlayerMovement::BubbleJump(float direction) { SetRisingSpeed(jumpForce * direction); }

void PlayerMovement::OnStep() {
  if (IsDead || !IsControllable) return;
  rb->SetVelocity({movementSpeed * movementDirection, rb->Velocity().y});
  isGrounded = !Physics::OverlapCircle(groundCheck->WorldPosition(), groundCheckRadius, whatIsGround).empty();
}

void PlayerMovement::OnFrame() {
  if (IsDead || !IsControllable) return;
  controlledByVoice ? ReadVoice() : ReadTouch();
  canJump = isGrounded && rb->Velocity().y <= 0.01f;
  if (jumpTimer > 0 && isGrounded) Jump();
  if (isAttemptingToJump) jumpTimer -= Time::Delta();
}

void PlayerMovement::OnLateFrame() {
  animator->SetBool("isGrounded", isGrounded);
  animator->SetBool("isDead", IsDead);
  animator->SetBool("isRunning", rb->Velocity().x >= 0.1f);
}

void PlayerMovement::ReadVoice() {
  const float scaled = std::clamp(microphoneInput->GetMicVolume() * 30, minVoiceClamp, maxVoiceClamp);
  const float volume = InverseLerp(minVoiceClamp, maxVoiceClamp, scaled);
  // A sound that swells sets the pace; one that holds builds on it.
  const bool loud = scaled - minVoiceClamp >= voiceMoveThreshHold;
  txtVolume->text = volume >= voiceJumpThreshold ? "Jumping!" : loud ? "Walking" : "Too quiet";
  // With clamps of 0 and 8, a scaled loudness that swells to 4 sets the pace to 0.5 at once; one
  // that holds or fades leaves the pace to the next line alone.
  if (volume > lastVolume) movementDirection = loud ? volume : 0;
  movementDirection = Clamp01(movementDirection + Time::Delta() * (loud ? 1 : -voiceDeacceleration));
  lastVolume = volume;
  if (volume >= voiceJumpThreshold) AskForJump();
}

void PlayerMovement::ReadTouch() {
  const bool holds = Input::Held() && !IsPointerOverUIObject();
  movementDirection = Clamp01(movementDirection + Time::Delta() * (holds ? acceleration : -deacceleration));
  if (holds && Input::Pressed()) {
    OnMouseTap();
    movementDirection = 0.25f;
  }
  if (holds) AskForJump();
  if (checkJumpMultiplier && !Input::Held()) {
    checkJumpMultiplier = false;
    // The smaller of the two is taken so that a fall is never softened: at 0.5, a rise of 8 is cut
    // to 4, but a fall of -6 stays -6.
    SetRisingSpeed(std::min(rb->Velocity().y, rb->Velocity().y * jumpHeightMultiplier));
  }
}

void PlayerMovement::AskForJump() {
  if (isGrounded) return Jump();
  // Input that holds on in the air renews the timer each time, so the next jump follows on
  // landing.
  isAttemptingToJump = true;
  jumpTimer = jumpTimerSet;
}

}  // namespace Glimer::Minigame::HoriEndless
