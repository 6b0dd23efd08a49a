#pragma once

#include <vector>

#include "core/level_name.h"
#include "core/singleton.h"
#include "engine/audio/audio_source.h"

enum class GameSound { BGM, Footstep, Spin, Lobby, RewardClick };
enum class TypeSoundIngame { NONE, PICK_COIN, COLLECT_SPEED };

// shell_clips.json
struct SoundData {
  Clip AudioClickBtn, AudioReward, AudioWin, AudioLose, Audio5sOnly;
  std::vector<Clip> AudiosLobby;
  std::vector<Clip> AudioBgs;
  std::vector<Clip> AudioCamThans;  // the praise voices, in the order of the praise pictures
  JSON_FIELDS(AudioClickBtn, AudioReward, AudioWin, AudioLose, Audio5sOnly, AudiosLobby, AudioBgs,
              AudioCamThans)
};

namespace Pelquin {

// The shell's music and effects, muted by the stored settings.
class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr SingletonAttribute kSingleton{"SoundManager", true};

  SoundData soundData;
  Ref<AudioSource> bgMusic;
  Ref<AudioSource> fxSound;
  Ref<AudioSource> fxSound2;  // the long ones that leaving a level cuts short: win, lose, last seconds
  Ref<AudioSource> fxSoundFootStep;

  void SettingFxSound(bool on);
  void SettingMusic(bool on);
  bool IsOnVibration() const;

  // Music loops, and fades in over a second.
  void PlayBGM(const Clip& music);
  void PlayBGM(int index) { PlayBGM(soundData.AudioBgs.at(index)); }

  // Lobby starts a random lobby track and BGM fades the music out; a request without a clip does nothing.
  void PlayFxSound(GameSound sound);
  void PlayFxSound(LevelResult result);
  void StopSound(GameSound sound);
  void StopSound(LevelResult) { StopFxSound(); }
  void StopSound(TypeSoundIngame) { StopFxSound(); }

  void PlayFxSound(const Clip& clip) { fxSound->PlayOnce(clip); }
  void PlayFxSound2(const Clip& clip) { fxSound2->PlayOnce(clip); }
  void StopFxSound() { fxSound->Stop(); }
  void StopFxSound2() { fxSound2->Stop(); }

  void PlaySoundButton();  // at most once a frame, so a button and its handler may both ask
  void PlaySoundReward() { PlayFxSound(soundData.AudioReward); }
  void PlaySoundWin() { PlayFxSound2(soundData.AudioWin); }
  void PlaySoundLose() { PlayFxSound2(soundData.AudioLose); }
  void PlaySoundCamThan(int n) { PlayFxSound(soundData.AudioCamThans.at(n)); }
  void PlaySound5sOnly() { PlayFxSound2(soundData.Audio5sOnly); }
  void PlaySoundSpin() {}  // the wheel's pointer ticks by itself

  void PlaySoundLoop(const Clip& clip);  // unless one is playing
  void StopFootStep();

  void OnAwake() override;
  void OnStart() override;

 private:
  float bgVol = 1;
  bool isPlayFootStep = false;
  int64_t clickFrame_ = -1;
};

SoundManager& AddSoundManager(Object& parent);

}  // namespace Pelquin
