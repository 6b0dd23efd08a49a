/*
 * Replaces the platform's camera service with one that serves a given picture; the overload for a
 * path reads and decodes a PNG, then hands over to the other.
 */
#include "tests/support/camera.h"

#include <stdexcept>

#include "engine/storage/files.h"
#include "platform/local/local_cameras.h"
#include "platform/platform.h"

void ShowCamera(Picture picture) {
  Platform::Get().cameras = std::make_unique<Platform::PictureCameras>(std::move(picture));
}

void ShowCamera(const std::filesystem::path& png) {
  const std::optional<std::string> bytes = ReadFile(png);
  if (!bytes) throw std::runtime_error("cannot read " + png.string());
  ShowCamera(Picture::FromPng(*bytes));
}
