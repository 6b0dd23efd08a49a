#pragma once

#include <string>

namespace Platform {

// Does nothing where there is no motor. The player's vibration setting is the caller's concern.
class Haptics {
 public:
  static constexpr int kDefaultMilliseconds = 250;

  virtual ~Haptics() = default;

  virtual void Initialize() = 0;
  virtual void Vibrate(int milliseconds) = 0;
  virtual void PlaySelection() = 0;  // the light tick of picking something
};

// Hands over to another program.
class Links {
 public:
  virtual ~Links() = default;

  // False when nothing was opened.
  virtual bool Open(const std::string& address) = 0;
  virtual bool OpenNetworkSettings() = 0;
};

class Device {
 public:
  virtual ~Device() = default;

  virtual bool IsReachable() const = 0;
  virtual std::string UniqueId() = 0;
  virtual float ScreenDpi() const = 0;
};

}  // namespace Platform
