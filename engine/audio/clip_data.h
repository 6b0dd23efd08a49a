#pragma once

#include <mutex>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/content/baked_sound.h"

// What stands behind a Clip, for engine/audio alone: either a baked sound or a microphone's ring of samples.
struct Clip::Data {
  std::string address;
  int rate = Baked::Sound::kRate;
  std::shared_ptr<const Baked::Sound> sound;

  std::mutex ringMutex;  // the capture thread writes
  std::vector<float> ring;
  int writePosition = 0;

  void Append(std::span<const float> samples) {
    const std::lock_guard lock(ringMutex);
    for (float sample : samples) {
      ring[writePosition] = sample;
      if (++writePosition == Count(ring)) writePosition = 0;
    }
  }
};
