#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace Platform {

struct CameraDevice {
  std::string name;
  bool frontFacing = true;
};

// The live picture of one camera. Destroying it frees the device.
class CameraFeed {
 public:
  virtual ~CameraFeed() = default;

  virtual void Play() = 0;  // stays stopped when the device is missing or busy
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;

  // Takes in the newest frame without waiting; true when Frame has changed.
  virtual bool Poll() = 0;
  virtual const Picture& Frame() const = 0;  // black until the first frame, and 16 x 16 before Play

  virtual int RotationAngle() const { return 0; }
  // Counted from a texture's bottom row, so true for a picture that is upright as Frame gives it.
  virtual bool IsVerticallyMirrored() const { return true; }
};

class Cameras {
 public:
  virtual ~Cameras() = default;

  virtual std::vector<CameraDevice> Devices() = 0;
  // An empty name is the default camera. Never null; the device picks the nearest size it has.
  virtual std::unique_ptr<CameraFeed> Open(const std::string& name, Vec2i requestedSize) = 0;
};

}  // namespace Platform
