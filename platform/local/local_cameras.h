#pragma once

#include "platform/camera.h"

namespace Platform {

// The machine's webcams, through libv4l. They all count as facing the player.
class V4lCameras : public Cameras {
 public:
  std::vector<CameraDevice> Devices() override;
  std::unique_ptr<CameraFeed> Open(const std::string& name, Vec2i requestedSize) override;
};

// One front camera that shows a still picture.
class PictureCameras : public Cameras {
 public:
  explicit PictureCameras(Picture picture) : picture_(std::move(picture)) {}

  std::vector<CameraDevice> Devices() override { return {{.name = "picture"}}; }
  std::unique_ptr<CameraFeed> Open(const std::string& name, Vec2i requestedSize) override;

 private:
  Picture picture_;
};

}  // namespace Platform
