#include "minigames/casual/drop_toy/drop_toy.h"

#include <cmath>

#include "core/vibration.h"

namespace Pelquin::DropToy {

void Toy::Setup(Sprite spr) {
  sprRenderer->sprite = std::move(spr);
  isExitDone = false;
}

void Toy::OnFrame() {
  if (Owner().WorldPosition().y < kFloor) Owner().Destroy();
}

void Toy::OnCollisionEnter(const Contact& contact) {
  if (isExitDone) return;
  if (!std::exchange(isHit, true)) {
    sound->PlaySoundHit();
    Vibration::Vibrate(50);
    // Unless it finds the goal meanwhile, it goes like one that did.
    After(kMissWait, [this] {
      if (!isExitDone) FadeAway(0, kMissFade);
    });
  }
  if (contact.other.Owner().tag != kGoalTag || isFading_) return;
  sound->PlaySoundExit();
  Vibration::Vibrate(70);
  Log::Info("Exit DONE");
  isExitDone = true;
  Particles::Burst(*Owner().Parent(), "drop_toy/confetti", Owner().WorldPosition());
  // It stays where it landed, riding with the chute, and lets the next toys through to the bottom.
  Owner().Get<Body>()->SetSimulated(false);
  Owner().SetParent(contact.other.Owner());
  ActExitDone();
  FadeAway(kGoalWait, kGoalFade);
}

void Toy::FadeAway(float wait, float seconds) {
  if (std::exchange(isFading_, true)) return;
  Animate(*sprRenderer).Fade(0, seconds).Delay(wait).OnDone([this] { Owner().Destroy(); });
}

void ClawRail::OnFrame() {
  time_ += Time::Delta();
  // A triangle wave, eased a little at the turns.
  const float phase = std::fmod(time_ / seconds, 2.0f);
  const float along = phase < 1 ? phase : 2 - phase;
  const float eased = along - 0.06f * std::sin(along * 2 * kPi);
  Owner().SetX(-halfWidth + 2 * halfWidth * eased);
}

void DropToyContrller::OnStart() {
  LevelManager::OnStart();
  SetupToy();
  // The game opens its own ending at the time-out, and keeps the countdown's warning.
  missionTime->SetNoPopup();
  if (Store::GetInt(kWonKey) != 1) missionCount->numMax = kFirstMostTarget;
  kit->Begin({.onGoal = [this] { OnMissionCountDone(); }, .onTimeOut = [this] { OnTimeOut(); }});
  currentGameState = GameState::LOBBY;
  SetStateOpenClaw(false);
  kit->soundAll->PlaySoundLoop2(0);  // the cabinet's tune
}

void DropToyContrller::OnFrame() {
  if (currentGameState != GameState::END_GAME) UpdateInGame();
}

void DropToyContrller::UpdateInGame() {
  if (!IsToyReady() || !kit->Tapped()) return;
  sound->PlaySoundDrop();
  Toy& dropped = Spawn(toy, Owner());
  dropped.Owner().SetWorldPosition(Vec2(sprSpawnToy->Owner().WorldPosition())).SetAngle(0);
  dropped.Setup(listSprToys.at(idToy));
  sprSpawnToy->Owner().SetActive(false);
  dropped.ActExitDone.Add(*this, &DropToyContrller::OnExitDone);
  SetStateOpenClaw(true);
  Start(WaitCloseClaw());
  currentGameState = GameState::IN_GAME;
}

void DropToyContrller::SetupToy() {
  idToy = Random::Range(0, Count(listSprToys));
  sprSpawnToy->sprite = listSprToys.at(idToy);
}

void DropToyContrller::SetStateOpenClaw(bool isOpen) {
  for (const Ref<Object>& claw : listObjClaws) claw->SetActive(false);
  listObjClaws.at(isOpen ? 1 : 0)->SetActive(true);
}

Routine DropToyContrller::WaitCloseClaw() {
  co_await Yielders::Get(kClawSeconds);
  SetStateOpenClaw(false);
  SetupToy();
  sprSpawnToy->Owner().SetActive(true);
  Animate(sprSpawnToy->Owner()).Scale(0.3f, 0.25f).From().Eased(Ease::OutBack);
}

void DropToyContrller::OnExitDone() {
  if (currentGameState == GameState::END_GAME) return;
  Log::Info("Exit Done---");
  Animate(*objGround).Kill();
  Animate(*objGround)
      .MoveX(Random::Range(-kGroundReach, kGroundReach), kGroundSeconds)
      .Eased(Ease::InOutQuad);
  missionCount->CheckMissionDone();
}

void DropToyContrller::OnMissionCountDone() {
  missionTime->SetStopTime();
  currentGameState = GameState::END_GAME;
  WaitShowEndGame(true);
}

void DropToyContrller::OnTimeOut() {
  currentGameState = GameState::END_GAME;
  WaitShowEndGame(false);
}

// The kit decides the level once, stops the countdown and opens the one end screen after the delay.
void DropToyContrller::WaitShowEndGame(bool isWin) {
  missionTime->Owner().SetActive(false);
  kit->soundAll->StopFxSound();
  if (isWin) {
    if (kit->Win(kEndDelay)) Store::SetInt(kWonKey, 1);
  } else {
    kit->Lose(kEndDelay);
  }
}

}  // namespace Pelquin::DropToy
