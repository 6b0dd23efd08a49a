/*
 * Moves the racers by setting their velocity on each step, and settles what happens when they
 * enter a trigger. The player follows the joystick and the bots a random heading; on red a bot
 * halts, while a player who moves loses or uses up a shield. Both kinds pass the traps they enter
 * on to the shared Racer methods. These meet in isStopBanana: while it is set, the step does
 * nothing but halt. For the player, isGameLose marks a lost race, and later causes of defeat check
 * it first.
 */
#include "minigames/framework/red_light/racers.h"

#include "minigames/framework/red_light/red_light.h"
#include "services/ads/ad_manager.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Pelquin::RedLight {
namespace {

constexpr float kStillPush = 0.1f;  // of the joystick, on either axis
constexpr float kSidewaysPush = 0.4f;

GreenRedLightManager& Game() { return GreenRedLightManager::Ins(); }

bool IsStill(Vec2 push) { return std::abs(push.x) < kStillPush && std::abs(push.y) < kStillPush; }

}  // namespace

void Racer::OnLateFrame() { pointPlayer->At(0, 0, DepthAt(Owner().Position().y)); }

void Racer::Run(Vec2 heading) { rb->SetVelocity(Normalized(heading) * moveSpeed); }

void Racer::RunSideways(bool right) {
  pointPlayer->SetRotation({0, right ? 0 : 180, 0});
  ani->SetIsRunSide();
}

void Racer::EnterTeleport(Object& pad) {
  // The flag is guard and hold in one: a second pad entered during the half-second jump does
  // nothing, and OnStep sets no running speed until the racer is at the exit.
  if (std::exchange(isStopBanana, true)) return;
  After(0.3f, [this] { fxTele->Play(); });
  Animate().Jump(pad.Position(), 1, 1, 0.5f).OnDone([this, exit = pad.Get<Teleport>()->pointTele] {
    Owner().SetWorldPosition(Vec2(exit->WorldPosition()));
    isStopBanana = false;
    ani->SetJUMP();
    fxTele->Play();
    Game().Play(kMagic);
  });
}

void Racer::EnterSnapper(Collider& trap) {
  Animate().Move(Vec2(trap.Owner().Position()), 0.2f);
  trap.Owner().Get<TrapChong>()->RotateTrap();
  // A snapper is good for one catch, and whoever comes later runs across it. A shielded player
  // springs it too.
  trap.SetEnabled(false);
}

void Racer::SlipOn(Collider& banana) {
  // Indexed by TypePlayer, so the order must stay RIGHT, LEFT, TOP. A run to the right has type
  // LEFT and sends the peel by (3, 1), the way of the run; after a run up the lawn it shoots out
  // behind, by (0, -2.5).
  static constexpr std::array kSlides{Vec2(-3, 1), Vec2(3, 1), Vec2(0, -2.5f)};
  Object& peel = banana.Owner();
  Animate(peel).Move(kSlides[static_cast<int>(type)], 0.75f).Relative();
  peel.Get<TweenPlayer>()->Get().Play();
  // Without its collider the sliding peel cannot trip anyone else. The object stays, since the
  // tweens still move it.
  banana.RemoveNow();
  Start(GetUp());
  StopBanana();
}

void Racer::StopBanana() {
  if (std::exchange(isStopBanana, true)) return;
  ani->SetIsRunSide();
  ani->SetIsLose();
  Halt();
  Vibration::Vibrate(70);
}

Routine Racer::GetUp() {
  co_await Yielders::Get(2);
  // Time may have run out meanwhile, and then the player stays down.
  if (!IsOut()) ani->SetIsNotLose();
  co_await Yielders::Get(1.4f);
  isStopBanana = false;
}

void Racer::BeSwallowed() {
  fxDead->Play();
  ani->EnableAni(false);
  Halt();
  Animate(pointPlayer).Scale(0, 0.3f).Delay(0.1f).Eased(Ease::InBack);
}

void Racer::BeFlattened() {
  isStopBanana = true;
  // The burst hangs from the manager, because the racer's own object, with fxDead under it, is
  // switched off below.
  Particles::Burst(Game().Owner(), "red_light/knock_out", Owner().WorldPosition());
  Game().Play(kBump);
  SetActive(false);
}

void PlayerMove::OnStep() {
  if (Game().kit->isDoneGame || isStopBanana) return Halt();
  const Vec2 push = joystick->Value();
  if (!Game().isStopKill) {
    // A shield that hid a move is dropped here, on the first green step, and not at the move
    // itself. That lets one shield cover a whole red phase, however often the player moves in it.
    if (isHaveShield && std::exchange(isShootDead, false)) TurnOffShield();
    Pose(push);
    return Run(push);
  }

  Game().HideTutorial();
  // A caught player runs on until Caught ends the game. Leaving here keeps the steps in between
  // from starting Caught again.
  if (isGameLose) return Run(push);
  ani->EnableAni(!IsStill(push));
  if (IsStill(push)) return Run(push);
  if (isHaveShield) {
    isShootDead = true;
  } else {
    Start(Caught());
  }
}

void PlayerMove::Pose(Vec2 push) {
  ani->EnableAni(true);
  // Sideways is tested first: a push of (0.5, 0.8) shows the side run, one of (0.3, 0.8) the front
  // run. Standing still leaves the last type in place.
  if (std::abs(push.x) > kSidewaysPush) {
    RunSideways(push.x > 0);
    type = push.x > 0 ? TypePlayer::LEFT : TypePlayer::RIGHT;
  } else if (IsStill(push)) {
    ani->SetIsIdle();
  } else {
    ani->SetIsRunFront();
    Game().HideTutorial();
    type = TypePlayer::TOP;
  }
}

