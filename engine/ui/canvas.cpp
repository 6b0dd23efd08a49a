/*
 * Keeps outermost canvases in line with the Screen and, in Camera mode, with the main camera. Each
 * canvas enters a per-run list when attached, and FitAll drops the empty references from it before
 * fitting the rest. A canvas under another one, or in World mode, is left as it is.
 */
#include "engine/ui/canvas.h"

#include "engine/base/per_run.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"

namespace {

// From the camera to its canvases, which puts them on the plane z = 0 of the usual camera.
constexpr float kCameraDistance = 10;

struct Canvases {
  std::vector<Ref<Canvas>> all;
};

void PlaceInWorld(Object& object, Vec3 position, Vec3 rotation, float scale) {
  const Vec3 above = object.Parent() ? object.Parent()->WorldScale() : Vec3(1);
  // The scale is divided by the parent's below, so a parent flattened to zero leaves no answer and
  // the object stays put.
  if (above.x * above.y * above.z == 0) return;
  object.SetScale(scale / above).SetWorldPosition(position);
  object.SetRotation({rotation.x, rotation.y, object.Angle()}).SetWorldAngle(rotation.z);
}

}  // namespace

const Canvas& Canvas::Root() const {
  const Canvas* above = Owner().Parent() ? Owner().Parent()->GetAbove<Canvas>() : nullptr;
  return above ? above->Root() : *this;
}

void Canvas::FitAll() {
  auto& all = PerRun<Canvases>().all;
  std::erase(all, Ref<Canvas>());
  for (Canvas& canvas : all) canvas.Fit();
}

void Canvas::OnAttach() {
  PerRun<Canvases>().all.emplace_back(this);
  Fit();
}

void Canvas::Fit() {
  if (mode == Mode::World || &Root() != this) return;
  Owner().Size(Screen::Size());
  if (mode == Mode::Overlay) return PlaceInWorld(Owner(), Vec3(0), Vec3(0), 1);

  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Object& eye = camera->Owner();
  // Half the view's height at the canvas: a field of view of 60 gives 10 * tan 30 = 5.77, so a
  // Screen 1000 high is scaled by 0.0115.
  const float halfHeight =
      camera->fieldOfView > 0 ? kCameraDistance * std::tan(Radians(camera->fieldOfView / 2)) : camera->size;
  PlaceInWorld(Owner(), eye.WorldPosition() + Normalized(Vec3(eye.Matrix()[2])) * kCameraDistance,
               {eye.Rotation().x, eye.Rotation().y, eye.WorldAngle()}, 2 * halfHeight / Screen::Size().y);
}
