/*
 * Assembles the chicken and handles what befalls it. AddPlayer creates the parts, OnCreate
 * connects their events, and Initialize supplies the level's manager and collision manager, which
 * the handlers use and so must have before play starts. A deadly hit first asks CheckInvulnerable,
 * which may spend the bubble; otherwise the run is lost and the chicken freezes until Revive puts
 * it back on the last platform it touched.
 */
#include "minigames/runner_physics/nest_hopper/player_controller.h"

#include "minigames/runner_physics/nest_hopper/level_map.h"
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "minigames/runner_physics/nest_hopper/ui_ingame.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

// Bevelled, so that it slips over the joins between planks; and narrower than the picture, to be forgiving.
const std::vector<Vec2> kOutline = {{-0.42f, 0},  {0.42f, 0},    {0.7f, 0.3f},
                                    {0.7f, 1.9f}, {-0.7f, 1.9f}, {-0.7f, 0.3f}};

// A picture that moves with a bone, hidden at first.
Object& AddWorn(Skeleton& skeleton, std::string name, std::string_view bone, Sprite sprite, float y,
                int order) {
  // The outer object follows the bone and the inner one holds the offset, so following doesn't
  // overwrite it.
  Object& worn = skeleton.Owner().Add(std::move(name)).Hidden();
  worn.Add("look").At(0, y).With<SpriteView>(std::move(sprite)).Order(order);
  skeleton.Follow(bone, worn);
  return worn;
}

PlayerBuffer& AddBuffs(Object& chicken, Skeleton& skeleton) {
  auto& bubble = chicken.With<BubbleBuff>();
  bubble.visual = AddWorn(skeleton, "bubble", "body", "chicken/bubble", 0, kOverChicken);
  // The pulse is on the child, which leaves the outer scale free for the pop-in of
  // BubbleBuff::ToggleVisual.
  bubble.visual->Child(0).With<Idle>(Idle::Motion{.pulse = 0.03f, .seconds = 0.9f});
  bubble.fxPopBubble = AddFxPool(chicken.GetScene(), "fxPopBubble", "chicken/pop");

  auto& buoy = chicken.With<LifeboayBuff>();
  // Two halves, one drawn behind the chicken and one in front, make it appear to sit inside the
  // ring.
  buoy.arrVisual = {AddWorn(skeleton, "buoyBack", "body", "chicken/buoy_back", px(-38), kBehindChicken),
                    AddWorn(skeleton, "buoyFront", "body", "chicken/buoy_front", px(-38), kOverChicken)};

  auto& buffer = chicken.With<PlayerBuffer>();
  buffer.dictBuffs = {{TypeBuff::BUBBLE_SHIELD, bubble}, {TypeBuff::LIFE_BOAY, buoy}};
  return buffer;
}

}  // namespace

void PlayerController::OnCreate() {
  collideEvent->OnEnterCollide.Add(*this, &PlayerController::EnterCollide);
  movement->OnMouseTap.Add(*this, &PlayerController::OnMouseTap);
  skinChanger->OnSkinChanged.Add(*movement, &PlayerMovement::SetAnimator);
  WireBuffs();
}

void PlayerController::WireBuffs() {
  for (const auto& [type, buff] : playerBuffer->dictBuffs) {
    // The type is copied, because the handlers outlive the loop. levelManager is read only when a
    // buff changes, so it may still be unset while this wiring runs.
    const auto apply = [this, type = type](bool isOn) {
      // The booster's button is off while its buff is on, and comes back when the buff ends.
      levelManager->UiIngame->ToggleButtonBooster(type, !isOn);
      if (type == TypeBuff::BUBBLE_SHIELD) ToggleInvulnerable(isOn);
      if (type == TypeBuff::LIFE_BOAY) levelManager->waterSwimPlatform->Toggle(isOn);
    };
    buff->OnActivateBuff.Add(*this, [apply] { apply(true); });
    buff->OnDeactivateBuff.Add(*this, [apply] { apply(false); });
  }
}

void PlayerController::Initialize(PlatformLevelManager& manager) {
  levelManager = manager;
  // Taken from the built map, so this must come after BuildMap.
  collisionManager = manager.levelMap->collisionManager;
}

void PlayerController::EnterCollide(const Contact& collision) {
  // Touching anything that isn't a platform leaves the last one remembered, so a revive still has
  // a place to go.
  if (ScreamChickenPlatform* platform = collisionManager->TryGetPlatform(collision.other))
    currentPlatform = platform;
  if (collision.other.Owner().tag == "Ground") OnGroundCollide(collision);
}

