/*
 * Takes the hero from platform to platform: holding grows a bridge, letting go drops it, and where
 * its end lands decides between a walk, a walk with a hop, and a fall. Presses count only in
 * STATIC; letting go sets WAIT, and DelayState brings STATIC back after a landing or a revive. A
 * set rb means that the hero is falling, which OnFrame watches until Die. The one timer,
 * fallSeconds_, measures footfalls on the walk and then the length of the fall, so both start it
 * from zero.
 */
#include "core/vibration.h"
#include "minigames/runner_physics/stick_bridge/stick_bridge.h"

namespace Glimer::Minigame::StickBridge {
namespace {

constexpr float kStepEvery = 0.22f;  // seconds between footfalls

SoundAll& Sounds(const SBridge_LevelManager& manager) { return *manager.kit->soundAll; }

}  // namespace

// The manager needs its map, with at least one platform, and its camera by now, since SetPlatform
// uses both.
void SBridge_Player::Init(SBridge_LevelManager& manager, float bodyWidth) {
  levelManager = manager;
  bodyHoriSize = bodyWidth;
  currentState = PlayerState::STATIC;
  inputHandler->actionPointerDown = [this] { OnPointerDown(); };
  inputHandler->actionPointerUp = [this] { OnPointerUp(); };
  SBridge_Platform& first = manager.levelMap->GetPlatformByIndex(0);
  Owner().SetWorldPosition(first.GetCenterPoint());
  SetPlatform(first);
  isDead = false;
  isControllable = true;
}

// Platforms show one ahead of the hero.
void SBridge_Player::SetPlatform(SBridge_Platform& platform) {
  currentPlatform = platform;
  platform.Owner().SetActive(true);
  levelManager->cameraFollow->target = platform.Owner();
  // The last platform has none after it.
  if (SBridge_Platform* next = levelManager->levelMap->TryGetNextPlatform(platform)) {
    next->Owner().SetActive(true);
  }
  levelManager->ShowProgress();
}

// The longest bridge that stays in view both upright and lying down, so it is the smaller of the
// room to the right and the room above, less a margin. From an edge at (1, -2) with the view
// ending at 5 and 4, that is min(4, 6) - 0.15 = 3.85.
float SBridge_Player::MostBridgeLength() const {
  const Vec3 edge = currentPlatform->endPoint->WorldPosition();
  const SBridge_CameraFollow& camera = *levelManager->cameraFollow;
  const Rect view = Camera::Main()->View();
  // Where the camera is heading, since it may still be on its way to this platform.
  const float right = camera.target->WorldPosition().x + camera.offset.x + view.Size().x / 2;
  return std::min(right - edge.x, view.max.y - edge.y) - 0.15f;
}

void SBridge_Player::OnFrame() {
  if (!isControllable || isDead) return;
  // Once there is a body, nothing below applies: neither building nor footfalls.
  if (rb) {
    fallSeconds_ += Time::Delta();
    // A fall that comes to rest, caught between platforms, ends all the same.
    const bool isBelow = Owner().WorldPosition().y < levelManager->dieLine->Owner().WorldPosition().y;
    if (isBelow || fallSeconds_ >= kMostFallSeconds) Die();
    return;
  }
  if (currentState == PlayerState::STATIC && isTouching) {
    // The length is used directly as the bridge's vertical scale, and growth stops at the edge of
    // the view even if the finger stays down.
    bridgeHeightValue = std::min(bridgeHeightValue + Time::Delta() * buildSpeed, MostBridgeLength());
    currentPlatform->childBridge->SetScaleY(bridgeHeightValue);
  }
  if (look->GetPose() == SBridge_Look::Pose::Walk) {
    fallSeconds_ += Time::Delta();
    if (fallSeconds_ >= kStepEvery) {
      fallSeconds_ = 0;
      Sounds(*levelManager).PlayFxSound(kStep);
    }
  }
}

void SBridge_Player::OnPointerDown() {
  if (currentState != PlayerState::STATIC || !isControllable || isDead || levelManager->isEndgame) return;
  // Each bridge starts from a short stub, not from the length of the one before.
  bridgeHeightValue = 0.1f;
  isTouching = true;
  Sounds(*levelManager).PlayFxSoundNext(kGrow);
}

void SBridge_Player::OnPointerUp() {
  // A release counts only after a press that was accepted, so letting go of one made during a walk
  // or after the end drops nothing.
  if (currentState != PlayerState::STATIC || !isTouching) return;
  // Set before the bridge starts to turn, so no press can grow it while it falls.
  currentState = PlayerState::WAIT;
  isTouching = false;
  Sounds(*levelManager).StopFxSound();
  currentPlatform->childBridge->Fall([this] { OnBridgeFallen(); });
}

void SBridge_Player::OnBridgeFallen() {
  SBridge_Platform* next = levelManager->levelMap->TryGetNextPlatform(*currentPlatform);
  if (!next) return;
  const SBridge_Bridge& bridge = *currentPlatform->childBridge;
  const TypeBridgeFall type = bridge.GetTypeBridgeFall(*next, bodyHoriSize);
  Log::Error("BRIDGE START AT {} AND END AT {}", bridge.startPoint->WorldPosition().x,
             bridge.endPoint->WorldPosition().x);
  Log::Error("{}", type == TypeBridgeFall::SUCCESS  ? "SUCCESS"
                   : type == TypeBridgeFall::ALMOST ? "ALMOST"
                                                    : "FAILED");
  Sounds(*levelManager).PlayFxSound(kDrop);
  Animate(bridge.Owner()).Punch({0.06f, 0.06f}, 0.2f);
  look->SetPose(SBridge_Look::Pose::Walk);
  fallSeconds_ = 0;

  // Longer bridges take longer to cross: 3 units at a speed of 6 take half a second. A failed
  // crossing does not use this and lasts one second.
  const float crossing = bridge.GetDistanceToMoveAccross() / crossBridgeSpeed;
  // Captured by value below, since the callbacks run after this method has returned.
  Ref<SBridge_Platform> target = *next;
  switch (type) {
    case TypeBridgeFall::SUCCESS:
      Animate(Owner())
          .MoveInWorld(next->GetCenterPoint(), crossing)
          .Linear()
          .Unscaled()
          .OnDone([this, target] { ArriveAt(*target, 0.5f); });
      break;
    case TypeBridgeFall::ALMOST: {
      // Changes only the arc of the hop, which takes half a second and ends at the platform's
      // centre whatever the height.
      const float height = Random::Range(minJumpPower, maxJumpPower);
      Animate(Owner())
          .MoveInWorld(bridge.GetJumpPoint(bodyHoriSize), crossing)
          .Linear()
          .Unscaled()
          .OnDone([this, target, height] {
            look->SetPose(SBridge_Look::Pose::Jump);
            Sounds(*levelManager).PlayFxSound(kHop);
            Animate(Owner())
                .JumpInWorld(Vec2(target->GetCenterPoint()), height, 1, 0.5f)
                .Eased(Ease::OutQuad)
                .Unscaled()
                .OnDone([this, target] { ArriveAt(*target, 0.5f); });
          });
      break;
    }
    case TypeBridgeFall::FAILED:
      // The body is added only at the end of the walk, so until then the tween alone moves the
      // hero.
      Animate(Owner()).MoveInWorld(bridge.GetFallPoint(bodyHoriSize), 1).Linear().Unscaled().OnDone([this] {
        StartFall();
      });
      break;
  }
}

void SBridge_Player::ArriveAt(SBridge_Platform& platform, float delay) {
  look->SetPose(SBridge_Look::Pose::Idle);
  Animate(look->Owner()).Punch({0.15f, -0.15f}, 0.25f);
  if (levelManager->CheckEndgame(platform)) {
    // Set by hand, not through SetPlatform, so the camera is not sent on to a new target. The
    // state stays at WAIT, so no further bridge can be started.
    currentPlatform = platform;
    levelManager->ShowProgress();
    Sounds(*levelManager).PlayFxSound(kFlag);
    Animate(platform.finishFlag).Punch({0.2f, 0.2f}, 0.4f);
    // Two hops of joy by the flag.
    look->SetPose(SBridge_Look::Pose::Jump);
    Animate(look->Owner()).Jump(Vec2(0), 0.45f, 2, 0.9f).OnDone([this] {
      look->SetPose(SBridge_Look::Pose::Idle);
    });
    levelManager->Endgame(LevelResult::Win);
    return;
  }
  Sounds(*levelManager).PlayFxSound(kLand);
  SetPlatform(platform);
  // Until the delay is over the state is still WAIT, and presses are ignored.
  Start(DelayState(PlayerState::STATIC, delay));
}

Routine SBridge_Player::DelayState(PlayerState state, float seconds) {
  co_await Pelquin::Yielders::Get(seconds);
  currentState = state;
}

void SBridge_Player::StartFall() {
  // Hands the hero over to physics and switches OnFrame to its falling branch.
  rb = Owner().With<Body>();
  // Otherwise the hero could come to rest on the bridge that was too short or too long.
  currentPlatform->childBridge->collider2D->SetActive(false);
  look->SetPose(SBridge_Look::Pose::Fall);
  Sounds(*levelManager).PlayFxSound(kFall);
  fallSeconds_ = 0;
  Start(PushOff());
}

Routine SBridge_Player::PushOff() {
  co_await Wait{0};
  co_await Wait{0};
  // A revive during the two waits may have taken the body away.
  if (!rb) co_return;
  // Forward and down in equal parts; push and spin both grow with the walking speed.
  rb->AddImpulse(crossBridgeSpeed * Vec2(1, -1));
  rb->AddTorque(crossBridgeSpeed);
}

void SBridge_Player::Die() {
  // Set first, so that OnFrame does not call Die again while the hero lies below the line.
  isDead = true;
  Vibration::Vibrate();
  // Stops the hero where it is but keeps the body, which Revive removes.
  if (rb) rb->SetSimulated(false);
  levelManager->Endgame(LevelResult::Lose);
}

void SBridge_Player::Revive() {
  if (rb) rb->RemoveNow();
  // Has to be cleared, since OnFrame would take a body still held here for another fall.
  rb = {};
  // A tween still running would pull the hero away from where it is put next.
  Animate(Owner()).Kill();
  Owner().SetRotation(Vec3(0));
  // A failed crossing does not change currentPlatform, so this is the one the hero set out from.
  Owner().SetWorldPosition(currentPlatform->GetCenterPoint());
  currentPlatform->childBridge->Setup();
  look->SetPose(SBridge_Look::Pose::Idle);
  isTouching = false;
  isDead = false;
  isControllable = true;
  // The state is still WAIT from the failed try, and without this no press would count again.
  Start(DelayState(PlayerState::STATIC, 0.25f));
}

}  // namespace Glimer::Minigame::StickBridge
