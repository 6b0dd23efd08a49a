#pragma once

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "shell_ui/kit/stage.h"

namespace Glimer::Minigame::HoriEndless {

// The water's surface is y = 0, and a map runs to the right from x = 0.
inline constexpr Pelquin::Pixels px;

// Physics layers. Debris tumbles over the ground but never trips the chicken.
inline constexpr int kGroundLayer = 21;
inline constexpr int kChickenLayer = 22;
inline constexpr int kDebrisLayer = 23;

// Drawing orders. Below the camera picture's -50 is pure backdrop.
enum DrawOrder {
  kSky = -100,
  kSkyThings,
  kClouds,
  kHills,
  kFarWater,
  kScenery = 0,
  kGround,
  kPieces,
  kBehindChicken,
  kChicken,
  kOverChicken,
  kWater
};

// Passes its object's trigger hooks on to whoever listens.
class TriggerEvent : public Component {
 public:
  Event<Collider&> EnterTrigger2D;
  Event<Collider&> ExitTrigger2D;

  void OnTriggerEnter(Collider& other) override { EnterTrigger2D(other); }
  void OnTriggerExit(Collider& other) override { ExitTrigger2D(other); }
};

// The same for collisions.
class CollideEvent : public Component {
 public:
  Event<const Contact&> OnEnterCollide;
  Event<const Contact&> OnExitCollide;

  void OnCollisionEnter(const Contact& contact) override { OnEnterCollide(contact); }
  void OnCollisionExit(const Contact& contact) override { OnExitCollide(contact); }
};

// Makes `object` a trigger over that box.
TriggerEvent& AddZone(Object& object, const Rect& box);

// Returns a pooled effect to its pool once it has played.
class FxController : public Component {
 public:
  float delayTime = 2;

  void OnEnable() override;
};

// A pool of one particle effect, and the way to play a copy.
Pool& AddFxPool(Object& parent, std::string name, std::string effect);
void SpawnFx(Pool& pool, Vec2 worldPosition, Color tint = kWhite);

// Drifts its object to the left, and brings it round again.
class BackgroundLooper : public Component {
 public:
  float scrollSpeed = 1;
  float boundX = 24;
  bool isForward = false;  // for a negative speed

  void OnFrame() override;
};

// Scrolls a tiled sprite that travels with the camera, so that it seems to lie at some distance.
class ScrollingLayer : public Component {
 public:
  Ref<SpriteView> view;
  float nearness = 1;  // 1 keeps pace with the ground; 0 is infinitely far
  float drift = 0;     // world units a second

  void OnLateFrame() override;

 private:
  float drifted_ = 0;
};

// Trails the chicken.
class CameraFollow : public Component {
 public:
  bool isBound = false;
  bool isFollowY = false;
  Ref<Object> target;
  float smoothFactor = 1;  // the share of the way that it would close in a second
  Vec3 offset{0};
  Vec3 minValues{0};
  Vec3 maxValues{0};
  bool isFollowing = false;

  void ToggleEnable(bool isOn) { isFollowing = isOn; }
  void FollowPlayer();

  void OnStep() override;
};

}  // namespace Glimer::Minigame::HoriEndless
