#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// An open speaker or microphone, mono. It calls back on a thread of its own until it is destroyed.
class SoundDevice {
 public:
  // Fills the samples for a speaker; reads them for a microphone.
  using Callback = std::function<void(std::span<float>)>;

  // Null when there is none.
  static std::unique_ptr<SoundDevice> OpenSpeaker(int rate, Callback fill);
  static std::unique_ptr<SoundDevice> OpenMicrophone(int rate, Callback take);
  static std::vector<std::string> MicrophoneNames();

  ~SoundDevice();

 private:
  explicit SoundDevice(Callback callback) : callback_(std::move(callback)) {}
  static std::unique_ptr<SoundDevice> Open(bool records, int rate, Callback callback);

  Callback callback_;
  uint32_t id_ = 0;
};
