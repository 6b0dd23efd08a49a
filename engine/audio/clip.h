#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/json.h"

// A sound. It is a cheap handle, loaded and dropped as a Sprite is.
class Clip {
 public:
  Clip() = default;
  // By address, such as "tooth/bite". Throws Baked::Error when there is no such clip.
  Clip(std::string_view address);
  Clip(const char* address) : Clip(std::string_view(address)) {}
  Clip(const std::string& address) : Clip(std::string_view(address)) {}

  static bool Exists(std::string_view address);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Clip&) const = default;

  const std::string& Address() const;
  float Seconds() const;
  int SampleRate() const;
  int SampleCount() const;
  // Samples in -1..1 from `first` on, wrapping round at the end.
  void ReadSamples(int first, std::span<float> out) const;
  // A copy of the stretch between two times, addressed as this one with "-sub".
  Clip Excerpt(float fromSeconds, float toSeconds) const;

 private:
  friend class AudioSource;
  friend class Microphone;
  struct Data;
  struct Banks;
  std::shared_ptr<Data> data_;
};

// In JSON a clip is its address.
void ReadJson(const Json& json, Clip& out, UnknownMembers);
