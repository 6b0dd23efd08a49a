#pragma once

#include "engine/audio/microphone.h"
#include "engine/render/text.h"

// The microphone's loudness, for the voice games to poll. The capture is never played back.
// Ask for the permission first (see AskPermission).
class MicrophoneInput : public Component {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kVoiceWindow = kSampleRate / 40;  // two cycles of a deep voice

  int sampleWindow = 10;

  // Returns at once, and records from the first microphone as soon as there is one.
  void Init() { Record(5); }
  bool IsRecording() const { return static_cast<bool>(microphone_); }

  // 0..1, and 0 without a microphone. The first is a single sample, which even a held note swings through
  // zero; to steer by a voice, use the second with `kVoiceWindow`.
  float GetCurrentMicVolume() const { return RootMeanSquare(1); }
  float GetMicVolume() const { return RootMeanSquare(sampleWindow); }

 protected:
  void Record(int loopSeconds);

 private:
  float RootMeanSquare(int newestSamples) const;

  Ref<Microphone> microphone_;
};

// Shows the loudness times 10,000.
class MicrophoneVolume : public MicrophoneInput {
 public:
  Ref<Label> txtVol;

  void OnStart() override { Record(10); }
  void OnFrame() override;
};