void PlayerMove::BeSpotted() {
  isGameLose = true;
  Game().Play(kCaught);
  Game().Glare();
  ani->EnableAni(true);
  ani->SetIsRunSide();
  Vibration::Vibrate(70);
}

// BeSpotted sets isGameLose half a second before LoseGame is called, so crossing the line in
// between does not win.
Routine PlayerMove::Caught() {
  BeSpotted();
  co_await Yielders::Get(0.25f);
  fxDead->Play();
  ani->SetIsLose();
  co_await Yielders::Get(0.25f);
  Game().LoseGame();
  Halt();
}

// The timer opens the lose screen itself.
void PlayerMove::DeadTime() {
  if (isGameLose) return;
  BeSpotted();
  fxDead->Play();
  ani->SetIsLose();
  Halt();
  joystick->SetEnabled(false);
}

void PlayerMove::DeadTrap() {
  if (isHaveShield) return TurnOffShield();
  if (std::exchange(isGameLose, true)) return;
  BeSwallowed();
  Game().LoseGame();
  Vibration::Vibrate(70);
}

void PlayerMove::StopBanana() {
  if (!isHaveShield) Racer::StopBanana();
}

void PlayerMove::Celebrate() {
  ani->EnableAni(true);
  ani->SetIsWin();
}

void PlayerMove::OnTriggerEnter(Collider& other) {
  Object& touched = other.Owner();
  if (touched.tag == Tag::kFinish) {
    Game().WinGame();
  } else if (touched.tag == Tag::kTeleport) {
    EnterTeleport(touched);
  } else if (touched.tag == Tag::kSnapper) {
    EnterSnapper(other);
    DeadTrap();
  } else if (touched.tag == Tag::kBanana && !isHaveShield) {
    Game().Play(kSnap);
    SlipOn(other);
  } else if (touched.tag == Tag::kWall) {
    HitWall(touched);
  } else if (touched.tag == Tag::kShield) {
    OfferShield(touched);
  }
}

// A shield breaks the wall and is used up by it. Without one, a player who is down or in the
// middle of a teleport is passed over, because isStopBanana is set.
void PlayerMove::HitWall(Object& wall) {
  if (isHaveShield) {
    TurnOffShield();
    Particles::Burst(Game().Owner(), "ui/puff", wall.WorldPosition());
    wall.SetActive(false);
  } else if (!isStopBanana) {
    BeFlattened();
    Game().LoseGame();
  }
}

void PlayerMove::OfferShield(Object& pickUp) {
  if (!AdManager::Instance()->IsInterstitialLoaded(AdEnums::VIDEO_REWARD)) return;
  const auto reward = [this, &pickUp] {
    TurnOnShield();
    pickUp.SetActive(false);
  };
  PelquinAdManager::ShowAdsReward(pickUp, reward, "video_item_shield");
}

void PlayerMove::TurnOnShield() {
  if (std::exchange(isHaveShield, true)) return;
  Game().Play(kMagic);
  objShield->SetActive(true);
  fxTele->Play();
  Game().btnShield->SetActive(false);
}

void PlayerMove::TurnOffShield() {
  // Both flags go together, or a mark left by this shield would use up the next one on green.
  isHaveShield = isShootDead = false;
  objShield->SetActive(false);
  Particles::Burst(Game().Owner(), "ui/ring", objShield->WorldPosition());
  Game().btnShield->SetActive(!LevelKit::IsChallenge());
}

void BotMove::OnStep() {
  if (isStopWin || isStopBanana || Game().isChooseSkin) return Halt();
  ani->EnableAni(!Game().isStopKill);
  if (Game().isStopKill) return Halt();

  if (std::abs(heading_.x) > 0.75f) {
    RunSideways(heading_.x > 0);
  } else {
    ani->SetIsRunFront();
  }
  if (timeRandom >= 0) {
    timeRandom -= Time::Delta();
  } else {
    timeRandom = Random::Range(0.5f, 2.0f);
    // y is at least 0.75, so a bot always heads up the lawn, at most about 53 degrees off
    // straight. Run drops the length, so only the direction counts.
    heading_ = {Random::Range(-1.0f, 1.0f), Random::Range(0.75f, 3.0f)};
  }
  Run(heading_);
}

void BotMove::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.Owner().tag;
  if (tag == Tag::kFinish) {
    isStopWin = true;
    ani->SetIsWin();
  } else if (tag == Tag::kTeleport) {
    EnterTeleport(other.Owner());
  } else if (tag == Tag::kSnapper) {
    Game().Play(kBotSnapped);
    EnterSnapper(other);
    DeadTrap();
    rb->SetType(Body::Type::Kinematic);
  } else if (tag == Tag::kBanana) {
    Game().Play(kBotSlip);
    SlipOn(other);
  } else if (tag == Tag::kWall && !isStopBanana) {
    BeFlattened();
  }
}

void BotMove::DeadTrap() {
  // Nothing clears the flag after this, so a swallowed bot stays halted.
  if (!std::exchange(isStopBanana, true)) BeSwallowed();
}

}  // namespace Pelquin::RedLight
