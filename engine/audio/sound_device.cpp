#include "engine/audio/sound_device.h"

#include <SDL2/SDL.h>

namespace {

bool StartAudio() { return SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::OpenSpeaker(int rate, Callback fill) {
  return Open(false, rate, std::move(fill));
}

std::unique_ptr<SoundDevice> SoundDevice::OpenMicrophone(int rate, Callback take) {
  return Open(true, rate, std::move(take));
}

std::vector<std::string> SoundDevice::MicrophoneNames() {
  std::vector<std::string> names;
  for (int i = 0, count = StartAudio() ? SDL_GetNumAudioDevices(true) : 0; i < count; ++i) {
    if (const char* name = SDL_GetAudioDeviceName(i, true)) names.emplace_back(name);
  }
  return names;
}

std::unique_ptr<SoundDevice> SoundDevice::Open(bool records, int rate, Callback callback) {
  if (!StartAudio()) return nullptr;
  std::unique_ptr<SoundDevice> device(new SoundDevice(std::move(callback)));
  SDL_AudioSpec format{};
  format.freq = rate;
  format.format = AUDIO_F32SYS;
  format.channels = 1;
  format.samples = 512;  // about 11 ms: a tap's sound must not lag behind its picture
  format.userdata = &device->callback_;
  format.callback = [](void* callback, Uint8* bytes, int size) {
    (*static_cast<Callback*>(callback))({reinterpret_cast<float*>(bytes), size / sizeof(float)});
  };
  device->id_ = SDL_OpenAudioDevice(nullptr, records, &format, nullptr, 0);
  if (device->id_ == 0) return nullptr;
  SDL_PauseAudioDevice(device->id_, false);
  return device;
}

SoundDevice::~SoundDevice() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);
}
