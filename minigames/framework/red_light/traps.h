#pragma once

#include <vector>

#include "engine/engine.h"

namespace Pelquin::RedLight {

// What a racer reacts to.
namespace Tag {
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kTeleport = "Shape";
inline constexpr const char* kSnapper = "Missile";
inline constexpr const char* kBanana = "Fruit";
inline constexpr const char* kWall = "Wall";  // a rolling burr, or a bomb's blast
inline constexpr const char* kShield = "SugarCandy";
}  // namespace Tag

// Counts down from three and goes off, once.
class TrapBomb : public Component {
 public:
  Ref<Label> txtBomb;
  Ref<Particles> fxBomb;
  Ref<Object> objBomb;
  Ref<Object> objDead;  // the blast, which is a wall while it lasts
  float timeDelay = 0;  // seconds before the countdown

  void Init();
  void TurnOff() { objDead->SetActive(false); }

 private:
  void Explode();
};

// A plant whose jaws turn shut on the first racer to step in.
class TrapChong : public Component {
 public:
  std::vector<Ref<TweenPlayer>> tweenRotate;
  Ref<Object> objTurnOn;
  Ref<Object> objTurnOff;

  void RotateTrap();
  void DoneRotate();
};

class Teleport : public Component {
 public:
  Ref<Object> pointTele;  // where a racer comes out
};

// The root of a map, which stands still until the race starts.
class AllMap : public Component {
 public:
  std::vector<Ref<TweenPlayer>> tweenAll;
  std::vector<Ref<TrapBomb>> bombAll;

  void PlayBomb();
};

}  // namespace Pelquin::RedLight
