#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"

// Records from a capture device into a looping clip, until Stop or its own end. Nothing here ever blocks.
class Microphone : public Component {
 public:
  static std::vector<std::string> Devices();

  // For tests and tools: a device whose every sample has this magnitude, 0..1; nothing unplugs it.
  static void Simulate(std::optional<float> loudness);

  // False when the device cannot be opened.
  bool Record(const std::string& device, int seconds, int sampleRate);
  void Stop();

  const Clip& Recording() const;
  int WritePosition() const;  // where in the recording the next sample goes
};
