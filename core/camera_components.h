#pragma once

#include "engine/render/camera.h"
#include "engine/scene/object.h"

// Trails a target in depth only.
class CameraFollow : public Component {
 public:
  Ref<Object> target;
  float distance = 10;
  bool isFollow = true;

  void UpdateInGame();  // its owner calls it every frame
};

// On a perspective camera: keeps a width in view whatever the screen's shape, so that a taller screen shows
// more above and below.
class KeepWidthInView : public Component {
 public:
  explicit KeepWidthInView(float halfWidth) : halfWidth(halfWidth) {}

  float halfWidth;  // at one unit ahead

  void OnAttach() override { OnFrame(); }
  void OnFrame() override;
};

// Moves its object sideways by a share of the camera's movement.
class Parallaxing : public Component {
 public:
  Ref<Object> cam;
  float parallaxEffectMultiplier = 0;

  void OnCreate() override { prevCamPos = cam->WorldPosition(); }
  void OnLateFrame() override;

 private:
  Vec3 prevCamPos{0};
};

namespace Pelquin {

// On the master scene's camera. A level that brings its own hides this one's object meanwhile.
class CameraController : public Component {
 public:
  static constexpr float kShellSize = 14;  // what a level puts the camera's size back to

  Ref<Camera> camera;
};

// Faces the way that the master scene's camera does.
namespace Utilities {
class LookAtCamera : public Component {
 public:
  void OnFrame() override;
};
}  // namespace Utilities

}  // namespace Pelquin
