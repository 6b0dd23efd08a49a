#pragma once

#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"

// The factory's moving parts. Speeds are in world units a second.
namespace Pelquin::Hydra {

inline constexpr std::string_view kPressTag = "BoxCheckItem";

struct InfoItem {
  Sprite SprNormal;
  Sprite SprBreak;
  Color crumbs;  // of what flies off it
  JSON_FIELDS(SprNormal, SprBreak, crumbs)
};

struct DataCollect {
  std::vector<InfoItem> ListInforItems;  // by kind
  float SpeedNormal = 0;
  float SpeedX4 = 0;
  float TimeBonus = 0;  // how long either booster lasts
  JSON_FIELDS(ListInforItems, SpeedNormal, SpeedX4, TimeBonus)

  float Speed(bool isBonus) const { return isBonus ? SpeedX4 : SpeedNormal; }
};

// The belt's looks: its texture and its rollers keep pace with the items.
class Conveyor : public Component {
 public:
  const DataCollect* data = nullptr;
  Ref<SpriteView> spriteRenderer;
  std::vector<Ref<Object>> rollers;
  float ratio = 10.71f;  // the length of one tile of the belt

  void SetSpeed(bool isBonus) { speed_ = data->Speed(isBonus) / ratio; }
  void Stop() { speed_ = 0; }

  void OnFrame() override;

 private:
  float speed_ = 0;  // tiles a second
};

// The press. It goes down and up by itself, and a tap while it is high enough makes it drop. Its manager
// calls OnUpdate and OnFixedUpdate for as long as the game runs.
class HydralicMove : public Component {
 public:
  Ref<Object> pointMoveOn;  // the bottom
  Ref<Object> pointBegin;   // the top
  Ref<Object> pointCheckY;
  float speedMin = 0;
  float speedBonus = 0;
  float speedTap = 0;
  float timeDelayUp = 0;  // seconds at the bottom
  Ref<Collider> box;      // on only on the way down and at the bottom
  Ref<SpriteView> face;
  Sprite spriteCalm;
  Sprite spriteFierce;
  Event<> ActionHit;  // it has reached the bottom

  bool isMoveUp = false;
  bool isTapDown = false;

  void SetSpeedX3(bool isSetX3) { speedMove = isSetX3 ? speedBonus : speedMin; }
  bool TakesTap() const { return Owner().Position().y > pointCheckY->Position().y; }
  void OnUpdate();
  void OnFixedUpdate();

  void OnStart() override { SetSpeedX3(false); }

 private:
  void StartDown(bool isTap);
  Routine Hold();

  float speedMove = 0;
  bool isDelay = false;  // holding at the bottom
};

// An item on the belt. It is pooled, so Setup starts it afresh.
class ItemBroken : public Component {
 public:
  const DataCollect* dataInfor = nullptr;
  Ref<SpriteView> spriteRenderer;
  Ref<BoxCollider> box;
  int id = 0;  // its kind
  Event<> ActionBroke;

  bool IsBroken() const { return _isBroken; }

  void Setup(int _id);
  void Break();
  void OnUpdateMove(bool isBonus) { Owner().MoveBy(Vec2(-dataInfor->Speed(isBonus) * Time::Delta(), 0)); }
  // Each crushes it and counts it; CheckNewObj only if it is still whole.
  void CreateNewObj();
  void CheckNewObj();
  void ResetCollider() { box->SetShape(spriteRenderer->sprite.Bounds().Size(), {0, 1}); }

  void OnTriggerEnter(Collider& other) override;

 private:
  bool _isBroken = false;
};

// A decoration that travels from one point to another over and over, faster while Space is held.
class MoveLeft : public Component {
 public:
  Ref<Object> pointMoveOn;
  Ref<Object> pointBegin;
  float speedMove = 1;

  void SetSpeedX3(bool isSetX3) { speedMove = isSetX3 ? 5 : 1; }

  void OnStep() override;
};

}  // namespace Pelquin::Hydra
