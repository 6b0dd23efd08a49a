/*
 * Plays effects through one audio source, whose volume is tweened to fade a loop out and in.
 * PlaySoundLoop filters repeated requests before PlaySoundLoop2 acts on them.
 */
#include "shell_ui/kit/sound_all.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"

using namespace Pelquin;

void SoundAll::OnCreate() {
  if (objAudio && !GameManager::Instance()) objAudio->SetActive(true);
  isNotSound = PlayerDataManager::Instance() && !PlayerDataManager::Instance()->GetSoundSetting();
}

void SoundAll::PlayFxSound(const Clip& clip, float pitch) {
  if (!isNotSound) fxSound->PlayOnce(clip, 1, pitch);
}

void SoundAll::PlayFxSoundNext(int index) {
  if (isNotSound) return;
  StopFxSound();
  PlayFxSound(index);
}

void SoundAll::PlayFxSoundContinues(int index) {
  if (!fxSound->IsPlaying()) PlayFxSound(index);
}

void SoundAll::PlaySoundLoop(int index) {
  const bool fadesOut = index == kFadeOut;
  // With isPlayLoop false at first, index 3 does nothing; kFadeOut fades and sets it, and the next
  // 3 starts the clip and clears it. Muted calls leave it as it was.
  if (!isNotSound && std::exchange(isPlayLoop, fadesOut) != fadesOut) PlaySoundLoop2(index);
}

void SoundAll::PlaySoundLoop2(int index) {
  if (isNotSound) return;
  // A fade still running would pull the new clip's volume down.
  Animate(fxSound).Kill();
  if (index == kFadeOut) {
    Animate(fxSound).Volume(0, 1);
    return;
  }
  Log::Info("loop clip {}", index);
  fxSound->clip = audioClips.at(index);
  if (fxSound->volume != 1) Animate(fxSound).Volume(1, 0.5f);
  fxSound->Play();
}

SoundAll& AddSoundAll(Object& parent, std::vector<Clip> clips, std::string name) {
  auto& player = parent.Add(std::move(name)).With<SoundAll>();
  player.audioClips = std::move(clips);
  player.fxSound = player.Owner().With<AudioSource>();
  player.fxSound->loop = true;
  return player;
}
