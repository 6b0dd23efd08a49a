/*
 * Steers the ball up and down while the track slides toward it, and answers what it runs into.
 * Once a frame either the tap or the voice method picks a goal height and closes in on it through
 * MoveToward. Contacts change the state those methods read: a wall sets the voice height, a shape
 * moves the tutorial on, a box knocks the track back, and the finish sets isDoneGame, after which
 * both methods just land the ball.
 */
#include "minigames/voice_face_music/doremi/ball.h"

#include "minigames/voice_face_music/doremi/doremi.h"
#include "minigames/voice_face_music/doremi/track.h"

namespace Pelquin::DoReMi {
namespace {

constexpr float kTrackSpeed = 6;  // units a second
// On Loudness's scale, after its times 30: 0.3 is a microphone volume of 0.01, and 7 is about
// 0.23.
constexpr float kQuiet = 0.3f, kLoud = 7;

bool HasTag(const Volume& volume, const char* tag) { return volume.Owner().tag == tag; }

}  // namespace

void MapMove::UpdateInGame() {
  if (movement->isDoneGame) return;
  Owner().MoveBy(Vec3(0, 0, -kTrackSpeed * Time::Delta()));
}

void DestroyBox::OnVolumeEnter(Volume& other) {
  if (!HasTag(other, kBoxTag)) return;
  if (Object* box = other.Owner().Parent()) box->Destroy();
}

float SquereMovement::Loudness() const {
  return std::clamp(microInput->GetMicVolume() * 30, 0.0f, kTopHeight);
}

void SquereMovement::MoveToward(float height, float step) {
  // The goal has x and z at 0, which keeps the ball on the middle line. The step is a distance for
  // this frame, so callers multiply their speed by the frame time.
  Owner().At(MoveTowards(Owner().Position(), Vec3(0, height, 0), step));
}

void SquereMovement::Settle() {
  bounceTarget->At(MoveTowards(bounceTarget->Position(), Vec3(0), Time::Delta()));
}

void SquereMovement::UpdateInGameTapTap() {
  if (isDoneGame) return Landing();
  const float dt = Time::Delta();
  const float h = CheckMoc();
  if (isLevelTut) {
    objTutTap->SetActive(true);
    // Slightly below the wanted height is enough: with numSoSanh at 2, the hint turns to holding
    // from 1.8 up.
    const bool isHigh = Height() >= numSoSanh - 0.2f;
    aniHand->SetBool("isTap", !isHigh);
    aniHand->SetBool("isHold", isHigh);
    txtTut->text = isHigh ? "HOLD" : "TAP TAP";
  }
  // A finger that came down on a button is no play, however long it stays.
  const bool isHeld = Input::Held() && !Ui::IsPointerOver();
  if (Ui::PressedOutside()) {
    timeTapTap = kLiftSeconds;
    numSpeedUp += 3 * dt;
    StopAnim();
    return;
  }
  if (timeTapTap > 0) {
    timeTapTap -= dt;
    // The lift gathers speed: one tap from rest goes from 3 to 3.75 units a second and rises about
    // 0.84. A new tap before the time runs out renews it and keeps the speed gained, so fast
    // tapping climbs faster.
    MoveToward(kTopHeight, dt * numSpeedUp);
    numSpeedUp += 3 * dt;
    PlayFxSoundLoop(h);
    StopAnim();
    return;
  }
  numSpeedUp = 3;
  if (isHeld) {
    MoveToward(h, 10 * dt);
    PlayFxSoundLoop(h);
    PlayAnim();
  } else {
    MoveToward(0, 4 * dt);
    StopAnim();
    StopSoundLoop();
    Settle();
  }
}

void SquereMovement::UpdateInGameVoice() {
  if (isDoneGame) return Landing();
  const float dt = Time::Delta();
  const float loudness = Loudness();
  if (loudness >= kQuiet && loudness <= kLoud) {
    // While the voice holds, the goal creeps at half a unit a second: from 4 to a wall's 6 takes
    // four seconds. Leaving the band puts the goal straight at the wall's height.
    numVoiceMove = MoveTowards(numVoiceMove, numVoiceGet, 0.5f * dt);
    MoveToward(numVoiceMove, 20 * dt);
    PlayAnim();
    return;
  }
  numVoiceMove = numVoiceGet;
  StopAnim();
  if (loudness < kQuiet) {
    MoveToward(0, 20 * dt);
    Settle();
  } else {
    MoveToward(kTopHeight, 20 * dt);
  }
}

void SquereMovement::Landing() {
  StopSoundLoop();
  StopAnim();
  // The exact comparison works because MoveToward stops on its goal without passing it. Once
  // isDone is set, the hops alone move the ball.
  if (!isDone && Height() == 0) {
    isDone = true;
    Animate(Owner())
        .Sequence()
        .Then(Animate(Owner()).Jump(Vec2(0), 1.2f, 1, 0.5f).Linear())
        .Then(Animate(Owner()).Jump(Vec2(0), 0.75f, 1, 0.5f).Linear());
    if (DoReMiManager::Ins()) DoReMiManager::Ins()->kit->soundAll->PlayFxSound(static_cast<int>(Sound::Land));
  }
  if (!isDone) MoveToward(0, 10 * Time::Delta());
}

void SquereMovement::WinGame() {
  if (std::exchange(isDoneGame, true)) return;
  DoReMiManager::Ins()->WinGame();
}

float SquereMovement::CheckMoc() {
  float best = 100;
  for (const float note : numMoc) {
    // On a tie the earlier, lower note stays: halfway between 2 and 3 gives 2.
    const float distance = std::abs(Height() - note);
    if (distance < best) best = distance, numChoose = note;
  }
  return numChoose;
}

float SquereMovement::CheckMocHon() {
  float best = 100;
  for (const float note : numMoc) {
    const float distance = std::abs(Height() - note);
    // Looks at notes above the ball alone. Above the last one nothing matches, and the former
    // choice is returned.
    if (note > Height() && distance < best) best = distance, numChoose = note;
  }
  return numChoose;
}

float SquereMovement::CalculateAverage(const std::vector<float>& values) {
  if (values.empty()) return 0;
  float sum = 0;
  for (const float value : values) sum += value;
  return sum / static_cast<float>(values.size());
}

void SquereMovement::ResetPos() {
  numSoSanh = 1;
  numVoiceMove = kStartHeight;
  numVoiceGet = kStartHeight;
}

void SquereMovement::PlayFxSoundLoop(float numSound) {
  // Height 3 plays clip 2, and heights beyond the last clip share it. An unchanged index returns
  // early, so a held note is not restarted each frame.
  const int index = std::min(static_cast<int>(numSound) - 1, ::Count(soundAll->audioClips) - 1);
  if (index == numSoundNow) return;
  numSoundNow = index;
  soundAll->PlaySoundLoop2(index);
}

void SquereMovement::StopSoundLoop() {
  if (numSoundNow == -1) return;
  numSoundNow = -1;
  soundAll->PlaySoundLoop2(SoundAll::kFadeOut);
}

void SquereMovement::PlayAnim() {
  if (std::exchange(isPlayFx, true)) return;
  bounceTween.Restart();
}

void SquereMovement::StopAnim() {
  if (!std::exchange(isPlayFx, false)) return;
  bounceTween.Rewind();  // not left squashed
}

void SquereMovement::OnVolumeEnter(Volume& other) {
  if (HasTag(other, kBoxTag)) {
    const Vec3 targetMap = mapMove->Owner().Position() + Vec3(0, 0, 5);
    const Vec3 targetCamera = cameraFollow->Owner().Position() + Vec3(0, 0, 2);
    // A second bump replaces the running moves, so that two routines do not write one position.
    // The camera's follow is off meanwhile for the same reason, and the newest move turns it back
    // on.
    moveRoutine_.Stop();
    moveRoutine_ = Start(MoveObject(mapMove->Owner(), targetMap, mapMoveDuration, nullptr));
    cameraFollow->isFollow = false;
    cameraMoveRoutine_.Stop();
    cameraMoveRoutine_ =
        Start(MoveObject(cameraFollow->Owner(), targetCamera, cameraMoveDuration, [follow = cameraFollow] {
          if (follow) follow->isFollow = true;
        }));
    if (DoReMiManager::Ins()) DoReMiManager::Ins()->kit->soundAll->PlayFxSound(static_cast<int>(Sound::Bump));
  }
  if (HasTag(other, kFinishTag)) WinGame();
  if (HasTag(other, kShapeTag)) {
    other.Owner().SetActive(false);
    Particles::Burst(Owner(), "doremi/sparkle", other.Owner().WorldPosition());
    if (DoReMiManager::Ins()) {
      DoReMiManager::Ins()->kit->soundAll->PlayFxSound(static_cast<int>(Sound::Pick), 1 + 0.06f * numSoSanh);
    }
    // Three shapes take the count from 1 to 4, which ends the tutorial.
    if (++numSoSanh == 4) {
      isLevelTut = false;
      objTutTap->SetActive(false);
    }
  }
  if (HasTag(other, kWallTag)) {
    if (const auto* wall = other.Owner().Get<ObjCheckVoice>())
      numVoiceGet = static_cast<float>(wall->numVoice);
  }
}

Routine SquereMovement::MoveObject(Ref<Object> target, Vec3 destination, float duration,
                                   std::function<void()> onComplete) {
  const Vec3 start = target->Position();
  for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
    target->At(start + (destination - start) * Clamp01(elapsed / duration));
    co_await NextFrame();
  }
  // The loop ends before the full distance is set. A duration of 0 skips the loop, and its
  // division, and jumps straight here.
  target->At(destination);
  if (onComplete) onComplete();
}

}  // namespace Pelquin::DoReMi
