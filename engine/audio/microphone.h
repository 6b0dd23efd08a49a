#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"

class SoundDevice;

// Records from a capture device into a looping clip, until Stop or its own end. Nothing here ever blocks.
class Microphone : public Component {
 public:
  static std::vector<std::string> Devices();

  // For tests and tools: a device whose every sample has this magnitude, 0..1; nothing unplugs it.
  static void Simulate(std::optional<float> loudness);
  // Or one that asks for each sample in turn, giving the seconds since the last.
  static void SimulateSound(std::function<float(float)> nextSample);

  // False when the device cannot be opened. Any real one stands for the input that the system has as its
  // default.
  bool Record(const std::string& device, int seconds, int sampleRate);
  void Stop();

  // It can be read but is never heard: through the speaker it would feed back.
  const Clip& Recording() const { return recording_; }
  int WritePosition() const;  // where in the recording the next sample goes

  Microphone();
  ~Microphone() override;
  void OnFrame() override;
  void OnDestroy() override { Stop(); }

 private:
  void WriteSimulated(float seconds);

  Clip recording_;
  std::unique_ptr<SoundDevice> device_;
  bool simulated_ = false;
};
