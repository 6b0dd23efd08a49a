#pragma once

#include <vector>

#include "engine/audio/audio_source.h"

// A level's effect player: one source, and clips by index. The sound setting is read once, at creation.
class SoundAll : public Component {
 public:
  static constexpr int kFadeOut = -1;

  Ref<AudioSource> fxSound;
  std::vector<Clip> audioClips;
  Ref<Object> objAudio;  // optional: shown when the level runs without the master scene
  bool isNotSound = false;

  // Over whatever is playing. A pitch other than 1 keeps an often heard clip fresh.
  void PlayFxSound(int index, float pitch = 1) { PlayFxSound(audioClips.at(index), pitch); }
  void PlayFxSound(const Clip& clip, float pitch = 1);
  void PlayFxSoundNext(int index);       // in place of whatever is playing
  void PlayFxSoundContinues(int index);  // only if nothing is playing

  // Loops the clip, or fades the source out for kFadeOut. PlaySoundLoop only ever alternates between the two,
  // beginning with a fade-out, so it can be called every frame.
  void PlaySoundLoop(int index);
  void PlaySoundLoop2(int index);

  void StopFxSound() { fxSound->Stop(); }

  void OnCreate() override;

 private:
  bool isPlayLoop = false;  // faded out, and ready for a clip
};

SoundAll& AddSoundAll(Object& parent, std::vector<Clip> clips, std::string name = "soundAll");
