// The parts of the Driver that need the renderer.

#include "engine/base/memory.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "tools/harness/driver.h"

Vec2 Driver::MiddleOf(const Object& object) {
  const std::optional<Rect> rect = ScreenRect(object);
  return rect ? rect->Centre() : ScreenPosition(object);
}

void Driver::Shot(const std::filesystem::path& png) {
  if (!options_.draws) throw std::runtime_error("this run does not draw");
  if (!WriteFileSafely(png, Renderer::ReadScreen().ToPng())) {
    throw std::runtime_error(fmt::format("cannot write {}", png.string()));
  }
  ReturnFreeMemory();  // the picture was the tool's, and should not count against the game
}
