#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace Baked {

// Mono sound, packed to a few kilobytes a second. It stays packed in memory and is unpacked as it plays, so
// loading a long tune costs no more than reading its file.
class Sound {
 public:
  static constexpr int kRate = 32000;  // samples a second
  static constexpr int kBlock = 512;   // samples unpacked at a time

  // `loops` says that the end runs into the start, so that the seam is packed as cleanly as the rest.
  static Sound Pack(std::span<const float> samples, bool loops = false);
  // Throws std::runtime_error unless `bytes` holds the blocks of that many samples.
  Sound(int length, std::string bytes);

  int Length() const { return length_; }  // in samples
  float Seconds() const { return static_cast<float>(length_) / kRate; }
  const std::string& Bytes() const { return bytes_; }
  std::vector<float> Unpack() const;

 private:
  friend class SoundReader;

  int length_;
  std::string bytes_;
  std::vector<uint32_t> windowStarts_;  // into bytes_
};

// Reads a sound's samples; in order is quickest. The sound must outlive it.
class SoundReader {
 public:
  explicit SoundReader(const Sound& sound) : sound_(&sound) {}

  // `index` is in [0, Length()).
  float At(int index) {
    if (index / Sound::kBlock != block_) Load(index / Sound::kBlock);
    return samples_[index % Sound::kBlock];
  }

 private:
  void Load(int block);
  void Advance(int window);

  const Sound* sound_;
  int block_ = -2;
  std::array<float, Sound::kBlock> samples_{};
  std::array<float, Sound::kBlock / 2> overlap_{};  // the last window's share of the next block
};

// The clips of one recipe file, by name.
struct SoundBank {
  static constexpr const char* kExtension = ".clips";

  static SoundBank Decode(std::string_view file);  // throws std::runtime_error
  std::string Encode() const;

  std::map<std::string, Sound, std::less<>> sounds;
};

}  // namespace Baked
