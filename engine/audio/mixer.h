#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/content/baked_sound.h"

// Sums the playing sounds. A sound device pulls samples through Render on a thread of its own; without one
// the game calls Skip every frame, so that sounds still take their time. Every function may be called on
// either.
class Mixer {
 public:
  static constexpr int kRate = 48000;  // of the mono output
  static constexpr int kMostVoices = 48;

  // Never reused; 0 is no voice. A voice that has ended is ignored.
  using VoiceId = uint64_t;

  struct Settings {
    float volume = 1;
    float pitch = 1;  // also the speed
    bool loop = false;
    bool paused = false;
  };

  // With too many voices, the oldest that is not a loop makes way.
  VoiceId Play(std::shared_ptr<const Baked::Sound> sound, Settings settings, float fromSeconds = 0);
  // At the sample that `leader` has reached, wrapped into the sound, so that loops of one length play in
  // step; from the start when the leader has ended.
  VoiceId PlayInStep(std::shared_ptr<const Baked::Sound> sound, Settings settings, VoiceId leader);
  void Change(VoiceId id, Settings settings);
  void Seek(VoiceId id, float seconds);
  void Stop(VoiceId id);
  // Seconds into the sound; nothing once it has ended.
  std::optional<float> Position(VoiceId id) const;

  void Render(std::span<float> out);
  void Skip(float seconds);

 private:
  struct Voice {
    VoiceId id;  // 0 while it fades out after a stop
    std::shared_ptr<const Baked::Sound> sound;
    Baked::SoundReader reader;
    Settings settings;
    double position = 0;  // in the sound's samples
    float gain = 0;       // chases the volume, so that no change clicks

    // The four samples round `position`, the last of which is number `newest`.
    std::array<float, 4> recent{};
    int64_t newest = -1;

    bool HasEnded() const;
    void MoveTo(float seconds);
    void Advance(double samples);
    float Sample();
  };

  Voice* Find(VoiceId id);
  VoiceId Admit(std::shared_ptr<const Baked::Sound> sound, Settings settings);  // under the lock
  static void Add(Voice& voice, std::span<float> out);
  void Limit(std::span<float> out);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId lastId_ = 0;
  float limiterGain_ = 1;
};
