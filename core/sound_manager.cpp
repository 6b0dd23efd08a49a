/*
 * Plays the shell's music and effects on separate sources, which AddSoundManager creates. The
 * stored settings set each source's volume and mute, and also mute the whole group that it belongs
 * to. Starting and stopping music both animate the volume of bgMusic, so each first ends the
 * animation that is under way.
 */
#include "core/sound_manager.h"

#include "core/player_data_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/storage/store.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace Pelquin {
namespace {

constexpr float kMusicFadeSeconds = 1;

}  // namespace

// Already here, so that no sound slips out between its creation and its start.
void SoundManager::OnAwake() {
  const auto player = PlayerDataManager::Instance();
  if (!player) return;
  SettingFxSound(player->GetSoundSetting());
  SettingMusic(player->GetMusicSetting());
}

void SoundManager::OnStart() {
  // A surplus copy may still reach its start, and must not begin a second track over the first.
  if (!isDestroy) PlayFxSound(GameSound::Lobby);
}

// Every effect of every game follows the setting, whichever source plays it.
void SoundManager::SettingFxSound(bool on) {
  for (AudioSource& source : {fxSound, fxSound2, fxSoundFootStep}) {
    source.volume = on;
    source.mute = !on;
  }
  Audio::SetMuted(Audio::Group::Effects, !on);
}

void SoundManager::SettingMusic(bool on) {
  // The same 0 or 1 goes into bgVol, which a running fade-in reads at each step.
  bgMusic->volume = bgVol = on;
  bgMusic->mute = !on;
  Audio::SetMuted(Audio::Group::Music, !on);
}

// Counts as on until a value has been stored.
bool SoundManager::IsOnVibration() const { return Store::GetInt("OnVibration", 1) == 1; }

void SoundManager::PlayBGM(const Clip& music) {
  bgMusic->loop = true;
  bgMusic->clip = music;
  bgMusic->volume = 0;
  // A fade-out left running would go on lowering the volume and then stop the new track.
  Animate(*bgMusic).Kill();
  // The setting may change while it fades in.
  Animate(*bgMusic)
      .Value(0, 1, kMusicFadeSeconds, [this](float t) { bgMusic->volume = t * bgVol; })
      .Unscaled();
  bgMusic->Play();
}

void SoundManager::PlayFxSound(GameSound sound) {
  if (sound == GameSound::BGM) StopSound(GameSound::BGM);
  if (sound == GameSound::Lobby) {
    // The list needs at least one clip, since at() accepts no index into an empty one.
    PlayBGM(soundData.AudiosLobby.at(Random::Cosmetic().Range(0, Count(soundData.AudiosLobby))));
  }
}

void SoundManager::PlayFxSound(LevelResult result) {
  if (result == LevelResult::Win) PlaySoundWin();
  if (result == LevelResult::Lose) PlaySoundLose();
}

void SoundManager::StopSound(GameSound sound) {
  Log::Info("AAAAAAAAAAAAAAAA");
  switch (sound) {
    case GameSound::BGM:
    case GameSound::Lobby:
      Animate(*bgMusic).Kill();
      // The source stops only after the fade, so the track is not cut off while it can be heard.
      Animate(*bgMusic).Volume(0, kMusicFadeSeconds).OnDone([this] { bgMusic->Stop(); });
      return;
    case GameSound::Footstep:
      return StopFootStep();
    case GameSound::Spin:
    case GameSound::RewardClick:
      return StopFxSound();
  }
}

void SoundManager::PlaySoundButton() {
  // Stores this frame's number and compares the one before it: a second call in frame 7 finds 7
  // and returns. The initial -1 lets the first click through.
  if (std::exchange(clickFrame_, Time::Frame()) == Time::Frame()) return;
  Log::Warning("Button");
  PlayFxSound(soundData.AudioClickBtn);
}

void SoundManager::PlaySoundLoop(const Clip& clip) {
  // The flag decides, not the source, so StopFootStep has to be called before another clip can
  // start here.
  if (std::exchange(isPlayFootStep, true)) return;
  fxSoundFootStep->clip = clip;
  fxSoundFootStep->Play();
}

void SoundManager::StopFootStep() {
  fxSoundFootStep->Stop();
  isPlayFootStep = false;
}

SoundManager& AddSoundManager(Object& parent) {
  Object& root = parent.Add("SoundManager");
  auto& sounds = root.With<SoundManager>();
  sounds.soundData = LoadData<SoundData>("shell_clips");
  sounds.bgMusic = root.Add("bgMusic").With<AudioSource>();
  // Puts the music under the group that SettingMusic mutes, apart from the effects.
  sounds.bgMusic->group = Audio::Group::Music;
  sounds.fxSound = root.Add("fxSound").With<AudioSource>();
  sounds.fxSound2 = root.Add("fxSound2").With<AudioSource>();
  sounds.fxSoundFootStep = root.Add("fxSoundFootStep").With<AudioSource>(Clip(), true);
  return sounds;
}

}  // namespace Pelquin
