/*
 * Maps points between the world, clip space and the screen, and picks the camera to do it with.
 * Cameras enlist when attached; All filters and sorts them afresh at each call, and Main chooses
 * from that. Pose and HalfExtent feed both the matrix and the ray that ScreenToWorld follows, so
 * the two directions agree.
 */
#include "engine/render/camera.h"

#include "engine/base/per_run.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/drawable.h"
#include "engine/ui/canvas.h"

namespace {

struct Cameras {
  std::vector<Ref<Camera>> oldestFirst;
};

bool IsOnOverlay(const Object& object) {
  const Canvas* outermost = nullptr;
  for (const Object* at = &object; at; at = at->Parent()) {
    // Overwritten on the way up, so the canvas nearest the root decides, whatever the mode of
    // those nested in it.
    if (const Canvas* canvas = at->Get<Canvas>()) outermost = canvas;
  }
  return outermost && outermost->mode == Canvas::Mode::Overlay;
}

// The bounds of a rectangle's corners, each put through `map`.
Rect Mapped(const Rect& rect, auto&& map) {
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Vec2 corner : {kBottomLeft, kBottomRight, kTopLeft, kTopRight}) {
    const Vec2 point = map(rect.At(corner));
    bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  }
  return bounds;
}

}  // namespace

void Camera::OnAttach() {
  auto& cameras = PerRun<Cameras>().oldestFirst;
  // Refs gone null are dropped only here, so All has to skip them too.
  std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera; });
  cameras.emplace_back(this);
}

// A camera counts from the moment it is added, so that the builder that adds it can already use it.
std::vector<Camera*> Camera::All() {
  std::vector<Camera*> all;
  for (const Ref<Camera>& camera : PerRun<Cameras>().oldestFirst) {
    if (!camera || !camera->IsEnabled() || !camera->Owner().IsActive()) continue;
    // Goes after those of equal depth, which keeps them oldest first: a new 0 lands in the middle
    // of {0, 1}.
    all.insert(std::ranges::upper_bound(all, camera->depth, {}, &Camera::depth), camera.Get());
  }
  return all;
}

Ref<Camera> Camera::Main() {
  Camera* main = nullptr;
  for (Camera* camera : All()) {
    // All is sorted, so the first that draws to the screen has the least depth, and later ones of
    // that same depth replace it.
    if (!camera->target && (!main || camera->depth == main->depth)) main = camera;
  }
  return main;
}

// The object's place without its scale.
Mat4 Camera::Pose() const {
  Mat4 pose = Owner().Matrix();
  for (int axis = 0; axis < 3; ++axis) pose[axis] = glm::normalize(pose[axis]);
  return pose;
}

// Half of what it shows: anywhere if orthographic, else one unit ahead.
Vec2 Camera::HalfExtent() const {
  const Vec2 shape = target ? target.PixelBounds().Size() : Screen::Size();
  // A screen of 1600 by 900 with size 5 gives about (8.9, 5); a field of view of 90 degrees gives
  // a half height of tan 45 = 1.
  return Vec2(shape.x / shape.y, 1) * (fieldOfView > 0 ? std::tan(Radians(fieldOfView / 2)) : size);
}

Mat4 Camera::ViewProjection() const {
  const Vec2 half = HalfExtent();
  const float range = farPlane - nearPlane;
  Mat4 projection(0);
  projection[0][0] = 1 / half.x;
  projection[1][1] = 1 / half.y;
  if (fieldOfView > 0) {
    // w becomes the distance ahead, and dividing by it runs depth from -1 at nearPlane to 1 at
    // farPlane.
    projection[2] = {0, 0, (farPlane + nearPlane) / range, 1};
    projection[3] = {0, 0, -2 * farPlane * nearPlane / range, 0};
  } else {
    projection[2] = {0, 0, 2 / range, 0};
    projection[3] = {0, 0, -(farPlane + nearPlane) / range, 1};
  }
  const Mat4 pose = Pose();
  // Pose has no scale, so for a plain turn the transpose is the inverse.
  const glm::mat3 unturn = glm::transpose(glm::mat3(pose));
  Mat4 view(unturn);
  view[3] = {unturn * -Vec3(pose[3]), 1};
  return projection * view;
}

Vec2 Camera::ScreenToWorld(Vec2 position, float planeZ) const {
  const Vec2 across = (position / Screen::Size() * 2.0f - 1.0f) * HalfExtent();
  const bool perspective = fieldOfView > 0;
  const Mat4 pose = Pose();
  // Perspective rays all leave the eye and fan out; orthographic ones start spread across the view
  // and run parallel.
  const Vec3 from = pose * glm::vec4(perspective ? Vec2(0) : across, 0, 1);
  const Vec3 along = pose * glm::vec4(perspective ? across : Vec2(0), 1, 0);
  return along.z == 0 ? from : from + along * ((planeZ - from.z) / along.z);
}

Vec2 Camera::WorldToScreen(Vec3 point) const {
  const glm::vec4 clip = ViewProjection() * glm::vec4(point, 1);
  // The floor on w keeps a point at or behind the eye from dividing by zero or flipping to the
  // opposite side.
  return (Vec2(clip) / std::max(clip.w, 1e-4f) + 1.0f) / 2.0f * Screen::Size();
}

Rect Camera::View(float planeZ) const {
  return Mapped({Vec2(0), Screen::Size()}, [&](Vec2 corner) { return ScreenToWorld(corner, planeZ); });
}

Vec2 PointerInWorld() { return Camera::Main()->ScreenToWorld(Input::Position()); }

Vec2 ToScreen(const Object& object, Vec3 worldPoint) {
  const Ref<Camera> camera = Camera::Main();
  // Overlay space has its origin mid-screen and one unit to a pixel: at 1600 by 900, (0, 0) lands
  // on (800, 450). The same holds without a main camera.
  if (!camera || IsOnOverlay(object)) return Vec2(worldPoint) + Screen::Size() / 2.0f;
  return camera->WorldToScreen(worldPoint);
}

Vec2 FromScreen(const Object& object, Vec2 position) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || IsOnOverlay(object)) return position - Screen::Size() / 2.0f;
  return camera->ScreenToWorld(position, object.WorldPosition().z);
}

std::optional<Rect> ScreenRect(const Object& object) {
  Rect local = object.Box();
  if (local.Size() == Vec2(0)) {
    const Drawable* drawable = object.Get<Drawable>();
    if (!drawable) return std::nullopt;
    local = drawable->LocalBounds();
  }
  // A corner at or behind a perspective camera has no place on the screen, and would map to a mirrored or
  // boundless one.
  const Ref<Camera> perspective = IsOnOverlay(object) ? Ref<Camera>() : Camera::Main();
  const Camera* camera = perspective && perspective->fieldOfView > 0 ? &*perspective : nullptr;
  const Mat4 projection = camera ? camera->ViewProjection() : Mat4(1);
  bool seen = true;
  const Rect rect = Mapped(local, [&](Vec2 corner) {
    const Vec3 world = object.ToWorld(Vec3(corner, 0));
    // w is the distance ahead of the camera; a single corner nearer than nearPlane discards the
    // whole rectangle.
    if (camera && (projection * glm::vec4(world, 1)).w < camera->nearPlane) seen = false;
    return ToScreen(object, world);
  });
  if (!seen) return std::nullopt;
  return rect;
}
