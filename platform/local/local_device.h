#pragma once

#include "platform/device.h"

namespace Platform {

// The rumble motors of the first game controller that has any.
class RumbleHaptics : public Haptics {
 public:
  ~RumbleHaptics() override;

  void Initialize() override;
  void Vibrate(int milliseconds) override { Rumble(0.7f, milliseconds); }
  void PlaySelection() override { Rumble(0.3f, 20); }

 private:
  void Rumble(float strength, int milliseconds);

  bool started_ = false;
  int joystick_ = -1;  // SDL's instance id
};

// Opens web addresses in the desktop's browser.
class DesktopLinks : public Links {
 public:
  bool Open(const std::string& address) override;
  // Here the network is a setting, so this opens the folder that holds settings.json.
  bool OpenNetworkSettings() override;
};

class LocalDevice : public Device {
 public:
  bool IsReachable() const override;
  std::string UniqueId() override;
  float ScreenDpi() const override;
};

}  // namespace Platform
