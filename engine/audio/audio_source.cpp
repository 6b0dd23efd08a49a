/*
 * Ties AudioSource components to the run's one Mixer. Clips and one-shots start through Begin,
 * which opens a mixer voice and lists it in Playback with the source it answers to. Refresh then
 * copies the sources' fields into their voices' settings and forgets voices that have ended, so a
 * changed volume or a Pause reaches the mixer at the next Refresh. The speaker's thread pulls the
 * sound through Render; with no speaker, Audio::Update moves the mixer's time on itself.
 */
#include "engine/audio/audio_source.h"

#include <array>

#include "engine/app/app.h"
#include "engine/audio/clip_data.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_device.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"

// The run's mixer, and which source each of its voices answers to.
struct Playback {
  struct Voice {
    Mixer::VoiceId id = 0;
    Ref<AudioSource> source;
    bool isOneShot;
    float volume;
    float pitch;
  };

  Playback() {
    if (!App::Setup().realDevices) return;
    // The callback runs on the device's thread and touches the mixer alone, which has its own
    // lock; `voices` and `muted` have none and belong to the game's thread.
    speaker = SoundDevice::OpenSpeaker(Mixer::kRate, [this](std::span<float> out) { mixer.Render(out); });
    if (!speaker) Log::Problem("no sound device was found, so the game plays without sound");
  }

  static Playback& Get() { return PerRun<Playback>(); }

  static bool IsHeard(const AudioSource& source) {
    return !source.mute && !Get().muted[static_cast<size_t>(source.group)];
  }

  static Mixer::Settings SettingsOf(const Voice& voice) {
    const AudioSource& source = *voice.source;
    // A muted source gets volume 0 but is not paused, so its sound keeps its place in time.
    // Volumes multiply: a source at 0.5 and a one-shot at 0.8 give 0.4.
    return {.volume = IsHeard(source) ? source.volume * voice.volume : 0,
            .pitch = source.pitch * voice.pitch,
            .loop = source.loop && !voice.isOneShot,
            .paused = source.paused_ || source.Owner().IsFrozen()};
  }

  // Sources are plain fields that games set at will, so they are read afresh every frame.
  void Refresh() {
    std::erase_if(voices, [&](const Voice& voice) {
      if (voice.source && voice.source->Owner().IsActive()) {
        mixer.Change(voice.id, SettingsOf(voice));
      } else {
        mixer.Stop(voice.id);
      }
      // Position is empty once a voice has ended or been stopped, and that drops it from the list.
      return !mixer.Position(voice.id);
    });
  }

  Mixer mixer;
  std::unique_ptr<SoundDevice> speaker;  // after the mixer, so that it stops calling first
  std::vector<Voice> voices;
  Event<const Clip&> clipStarted;
  std::array<bool, 2> muted{};  // by Audio::Group
};

void AudioSource::Play() {
  Playback::Get().mixer.Stop(voice_);
  // Cleared before Begin, which reads it through SettingsOf; the new voice would otherwise start
  // paused.
  paused_ = false;
  voice_ = Begin(clip, false, 1, 1);
}

void AudioSource::PlayInStepWith(const AudioSource& leader) {
  Playback::Get().mixer.Stop(voice_);
  paused_ = false;
  voice_ = Begin(clip, false, 1, 1, leader.voice_);
}

void AudioSource::PlayOnce(const Clip& oneShot, float oneShotVolume, float oneShotPitch) {
  // The id is not kept: Position and Seek follow the clip alone, while Stop and IsPlaying find
  // one-shots through Playback's list.
  Begin(oneShot, true, oneShotVolume, oneShotPitch);
}

void AudioSource::Pause() { paused_ = true; }

void AudioSource::Resume() { paused_ = false; }

void AudioSource::Stop() {
  paused_ = false;
  Playback& playback = Playback::Get();
  for (const Playback::Voice& voice : playback.voices) {
    if (voice.source == this) playback.mixer.Stop(voice.id);
  }
}

bool AudioSource::IsPlaying() const {
  const Playback& playback = Playback::Get();
  return !paused_ && std::ranges::any_of(playback.voices, [&](const Playback::Voice& voice) {
    return voice.source == this && playback.mixer.Position(voice.id);
  });
}

float AudioSource::Position() const { return Playback::Get().mixer.Position(voice_).value_or(0); }

void AudioSource::Seek(float seconds) { Playback::Get().mixer.Seek(voice_, seconds); }

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

// A minimised game may get no further frame in which to fall silent.
void AudioSource::OnPause(bool) { Playback::Get().Refresh(); }

uint64_t AudioSource::Begin(const Clip& sound, bool isOneShot, float ownVolume, float ownPitch,
                            std::optional<uint64_t> leader) {
  // A microphone's recording has a ring but no baked sound, so it is turned away here too. The 0
  // returned is no voice, which the mixer ignores in Stop and Seek.
  if (!sound || !sound.data_->sound || !IsEnabled() || !Owner().IsActive()) return 0;
  Playback& playback = Playback::Get();
  Playback::Voice voice{.source = this, .isOneShot = isOneShot, .volume = ownVolume, .pitch = ownPitch};
  voice.id = leader ? playback.mixer.PlayInStep(sound.data_->sound, Playback::SettingsOf(voice), *leader)
                    : playback.mixer.Play(sound.data_->sound, Playback::SettingsOf(voice));
  playback.voices.push_back(voice);
  if (Playback::IsHeard(*this)) playback.clipStarted(sound);
  return voice.id;
}

Event<const Clip&>& Audio::ClipStarted() { return Playback::Get().clipStarted; }

void Audio::SetMuted(Group group, bool muted) {
  Playback& playback = Playback::Get();
  playback.muted.at(static_cast<size_t>(group)) = muted;
  playback.Refresh();
}

bool Audio::IsMuted(Group group) { return Playback::Get().muted.at(static_cast<size_t>(group)); }

void Audio::Update() {
  Playback& playback = Playback::Get();
  playback.Refresh();
  // Comes after Refresh, so that the elapsed time counts with this frame's pitch and pause.
  if (!playback.speaker) playback.mixer.Skip(Time::UnscaledDelta());
}
