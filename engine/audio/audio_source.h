#pragma once

#include <optional>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"

namespace Audio {

// What the player's settings silence together: every source is an effect unless it is made music.
enum class Group { Effects, Music };

}  // namespace Audio

// Plays its own clip, and any number of one-shots over it. All fall silent with the object, and hold while
// the game is paused. An empty clip plays nothing.
class AudioSource : public Component {
 public:
  explicit AudioSource(Clip clip = {}, bool loop = false) : clip(std::move(clip)), loop(loop) {}

  Clip clip;
  bool loop;
  bool playOnEnable = false;
  bool mute = false;
  Audio::Group group = Audio::Group::Effects;
  float volume = 1;
  float pitch = 1;

  void Play();  // from the start
  // Where `leader`'s clip has reached, to the sample: loops of one length then sound in step.
  void PlayInStepWith(const AudioSource& leader);
  void PlayOnce(const Clip& oneShot, float oneShotVolume = 1, float oneShotPitch = 1);
  void Pause();
  void Resume();
  void Stop();  // the one-shots too

  bool IsPlaying() const;    // the clip or a one-shot, and not paused
  float Position() const;    // seconds into the clip
  void Seek(float seconds);  // while it plays or is paused

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnPause(bool paused) override;

 private:
  friend struct Playback;

  // With a leader, at the sample that the leader's voice has reached.
  uint64_t Begin(const Clip& sound, bool isOneShot, float ownVolume, float ownPitch,
                 std::optional<uint64_t> leader = {});

  uint64_t voice_ = 0;  // of `clip`, in the mixer
  bool paused_ = false;
};

namespace Audio {

// Raised whenever a clip begins on a source that can be heard.
Event<const Clip&>& ClipStarted();

// Silences every source of the group, those to come too, until it is unmuted; for the run.
void SetMuted(Group group, bool muted);
bool IsMuted(Group group);

// For the frame loop.
void Update();

}  // namespace Audio
