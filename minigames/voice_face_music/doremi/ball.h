#pragma once

#include <vector>

#include "core/camera_components.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/physics/volume.h"
#include "shell_ui/kit/microphone_input.h"
#include "shell_ui/kit/sound_all.h"

namespace Pelquin::DoReMi {

// Carries the track toward the ball, at 6 units a second.
class MapMove : public Component {
 public:
  Ref<class SquereMovement> movement;

  void UpdateInGame();
};

// On a wall: the height that voice mode aims for once the ball has passed it.
class ObjCheckVoice : public Component {
 public:
  int numVoice = 4;
};

// Takes away a box that the ball has knocked into.
class DestroyBox : public Component {
 public:
  void OnVolumeEnter(Volume& other) override;
};

// The ball. It only ever moves up and down; the track comes to it. Taps lift it and a held finger keeps the
// nearest note, which it sings; in voice mode any voice holds it at the height that the last wall asked for.
class SquereMovement : public Component {
 public:
  static constexpr float kLiftSeconds = 0.25f;  // of one tap
  static constexpr float kStartHeight = 4;      // voice mode's, before any wall

  Ref<MapMove> mapMove;
  Ref<CameraFollow> cameraFollow;
  Ref<Object> bounceTarget;  // wobbles while the ball sings, and settles when it falls
  Tween bounceTween;
  std::vector<float> numMoc;  // the note heights, lowest first
  Ref<SoundAll> soundAll;     // a looped note for each height
  Ref<MicrophoneInput> microInput;
  Ref<Animator> aniHand;
  Ref<Label> txtTut;
  Ref<Object> objTutTap;

  float numChoose = 0;
  bool isPlayFx = false;
  bool isDoneGame = false;
  bool isDone = false;  // the landing has begun
  int numSoSanh = 1;    // 1 + the tutorial's shapes taken
  float numVoiceMove = kStartHeight;
  float numVoiceGet = kStartHeight;
  bool isLevelTut = false;
  float mapMoveDuration = 0.65f;
  float cameraMoveDuration = 0.65f;
  int numSoundNow = -1;
  float numSpeedUp = 3;
  float timeTapTap = 0;

  // The loudness that voice mode steers by: the microphone's 25 ms mean times 30, within 0..8.
  float Loudness() const;
  float Height() const { return Owner().Position().y; }

  void UpdateInGameTapTap();
  void UpdateInGameVoice();
  void WinGame();
  float CheckMoc();
  float CheckMocHon();
  static float CalculateAverage(const std::vector<float>& values);
  void ResetPos();

  void PlayFxSoundLoop(float numSound);
  void StopSoundLoop();
  void PlayAnim();
  void StopAnim();

  void OnVolumeEnter(Volume& other) override;

 private:
  void Landing();
  void MoveToward(float height, float step);
  void Settle();  // the bounce back to its place
  Routine MoveObject(Ref<Object> target, Vec3 destination, float duration, std::function<void()> onComplete);

  Task moveRoutine_;
  Task cameraMoveRoutine_;
};

}  // namespace Pelquin::DoReMi