void PlayerController::OnGroundCollide(const Contact& collision) {
  // Gentle contacts make no sound or stars. The full length counts, not just the fall: (3, 2) is
  // about 3.6 and is ignored, while (3, 3) is about 4.2 and passes.
  if (glm::length(collision.relativeVelocity) <= 4) return;
  levelManager->soundController->PlaySound(ScreamChickenSound::LAND_GROUND);
  SpawnFx(fxCollideStar, collision.point);
}

void PlayerController::OnMouseTap() {
  levelManager->soundController->PlaySound(ScreamChickenSound::CHICKEN_TAP);
}

void PlayerController::OnCollideDeadlyTrap() {
  if (CheckInvulnerable()) return;
  levelManager->Endgame(LevelResult::Lose);
  levelManager->soundController->PlaySound(ScreamChickenSound::CHICKEN_DIE);
  fxFeathers->Play();
  ToggleDead(true);
}

// True means that the hit is absorbed.
bool PlayerController::CheckInvulnerable() {
  if (!isVulnerable) return false;
  if (PlayerBuff* bubble = playerBuffer->TryGetBuff(TypeBuff::BUBBLE_SHIELD); bubble && bubble->IsActive()) {
    levelManager->soundController->PlaySound(ScreamChickenSound::POP_BUBBLE);
    // Raises OnDeactivateBuff, whose handler from WireBuffs clears isVulnerable, so the next hit
    // is deadly.
    bubble->Deactivate();
    movement->BubbleJump(1);
  }
  // Reached without an active bubble too: protection switched on by ToggleInvulnerable alone
  // absorbs hits and spends nothing.
  return true;
}

void PlayerController::ToggleDead(bool isDead) {
  IsDead = movement->IsDead = isDead;
  // Coming back to life doesn't unfreeze here, because Revive has to move the chicken first.
  if (isDead) movement->FreezeMovement();
}

void PlayerController::Revive() {
  // The platform is restored before it is asked for a place to stand.
  if (currentPlatform) currentPlatform->Recover();
  ToggleDead(false);
  // Leaves any carrier, so the chicken isn't dragged along from its new place.
  Alight();
  // Falls back to the map's spawn point if no platform was touched yet.
  Owner().SetAngle(0).SetWorldPosition(currentPlatform
                                           ? currentPlatform->GetRevivePos()
                                           : levelManager->levelMap->playerSpawnPos->WorldPosition());
  movement->ResumeMovement();
  movement->ToggleControllable(true);
  Particles::Burst(Owner().GetScene(), "ui/stars", fxFeathers->Owner().WorldPosition());
}

PlayerController& AddPlayer(Scene& scene, const Handling& handling, const D_SkinInfoScreamChicken& dataSkin) {
  // Out of sight until there is a map to stand on.
  Object& chicken = scene.Add("player").At(0, -40).SetLayer(kChickenLayer);
  auto& player = chicken.With<PlayerController>();
  player.collideEvent = chicken.With<CollideEvent>();
  player.fxCollideStar = AddFxPool(scene, "fxCollideStar", "chicken/land");
  player.fxFeathers = chicken.Add("fxFeathers").At(0, 1.5f).With<Particles>("chicken/feathers");

  player.skinChanger = AddFigure(chicken.Add("figure"), dataSkin);
  Skeleton& skeleton = player.skinChanger->GetSkeleton().Order(kChicken);
  player.skinChanger->dictThemeDecor[TypeTheme::HALLOWEEN] = {
      AddWorn(skeleton, "hat", "crown", "chicken/hat", 0, kOverChicken)};
  player.playerBuffer = AddBuffs(chicken, skeleton);

  PlayerMovement& movement = player.movement = chicken.With<PlayerMovement>(handling);
  // Sets the first animator by hand; later ones arrive through OnSkinChanged.
  movement.animator = player.skinChanger->runtimeAnimator;
  movement.rb = chicken.With<Body>().SetGravityScale(handling.gravityScale).Freeze(false, false, true);
  // Without friction it cannot cling to a wall by running at it.
  movement.naturalCollider = chicken.With<PolygonCollider>(kOutline).SetMaterial(0, 0);
  movement.microphoneInput = chicken.With<MicrophoneInput>();
  movement.microphoneInput->sampleWindow = MicrophoneInput::kVoiceWindow;
  // The outline starts at y = 0, so the origin is at the feet and this point lies a little above
  // them, inside the body.
  movement.groundCheck = chicken.Add("groundCheck").At(0, 0.35f);
  return player;
}

}  // namespace Glimer::Minigame::HoriEndless
