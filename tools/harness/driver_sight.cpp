// The parts of the Driver that need the renderer.

#include "engine/base/memory.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/storage/files.h"
#include "engine/ui/touchable.h"
#include "tools/harness/driver.h"

Vec2 Driver::MiddleOf(const Object& object) {
  // An object without a rectangle on the screen is aimed at by its position.
  const std::optional<Rect> rect = ScreenRect(object);
  return rect ? rect->Centre() : ScreenPosition(object);
}

bool Driver::IsWithinReach(const Object& object) {
  const Vec2 middle = MiddleOf(object);
  const Touchable* hit = Ui::HitTest(middle);
  // A child of the object may take the touch for it, but anything else in front puts it out of
  // reach.
  return Rect{Vec2(0), Screen::Size()}.Contains(middle) && hit &&
         (&hit->Owner() == &object || hit->Owner().IsUnder(object));
}

void Driver::Click(std::string_view path) {
  const Object* reachable = Find(path, IsWithinReach);
  // With none in reach, the first match is tapped all the same, so whatever covers it gets the
  // tap; only a path without an active object throws.
  Tap(reachable ? *reachable : Get(path));
}

void Driver::Shot(const std::filesystem::path& png) {
  if (!options_.draws) throw std::runtime_error("this run does not draw");
  if (!WriteFileSafely(png, Renderer::ReadScreen().ToPng())) {
    throw std::runtime_error(fmt::format("cannot write {}", png.string()));
  }
  ReturnFreeMemory();  // the picture was the tool's, and should not count against the game
}
