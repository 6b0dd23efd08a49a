/*
 * Drives controller rumble and opens links through SDL, and reads reachability from the settings.
 * Without realDevices, neither rumble nor links reach the machine.
 */
#include "platform/local/local_device.h"

#include <SDL2/SDL.h>

#include "engine/app/app.h"
#include "platform/guid.h"
#include "platform/local/curl_web.h"
#include "platform/platform.h"

namespace Platform {

RumbleHaptics::~RumbleHaptics() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void RumbleHaptics::Initialize() {
  if (started_ || !App::Setup().realDevices) return;
  started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  // Controllers without rumble are closed again; the first one with it stays open, as its id can
  // only be looked up while it is.
  for (int index = 0; started_ && joystick_ < 0 && index < SDL_NumJoysticks(); ++index) {
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (joystick && SDL_JoystickHasRumble(joystick)) {
      joystick_ = SDL_JoystickInstanceID(joystick);
    } else if (joystick) {
      SDL_JoystickClose(joystick);
    }
  }
}

void RumbleHaptics::Rumble(float strength, int milliseconds) {
  if (joystick_ < 0 || milliseconds <= 0) return;
  // Strength must lie between 0 and 1, or the level would not fit: 0.7 gives 45874 of 65535.
  const auto level = static_cast<Uint16>(strength * UINT16_MAX);
  // The lookup yields null once the controller is no longer open, and the rumble is then skipped.
  if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(joystick_)) {
    SDL_JoystickRumble(joystick, level, level, milliseconds);
  }
}

bool DesktopLinks::Open(const std::string& address) {
  // The address is checked first, so one that IsWebAddress refuses does not reach the desktop.
  return IsWebAddress(address) && App::Setup().realDevices && SDL_OpenURL(address.c_str()) == 0;
}

bool DesktopLinks::OpenNetworkSettings() {
  const std::string folder = "file://" + std::filesystem::absolute(App::DataFolder()).string();
  return App::Setup().realDevices && SDL_OpenURL(folder.c_str()) == 0;
}

bool LocalDevice::IsReachable() const { return Get().settings.reachable; }

std::string LocalDevice::UniqueId() { return StoredGuid("platform.deviceId"); }

// That of a phone with a 1080-pixel-wide screen, which is what the layout is made for.
float LocalDevice::ScreenDpi() const { return 420; }

}  // namespace Platform
