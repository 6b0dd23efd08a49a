#pragma once

#include <optional>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"

// Looks along its object's +z. Cameras draw in order of `depth`, and overlay canvases after them all.
class Camera : public Component {
 public:
  // The running camera that draws to the screen with the least depth; the newest, if several do.
  static Ref<Camera> Main();

  float size = 5;         // half the view's height in world units, when orthographic
  float fieldOfView = 0;  // top to bottom in degrees; 0 is orthographic
  float nearPlane = 0.3f;
  float farPlane = 1000;
  Color background = kBlack;  // transparent: keeps what earlier cameras drew
  int depth = 0;
  uint32_t layers = ~0u;  // a bit for each Object::Layer that it sees
  Sprite target;          // a Sprite::RenderTarget to draw into instead of the screen

  // The point of the plane z = `planeZ` that shows at a Screen position.
  Vec2 ScreenToWorld(Vec2 position, float planeZ = 0) const;
  Vec2 WorldToScreen(Vec3 point) const;
  // What it shows of the plane z = `planeZ`.
  Rect View(float planeZ = 0) const;

  // From the world to clip space.
  Mat4 ViewProjection() const;
  // The running cameras, in the order they draw.
  static std::vector<Camera*> All();

  void OnAttach() override;

 private:
  Mat4 Pose() const;
  Vec2 HalfExtent() const;
};

// The pointer in the world, through the main camera.
Vec2 PointerInWorld();

// Between the Screen and the space that an object's world position is in: that of its overlay canvas, or else
// the main camera's world.
Vec2 ToScreen(const Object& object, Vec3 worldPoint);
Vec2 FromScreen(const Object& object, Vec2 position);
inline Vec2 ScreenPosition(const Object& object) { return ToScreen(object, object.WorldPosition()); }

// What the object's box covers of the Screen or, if it has none, its first drawable; nothing without either.
std::optional<Rect> ScreenRect(const Object& object);
