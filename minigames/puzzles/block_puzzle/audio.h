#pragma once

#include "core/singleton.h"
#include "engine/audio/audio_source.h"

namespace BlockPuzzle {

// The puzzle's own sound and music switches, apart from the shell's.
class AudioManager : public Singleton<AudioManager> {
 public:
  bool isSoundEnabled = true;
  bool isMusicEnabled = true;
  Ref<AudioSource> audioSource;
  Clip clickSound;
  Clip gameOverSound;
  Event<bool> OnSoundStatusChangedEvent;
  Event<bool> OnMusicStatusChangedEvent;

  void PlayButtonClickSound() { PlaySound(clickSound); }
  void PlaySound(const Clip& clip);
  void ToggleSoundStatus();
  void ToggleMusicStatus();

  void OnEnable() override;
};

// Loops the tune on the AudioSource beside it while music is on.
class BackgroundMusic : public Component {
 public:
  Clip BGMusicMain;

  void OnCreate() override { CurrentAudioSource = Owner().Get<AudioSource>(); }
  void OnStart() override;

 private:
  void Follow(bool isMusicEnabled);

  Ref<AudioSource> CurrentAudioSource;
};

}  // namespace BlockPuzzle
