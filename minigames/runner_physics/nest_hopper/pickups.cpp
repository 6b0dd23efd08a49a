/*
 * Reacts when the player enters a pickup, a jelly, a pumpkin or the goal. ItemCollectable
 * subscribes to the trigger in OnStart and passes it to the virtual EnterTrigger, where each
 * override first turns away other colliders; the goal subscribes by itself.
 */
#include "minigames/runner_physics/nest_hopper/pickups.h"

#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"

namespace Glimer::Minigame::HoriEndless {

// An override of OnStart must call this one, as Pumpkin does, or its EnterTrigger is never
// reached.
void ItemCollectable::OnStart() {
  triggerEvent->EnterTrigger2D.Add(*this, &ItemCollectable::EnterTrigger);
  triggerEvent->ExitTrigger2D.Add(*this, &ItemCollectable::ExitTrigger);
}

void ItemBuff::EnterTrigger(Collider& collider) {
  if (!IsPlayer(collider)) return;
  Play(typeBuff == TypeBuff::LIFE_BOAY ? ScreamChickenSound::GET_LIFEBOAY : ScreamChickenSound::GET_BUBBLE);
  Player().playerBuffer->Activate(typeBuff);
  // Attached to the scene, because this object is switched off on the next line.
  Particles::Burst(Owner().GetScene(), "ui/sparkle", Owner().WorldPosition());
  SetActive(false);
}

void JellyBounce::EnterTrigger(Collider& collider) {
  if (!IsPlayer(collider)) return;
  Play(ScreamChickenSound::JUMP_JELLY);
  Player().movement->BubbleJump(PlayerPosition().y > baseTransform->WorldPosition().y ? 1 : -1);
  anim->SetTrigger("isBounce");
}

void Pumpkin::Initialize(PlatformLevelManager& manager) {
  ItemCollectable::Initialize(manager);
  SetActive(manager.themeController->IsSpecial());
}

void Pumpkin::OnStart() {
  ItemCollectable::OnStart();
  // Until the pumpkin breaks, nothing in it blocks the way or falls.
  for (Collider& collider : arrCollider2D) collider.SetTrigger();
  for (Body& body : arrRb) body.SetType(Body::Type::Kinematic);
}

void Pumpkin::EnterTrigger(Collider& collider) {
  // The exchange lets one pumpkin pay out once, however many times it is entered.
  if (!IsPlayer(collider) || std::exchange(isBroken, true)) return;
  ScreamChickenDataManager::IncreaseSpecialItemAmount(TypeSpecialItem::PUMPKIN);
  Play(ScreamChickenSound::PUMPKIN_BREAK);
  Particles::Burst(Owner(), "ui/sparkle", Owner().WorldPosition());
  arrRb[0]->SetActive(false);
  // Index 0 is the whole pumpkin, hidden above, so the pieces start at 1.
  for (int i = 1; i < Count(arrRb); ++i) {
    Body& piece = arrRb[i];
    piece.SetActive(true);
    arrCollider2D[i]->SetTrigger(false);
    piece.SetType(Body::Type::Dynamic);
    // Pushes each piece away from the centre with equal strength: an offset of (0.3, 0.4) becomes
    // an impulse of (6, 8).
    piece.AddImpulse(10.0f * Normalized(Vec2(piece.Owner().WorldPosition() - Owner().WorldPosition())));
    piece.AddTorque(10);
  }
}

void EndgameGoal::EnterTrigger(Collider& collider) {
  if (!IsPlayer(collider)) return;
  LevelManager().Endgame(LevelResult::Win);
  Play(ScreamChickenSound::FINISH);
  fxConfetti->SetActive(true);
  RemoveListeners();
}

}  // namespace Glimer::Minigame::HoriEndless
