#pragma once

#include "engine/scene/object.h"

class Label;

// Small behaviours for a level's objects. Each works alone.

namespace Pelquin::Utilities {

// Puts its object away some time after each activation.
class AutoDestructor : public Component {
 public:
  enum class TypeDestroy { Disable, PutToPool, Destroy };

  float timeDestroy = 1.5f;  // scaled seconds
  TypeDestroy typeDestroy = TypeDestroy::Disable;

  void AutoDestroy();

  void OnEnable() override;
  void OnDisable() override { CancelCalls(); }
};

// Hands its object back to the pool when the Particles on it have finished.
class AutoDestructorFX : public Component {
 public:
  void OnCreate() override;
};

// Scrolls the tiled MeshView, SpriteView or Image on its object.
class AutoScrollUV : public Component {
 public:
  Vec2 scrollSpeed{0};  // tiles a second

  void OnFrame() override;
};

// Puts its object into a stored pose at each activation.
class PresetPositioner : public Component {
 public:
  Vec3 presetPosition{0};
  Vec3 presetRotation{0};
  Vec3 presetScale{1};
  bool canSet = false;
  bool isLocally = true;  // false: the position and the turn about z are the world's

  void SetPosition();  // stores the present pose

  void OnEnable() override;
};

class Spinner : public Component {
 public:
  Vec3 rotationSpeed{0, 120, 0};  // degrees a second; the turn about z is kept against the world

  void OnEnable() override;
  void OnFrame() override;

 private:
  Vec3 lastEulerAngles{0};
};

class FpsCounter : public Component {
 public:
  Ref<Label> fpsCounter;
  float m_refreshTime = 0.5f;

  void OnFrame() override;

 private:
  int m_frameCounter = 0;
  float m_timeCounter = 0;
  float m_lastFramerate = 0;
};

}  // namespace Pelquin::Utilities

// A notice that is gone after half a second.
class AutoDestroyNoti : public Component {
 public:
  void OnEnable() override { Owner().Destroy(0.5f); }
};

class EmptyComponent : public Component {};
