#include "engine/audio/sound_device.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

namespace {

void Unheard(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes every failure of its own to standard error: eight lines at each start where there is no sound
// card. The game says that once, in its own words. SDL loads the same library, so its handler is this one.
void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);  // kept loaded, as SDL keeps it
  if (!alsa) return;
  if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
    setHandler(&Unheard);
  }
}

bool StartAudio() {
  if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
  QuietAlsa();
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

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
