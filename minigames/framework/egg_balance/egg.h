#pragma once

#include "engine/physics/body.h"
#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/movers.h"

// What the controller referees: a spoon that follows the finger, an egg that slides in it, and the wind.

namespace Pelquin::Egg {

inline constexpr Pixels px{16};
inline constexpr float kEggRadius = 108;  // of its round end, in pixels

// Where the finger wants the spoon.
class Grip : public DragMover {
 protected:
  Vec2 Allow(Vec2 now, Vec2 wanted) const override;
};

// Travels after its grip, so that the bowl pushes the egg instead of jumping out from under it.
class Spoon : public Component {
 public:
  static constexpr float kRim = 196;  // pixels from the middle of the bowl

  Ref<Grip> grip;
  Ref<Body> body;

  void OnStep() override;
};

// The egg's acting: it leans towards the rim that it nears, and minds.
class EggActor : public Component {
 public:
  Ref<Body> body;
  Ref<Object> look;
  Ref<Face> face;
  Ref<Spoon> spoon;
  Ref<SoundAll> soundAll;

  // How far it is from the middle of the bowl: -1 and 1 are the rims.
  float Offset() const;
  void Break();
  void Rejoice();

  void OnFrame() override;

 private:
  enum Mood { kCalm, kWorried, kTeetering, kFalling };

  Mood mood_ = kCalm;
};

// Lengths are pixels and times seconds.
struct Gusts {
  float calm = 0;     // between two
  float warning = 0;  // the cloud draws breath
  float seconds = 0;
  float push = 0;    // of the first, as an acceleration
  float growth = 0;  // added with each
  JSON_FIELDS(calm, warning, seconds, push, growth)
};

// A cloud that comes in from one side and blows, harder each time.
class Wind : public Component {
 public:
  Gusts gusts;
  Ref<Body> egg;
  Ref<SpriteView> cloud;  // on the left of this object, which is mirrored to blow from the right
  Ref<Particles> streaks;
  Ref<SoundAll> soundAll;

  void Begin() { Start(Blow()); }
  void End();

  void OnStep() override;

 private:
  Routine Blow();
  void Withdraw();

  float push_ = 0;  // signed
};

}  // namespace Pelquin::Egg
