#pragma once

#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/ui/joystick.h"
#include "minigames/shared/squid_kit/squid_kit.h"

namespace Pelquin::RedLight {

// The z of something that stands at that y: whatever is further up the lawn is drawn behind.
constexpr float DepthAt(float y) { return y / 100; }

// What the player and the bots have in common: how they run, and what the traps do to them.
class Racer : public Component {
 public:
  static constexpr int kLayer = 8;

  // The way it last ran, which decides where a banana slides: RIGHT follows a run to the left.
  enum class TypePlayer { RIGHT, LEFT, TOP };

  float moveSpeed = 0;  // stage units a second
  Ref<Body> rb;
  Ref<AniSquid> ani;
  Ref<Object> pointPlayer;  // the figure, which turns to face the run
  Ref<Particles> fxDead;
  Ref<Particles> fxTele;
  TypePlayer type = TypePlayer::RIGHT;
  bool isStopBanana = false;  // held up by a banana, a teleport, a wall or a trap

  virtual void StopBanana();

  void OnLateFrame() override;

 protected:
  virtual bool IsOut() const { return false; }

  void Run(Vec2 heading);  // at full speed, however long `heading` is
  void Halt() { rb->SetVelocity({0, 0}); }
  void RunSideways(bool right);

  void EnterTeleport(Object& pad);
  void EnterSnapper(Collider& trap);
  void SlipOn(Collider& banana);
  void BeSwallowed();
  void BeFlattened();

 private:
  Routine GetUp();
};

class PlayerMove : public Racer {
 public:
  Ref<Joystick> joystick;
  Ref<Object> objShield;
  bool isGameLose = false;
  bool isHaveShield = false;

  // A shield takes one trap, one wall or one red phase of moving. Bananas do not wear it out.
  void TurnOnShield();
  void TurnOffShield();

  void DeadTime();
  void DeadTrap();
  void StopBanana() override;
  void Celebrate();

  void OnStep() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool IsOut() const override { return isGameLose; }
  void Pose(Vec2 push);
  void BeSpotted();
  void HitWall(Object& wall);
  void OfferShield(Object& pickUp);
  Routine Caught();

  bool isShootDead = false;  // the shield has hidden a move in this red phase
};

// Wanders towards the finish, and never moves on red.
class BotMove : public Racer {
 public:
  void DeadTrap();

  void OnStep() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool isStopWin = false;
  float timeRandom = 0;  // seconds left of this heading
  Vec2 heading_{0, 1};
};

}  // namespace Pelquin::RedLight
