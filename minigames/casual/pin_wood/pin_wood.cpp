/*
 * Runs the game of throwing pins into a climbing log past hopping cats. A tap sends pinCurrent
 * off; when its flight ends, ActMoveDone leads to PinMoveDone, which counts the pin, lifts the log
 * and spawns the next. A cat reports a hit through ActHitCat, and the kit reports the goal and the
 * time-out. These endings meet in currentGameState: once it is END_GAME, taps, hits and the goal
 * are ignored.
 */
#include "minigames/casual/pin_wood/pin_wood.h"

namespace Pelquin::PinWoodGame {
namespace {

constexpr Color kHurt(1, 0, 0, 1);
constexpr const char* kWonKey = "WinPinWood";  // 1 once the game has been won

}  // namespace

// The climb takes as long as a flight and starts before the next pin can be thrown, so the log has
// the whole of that flight to settle.
void Wood::Move() { Animate(Owner()).MoveY(Owner().Position().y + offsetY, Pin::kFlySeconds); }

void Pin::Init(Wood& log) {
  parent = log;
  if (!listSpr.empty()) spriteRenderer->sprite = Random::Pick(listSpr);
}

void Pin::Move() {
  const Vec2 to(kStopX, Owner().WorldPosition().y);
  Animate(Owner()).MoveInWorld(to, kFlySeconds).Linear().OnDone([this] {
    // Joined only now, since the log's climb would otherwise carry the pin off its line in flight.
    // It must also come before ActMoveDone, which starts the next climb.
    if (parent) Owner().SetParent(parent->Owner());
    Animate(spriteRenderer).Shake({0, 0.04f}, 0.15f);
    ActMoveDone();
  });
}

// Kinematic bodies ignore gravity, so the cats stay put until the first tap.
void Cat::OnCreate() { rigi->SetType(Body::Type::Kinematic); }

void Cat::Init(Wood& log) {
  parentDie = log;
  if (!listSprites.empty()) spriteRenderer->sprite = Random::Pick(listSprites);
}

// The first tap calls this twice for each cat, from StartMoveCat and from MovePin, so it must stay
// harmless when repeated.
void Cat::StartGame() {
  if (!isDead) rigi->SetType(Body::Type::Dynamic);
}

void Cat::Die() {
  isDead = true;
  // The dead cat rides up with the log. Without a collider, and with its body kinematic and at
  // rest, it neither falls nor touches anything more.
  if (parentDie) Owner().SetParent(parentDie->Owner());
  boxCollider->SetEnabled(false);
  rigi->SetType(Body::Type::Kinematic);
  rigi->SetVelocity(Vec2(0));
  Animate(spriteRenderer).Tint(kHurt, 0.2f);
  Animate(spriteRenderer).Wobble(12, 0.4f);
}

void Cat::OnCollisionEnter(const Contact& contact) {
  if (isDead) return;
  Object& other = contact.other.Owner();
  if (other.tag == "Player") {
    const float dy = Owner().WorldPosition().y - other.WorldPosition().y;
    Log::Info("va cham player  {} {}", Owner().name, dy);
    other.Tagged("Untagged");  // a pin hurts one cat at most, and only on its first touch
    // With a cat 1.4 high and a pin 0.2 thick, a cat standing on a pin has a dy of about 0.7 + 0.1
    // = 0.8 and hops. At 0.3 the pin is in its side, at -0.4 it comes from above the middle, and
    // both are hits.
    if (dy != 0 && dy <= kLandsOn) {
      ActHitCat();
      Die();
      return;
    }
  }
  // The ground counts as a touch too, so a cat keeps hopping by itself. For a mass of 3, an
  // impulse of 1 to 14 adds about 0.3 to 4.7 units a second.
  rigi->AddImpulse({0, static_cast<float>(Random::Range(1, kMostHop))});
  Animate(spriteRenderer).Punch({0.12f, -0.12f}, 0.25f);
  Vibration::Vibrate(40);
}

void LevelPinWoodController::OnStart() {
  LevelManager::OnStart();
  SpawnPin();
  currentGameState = GameState::LOBBY;
  for (Cat& cat : listCats) {
    cat.Init(*wood);
    cat.ActHitCat.Add(*this, &LevelPinWoodController::OnHitCat);
  }
  // Any stored value but a win counts as never won, so the first game wants exactly this many.
  if (Store::GetInt(kWonKey) != 1) kit->missionCount->numMin = kit->missionCount->numMax = kFirstTarget;
  kit->Begin({.onGoal = [this] { OnMissionDone(); }, .onTimeOut = [this] { TimeOut(); }});
  finger->ShowTap(*pointTut);
}

void LevelPinWoodController::SpawnPin() {
  Pin& made = Spawn(pin, Owner());
  made.Owner().SetWorldPosition(Vec2(posStart->WorldPosition())).SetAngle(0);
  made.Init(*wood);
  made.ActMoveDone.Add(*this, &LevelPinWoodController::PinMoveDone);
  // Only the picture slides in; the pin itself is in place at once and can be thrown during the
  // slide.
  Animate(made.spriteRenderer).MoveX(0.6f, 0.12f).From().Relative().Eased(Ease::OutBack);
  pinCurrent = made;
}

void LevelPinWoodController::OnFrame() {
  if (currentGameState == GameState::END_GAME || !kit->Tapped()) return;
  // Must come before MovePin, which leaves LOBBY and would make StartMoveCat return early.
  if (currentGameState == GameState::LOBBY) StartMoveCat();
  MovePin();
}

void LevelPinWoodController::StartMoveCat() {
  if (currentGameState != GameState::LOBBY) return;
  for (Cat& cat : listCats) cat.StartGame();
  SoundManager::Instance()->PlaySoundCat();
  finger->Hide();
}

void LevelPinWoodController::MovePin() {
  if (pinCurrent) {
    pinCurrent->Move();
    // Emptied so that taps during the flight throw nothing; SpawnPin fills it again.
    pinCurrent = {};
    kit->soundAll->PlayFxSound(0);
  }
  if (currentGameState == GameState::LOBBY) {
    for (Cat& cat : listCats) cat.StartGame();
  }
  currentGameState = GameState::IN_GAME;
}

// Also after the end: the pin still goes in, and the counter's event is ignored.
void LevelPinWoodController::PinMoveDone() {
  kit->missionCount->CheckMissionDone();
  wood->Move();
  SpawnPin();
  Vibration::Vibrate(70);
  SoundManager::Instance()->PlaySoundPinHit();
}

void LevelPinWoodController::OnHitCat() {
  Log::Info("End game");
  // A pin still in flight when the round ends can hit a cat; that must not start a second ending.
  if (currentGameState == GameState::END_GAME) return;
  SoundManager::Instance()->PlaySoundCatHit();
  Vibration::Vibrate(70);
  currentGameState = GameState::END_GAME;
  WaitShowEndGame(false);
}

void LevelPinWoodController::OnMissionDone() {
  Log::Info("End game OnMissionDone");
  if (currentGameState == GameState::END_GAME) return;
  // Otherwise the countdown could run out during the delay before the win screen.
  kit->missionTime->SetStopTime();
  currentGameState = GameState::END_GAME;
  WaitShowEndGame(true);
}

// The countdown's own lose screen follows a second later.
void LevelPinWoodController::TimeOut() {
  Log::Info("End game TimeOut");
  currentGameState = GameState::END_GAME;
}

void LevelPinWoodController::WaitShowEndGame(bool isWin) {
  constexpr float kDelay = 1.5f;
  finger->Hide();
  if (isWin) {
    // Ends the fixed first target: later games keep the range that the kit was set up with.
    Store::SetInt(kWonKey, 1);
    kit->Win(kDelay);
  } else {
    kit->missionTime->SetActive(false);
    kit->Lose(kDelay);
  }
}

}  // namespace Pelquin::PinWoodGame
