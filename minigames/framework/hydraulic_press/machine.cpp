/*
 * Runs the moving parts: the belt's texture and rollers, the press, the items it crushes and a
 * looping decoration. The press is a cycle of two flags. OnUpdate notices that an end has been
 * reached and picks the next phase, OnFixedUpdate does the moving, and Hold spans the rest at the
 * bottom. The press never looks for items; an item crushes itself when a collider tagged kPressTag
 * enters its own.
 */
#include "minigames/framework/hydraulic_press/machine.h"

#include "minigames/framework/hydraulic_press/hydralic_manager.h"

namespace Pelquin::Hydra {
namespace {

constexpr float kRollerRadius = 0.8f;  // as far as its turning goes

bool IsAt(const Object& object, const Object& point) {
  return glm::distance(object.Position(), point.Position()) < 1e-5f;
}

void StepTowards(Object& object, const Object& point, float speed) {
  object.At(MoveTowards(object.Position(), point.Position(), speed * Time::kStep));
}

}  // namespace

void Conveyor::OnFrame() {
  // Tiles times ratio is the distance travelled, and dividing that by the radius gives radians. A
  // step of 0.1 tile is 1.071 units, which turns a roller by about 77 degrees.
  const float tiles = speed_ * Time::Delta();
  spriteRenderer->scroll.x = Wrap(spriteRenderer->scroll.x + tiles, 1);
  for (Object& roller : rollers) {
    roller.SetAngle(Wrap(roller.Angle() + Degrees(tiles * ratio / kRollerRadius), 360));
  }
}

void HydralicMove::OnUpdate() {
  // isDelay keeps Hold from being started again on each update while the press rests.
  if (IsAt(Owner(), pointMoveOn) && !isDelay && !isMoveUp) {
    Start(Hold());
  } else if (IsAt(Owner(), pointBegin) && isMoveUp) {
    StartDown(false);
  }
  if (TakesTap() && Ui::PressedOutside()) StartDown(true);
}

void HydralicMove::OnFixedUpdate() {
  StepTowards(Owner(), isMoveUp ? pointBegin : pointMoveOn, !isMoveUp && isTapDown ? speedTap : speedMove);
}

void HydralicMove::StartDown(bool isTap) {
  isMoveUp = false;
  isTapDown = isTap;
  box->SetEnabled(true);
  if (isTap) face->sprite = spriteFierce;
}

Routine HydralicMove::Hold() {
  isDelay = true;
  face->sprite = spriteFierce;
  ActionHit();
  Vibration::Vibrate(70);
  co_await Yielders::Get(timeDelayUp);
  isDelay = false;
  isMoveUp = true;
  box->SetEnabled(false);
  face->sprite = spriteCalm;
}

void ItemBroken::Setup(int _id) {
  id = _id;
  _isBroken = false;
  spriteRenderer->sprite = dataInfor->ListInforItems.at(id).SprNormal;
}

void ItemBroken::Break() {
  const InfoItem& kind = dataInfor->ListInforItems.at(id);
  spriteRenderer->sprite = kind.SprBreak;
  Animate(spriteRenderer).Punch({0.25f, -0.3f}, 0.4f);
  Particles::Burst(Owner().GetScene(), "press/crumbs", Owner().WorldPosition(), kind.crumbs);
  ActionBroke();
}

void ItemBroken::CreateNewObj() {
  // Set before Break, so that whoever hears ActionBroke already finds IsBroken true.
  _isBroken = true;
  Break();
  dynamic_cast<HydralicManager&>(*LevelManager::Instance()).kit->missionCount->CheckMissionDone();
}

void ItemBroken::CheckNewObj() {
  if (!_isBroken) CreateNewObj();
}

void ItemBroken::OnTriggerEnter(Collider& other) {
  if (other.Owner().tag == kPressTag) CheckNewObj();
}

void MoveLeft::OnStep() {
  SetSpeedX3(Input::KeyHeld(Key::Space));
  if (IsAt(Owner(), pointMoveOn)) Owner().At(pointBegin->Position());
  StepTowards(Owner(), pointMoveOn, speedMove);
}

}  // namespace Pelquin::Hydra
