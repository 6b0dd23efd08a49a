/*
 * Keeps the sound and music switches and plays the looping tune. Each toggle goes out as an event,
 * and Follow pauses or resumes the music to match. PlaySound instead checks its flag at every
 * call.
 */
#include "minigames/puzzles/block_puzzle/audio.h"

#include "minigames/puzzles/block_puzzle/stored_switch.h"

namespace BlockPuzzle {
namespace {

constexpr StoredSwitch kSound{"isSoundEnabled"};
constexpr StoredSwitch kMusic{"isMusicEnabled"};

}  // namespace

void AudioManager::OnEnable() {
  isSoundEnabled = kSound.IsOn();
  isMusicEnabled = kMusic.IsOn();
  if (!isSoundEnabled) OnSoundStatusChangedEvent(false);
  if (!isMusicEnabled) OnMusicStatusChangedEvent(false);
}

void AudioManager::PlaySound(const Clip& clip) {
  if (isSoundEnabled) audioSource->PlayOnce(clip);
}

void AudioManager::ToggleSoundStatus() { OnSoundStatusChangedEvent(kSound.Flip(isSoundEnabled)); }
void AudioManager::ToggleMusicStatus() { OnMusicStatusChangedEvent(kMusic.Flip(isMusicEnabled)); }

void BackgroundMusic::OnStart() {
  CurrentAudioSource->clip = BGMusicMain;
  CurrentAudioSource->loop = true;
  // Subscribed before the delay, so that a toggle during the first second reaches Follow at once.
  AudioManager::Instance()->OnMusicStatusChangedEvent.Add(*this, &BackgroundMusic::Follow);
  // The shell's music takes this long to fade.
  After(1, [this] { Follow(AudioManager::Instance()->isMusicEnabled); });
}

void BackgroundMusic::Follow(bool isMusicEnabled) {
  if (!isMusicEnabled) return CurrentAudioSource->Pause();
  // Resume comes first so that a paused tune goes on where it stopped; Play covers the first
  // start, when nothing is paused.
  CurrentAudioSource->Resume();
  if (!CurrentAudioSource->IsPlaying()) CurrentAudioSource->Play();
}

}  // namespace BlockPuzzle
