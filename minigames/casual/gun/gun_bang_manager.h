#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Gun {

void BuildScene(Scene& scene);

class GunBangManager;

// One gun. Its animator has the bool "isBang", which loops the shot while it stays set, and the trigger
// "Reload"; the animation's events "Shoot", "Thao" (the magazine drops out) and "Reload" (a fresh one clicks
// in) call the methods of the same names.
class GunAnim : public Component {
 public:
  Ref<GunBangManager> gunBangManager;  // set when the gun is made
  Ref<Object> pointBullet;             // where spent casings come out
  Ref<Animator> aniGun;
  Ref<Particles> fxSmoke;  // from the muzzle, once the trigger is let go
  bool isPistol = false;   // one shot a press, whatever the mode
  int numBullet = 2;       // the magazine; its last round is spent on reloading
  int shotClip = 0;        // of the level's clips
  Sprite casing;

  void Shoot();
  void Thao();
  void Reload();
};

// A spent casing: it is flung out spinning, and gone in a moment.
class ButtletForce : public Component {
 public:
  Ref<Body> rbBullet;
  Ref<Object> look;  // spins on its own, while the body only falls

  void OnStart() override;
};

// Fires the gun on screen while the player taps or, with a rapid-fire gun in free play, holds. Each shot
// shakes the camera, throws out a casing and counts; the challenge wants a number of shots in time.
class GunBangManager : public Component {
 public:
  static constexpr float kSmokeDelay = 0.15f;  // seconds from letting go to the smoke

  Ref<LevelKit> kit;
  Template<ButtletForce> addForce;
  std::vector<Template<GunAnim>> gunOrigins;  // in challenge order, which is also the chooser's

  Ref<GunAnim> gunAnim;
  bool isBang = false;  // the trigger is held
  int numBullet = 0;    // rounds left in the magazine

  void ChangeGun(int numChange);
  void ChangeGunChoose() { ChangeGun(kit->verticalChooser->Choice()); }
  // The animation's shot: a round is fired, or the empty magazine is changed.
  void IncreaseBullet();

  void OnStart() override;
  void OnFrame() override;

 private:
  bool TriggerPulled() const;
  void Fire();

  float timeSmoke = 0;
  bool isPlaySmoke = false;
};

}  // namespace Pelquin::Gun
