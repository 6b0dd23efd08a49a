#pragma once

#include "engine/animation/animator.h"
#include "minigames/runner_physics/nest_hopper/runner_world.h"
#include "shell_ui/kit/microphone_input.h"

namespace Glimer::Minigame::HoriEndless {

// How the chicken handles. Speeds are world units a second; rates are shares of the top speed a second.
// A shout jumps as it swells past the threshold, with the strength it has by then, so that wants to be high;
// and any swell short of walking stops the chicken dead, so the lower clamp must lie above the room's noise.
struct Handling {
  float minVoiceClamp = 0;  // of the loudness times 30
  float maxVoiceClamp = 8;
  float voiceDeacceleration = 1;
  float voiceJumpThreshold = 0.5f;   // as a share of the way between the clamps
  float voiceMoveThreshHold = 0.3f;  // above the lower clamp
  float movementSpeed = 5;
  float acceleration = 1;
  float deacceleration = 1;
  float groundCheckRadius = 0.5f;
  float jumpForce = 10;               // the speed that a jump starts with
  float jumpHeightMultiplier = 0.5f;  // on the rising speed when the finger lifts
  float jumpTimerSet = 0.1f;          // seconds for which a jump asked for in the air waits for the ground
  float gravityScale = 1;
  JSON_FIELDS(minVoiceClamp, maxVoiceClamp, voiceDeacceleration, voiceJumpThreshold, voiceMoveThreshHold,
              movementSpeed, acceleration, deacceleration, groundCheckRadius, jumpForce, jumpHeightMultiplier,
              jumpTimerSet, gravityScale)
};

// Runs the chicken to the right and makes it jump, by voice or by touch.
class PlayerMovement : public Component, public Handling {
 public:
  explicit PlayerMovement(const Handling& handling) : Handling(handling) {}

  Ref<Label> txtVolume;  // what the voice does to the chicken, in words
  bool controlledByVoice = false;
  Ref<Animator> animator;
  Ref<Collider> naturalCollider;
  Ref<Body> rb;
  Ref<MicrophoneInput> microphoneInput;
  Ref<Object> groundCheck;
  Physics::Layers whatIsGround = Physics::LayerBit(kGroundLayer);

  float movementDirection = 0;  // the share of the top speed, 0..1
  float lastVolume = 0;         // between the clamps, 0..1
  bool isGrounded = true;       // it begins standing, though it only feels for the ground while controllable
  bool IsDead = false;
  bool IsControllable = false;
  Event<> OnMouseTap;

  void FreezeMovement();
  void ResumeMovement();
  void Jump();
  void BubbleJump(float direction);  // wherever it is; -1 throws it down

  void ToggleSwimIdle(bool isOn) { animator->SetFloat("idleFactor", isOn); }
  void SetAnimator(Animator& next) { animator = next; }
  void ToggleControlMode(bool isVoice) { controlledByVoice = isVoice; }
  void ToggleControllable(bool isOn) { IsControllable = isOn; }
  static bool IsPointerOverUIObject() { return Ui::IsPointerOver(); }

  void OnStep() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void ReadVoice();
  void ReadTouch();
  void AskForJump();
  void SetRisingSpeed(float speed) { rb->SetVelocity({rb->Velocity().x, speed}); }

  float jumpTimer = 0;
  bool checkJumpMultiplier = false;  // lifting the finger will cut this jump short
  bool canJump = false;
  bool isAttemptingToJump = false;
};

}  // namespace Glimer::Minigame::HoriEndless
