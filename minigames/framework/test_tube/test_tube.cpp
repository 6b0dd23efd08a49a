/*
 * Runs a catching game in which tubes fall at intervals and enough must be caught. The
 * controller's OnFrame starts play at the first press, steers the hand and times the drops. A
 * tube's body type is its state, Dynamic while it falls; touching the hand or passing the floor
 * raises an event that the controller subscribed to in OnStart. After the last drop, a delayed
 * count decides the result.
 */
#include "minigames/framework/test_tube/test_tube.h"

#include <stdexcept>

namespace Pelquin::TestTube {
namespace {

constexpr std::string_view kWinKey = "WinTestTube";
constexpr float kGrabSeconds = 0.5f;

// In world units. The hand stays above the finger, where it can be seen.
constexpr float kLowestPointer = -12;
constexpr float kHighestPointer = 2.5f;
constexpr float kAboveFinger = 2;
constexpr float kFloor = -14;  // by here a tube is past the hand's reach

}  // namespace

void Hand::HandClose(bool isClose) {
  objHandOpen->SetActive(!isClose);
  objHandClose->SetActive(isClose);
  Animate(isClose ? objHandClose : objHandOpen).Punch({0.12f, -0.06f}, 0.25f);
  Start(Grab());
}

// The hand's collider is on just for this time, so a hand merely held under a tube soon stops
// catching, and the press or release has to be timed.
Routine Hand::Grab() {
  SetGrabbing(true);
  co_await Yielders::Get(kGrabSeconds);
  SetGrabbing(false);
}

void Hand::SetGrabbing(bool grabbing) {
  box->SetEnabled(grabbing);
  objGrip->SetActive(grabbing);
}

void Tube::Hang() {
  rigi->SetType(Body::Type::Kinematic);
  box->SetEnabled(true);
}

void Tube::Drop() {
  rigi->SetType(Body::Type::Dynamic).SetGravityScale(Random::Range(4.0f, 7.0f));
  face->sprite = "tube/face_scared";
  Particles::Burst(Owner().GetScene(), "tube/fizz", Owner().WorldPosition());
}

void Tube::OnFrame() {
  if (Owner().Position().y > kFloor || !IsFalling()) return;
  Particles::Burst(Owner().GetScene(), "tube/smash", Owner().WorldPosition(), potion);
  actSmash();
  SetActive(false);
}

void Tube::OnTriggerEnter(Collider& other) {
  if (other.Owner().tag != kHandTag) return;
  // Leaving Dynamic ends the fall and takes the tube out of OnFrame's smash test.
  rigi->SetType(Body::Type::Kinematic).SetVelocity(Vec2(0));
  face->sprite = "tube/face_happy";
  actCollect();
  // A later grab must not count the same tube again.
  box->SetEnabled(false);
}

Routine Tube::FlyTo(Vec2 target) {
  constexpr float kFlightSeconds = 0.45f;
  Particles::Burst(Owner().GetScene(), "ui/stars", Owner().WorldPosition());
  Animate().Punch(Vec2(0.3f), 0.35f);
  co_await Yielders::Get(0.35f);
  rigi->SetSimulated(false);
  Animate().Scale(0.35f, kFlightSeconds).Eased(Ease::InQuad);
  Animate().Rotate(340, kFlightSeconds);
  co_await Animate().MoveInWorld(target, kFlightSeconds).Eased(Ease::InQuad);
  SetActive(false);
}

void Tube::Cheer(Vec2 place, float delay) {
  // A tube caught late may still be in FlyTo, whose last step would hide it in the middle of the
  // dance.
  StopRoutines();
  Animate().Kill();
  rigi->SetSimulated(false);
  Owner().SetActive(true).At(place).SetAngle(-8).SetScale(0);
  Animate().Scale(1.4f, 0.35f).Eased(Ease::OutBack).Delay(delay);
  Animate().MoveY(1, 0.3f).Relative().Yoyo().Delay(delay);
  Animate().Rotate(8, 0.6f).Eased(Ease::InOutSine).Yoyo().Delay(delay);
}

void LevelController::StartLevel() {
  throw std::logic_error("not implemented: the first press starts the game");
}

void LevelController::OnStart() {
  LevelManager::OnStart();
  for (Tube& tube : listTubes) {
    tube.Hang();
    tube.actCollect.Add(*this, [this, &tube] { Collect(tube); });
    tube.actSmash.Add(*this, [this] { soundManager->Play(soundManager->audioSmash); });
  }
  numberTarget = Store::GetInt(kWinKey) == 0 ? 3 : Random::Range(3, 7);
  kit->winShown.Add(*this, [] { Store::SetInt(kWinKey, 1); });
  Redraw();
}

void LevelController::OnFrame() {
  if (gameState == GameState::LOBBY) {
    if (!Ui::PressedOutside()) return;
    gameState = GameState::IN_GAME;
    // They tremble through the wait for the first drop, to show that the game has begun.
    for (Tube& tube : listTubes) Animate(tube).Wobble(7, timeDrop, 5);
  }
  // Runs on the frame of the first press too, and after END_GAME, so that the last tube can still
  // be caught as it falls.
  MoveHand();
  if (gameState == GameState::IN_GAME) DropStep();
}

void LevelController::MoveHand() {
  if (!(Input::Held() || Input::Released()) || Ui::IsPointerOver()) return;
  const Vec2 pointer = PointerInWorld();
  // A finger at 10 is clamped to 2.5 and puts the hand at 4.5; the lowest hand is at -12 + 2 =
  // -10, above kFloor.
  hand->MoveHand({pointer.x, std::clamp(pointer.y, kLowestPointer, kHighestPointer) + kAboveFinger});
  if (Input::Pressed()) hand->HandClose(false);
  if (Input::Released()) {
    hand->HandClose(true);
    objTextTut->Hidden();
  }
}

void LevelController::DropStep() {
  time += Time::Delta();
  if (time <= timeDrop) return;
  const auto picked = listTubes.begin() + Random::Range(0, Count(listTubes));
  (*picked)->Drop();
  // Comes after Drop because erasing invalidates the iterator.
  listTubes.erase(picked);
  soundManager->Play(soundManager->audioDrop);
  Vibration::Vibrate(30);
  if (listTubes.empty()) {
    gameState = GameState::END_GAME;
    Log::Info("end ---- game");
    Start(DecideResult());
  }
  time = 0;
  timeDrop = Random::Range(1.0f, 2.0f);
}

void LevelController::Collect(Tube& tube) {
  // The pitch climbs with the catch: 1 for the first tube, 1.06 for the second, 1.18 for the
  // fourth.
  soundManager->Play(soundManager->audioCatch, 1 + 0.06f * numberCollect);
  ++numberCollect;
  caught_.emplace_back(tube);
  Redraw();
  Animate(textTarget).Punch(Vec2(0.3f), 0.3f);
  // Started on the tube itself, so that Cheer's StopRoutines can halt it.
  tube.Start(tube.FlyTo(FromScreen(tube.Owner(), ScreenPosition(objMission))));
}

void LevelController::Redraw() {
  textTarget->text = fmt::format("<color=#FFC000>{}</color>/{}", numberCollect, numberTarget);
}

Routine LevelController::DecideResult() {
  // Leaves the last tube time to fall and be caught before the count is read.
  co_await Yielders::Get(2);
  if (numberCollect < numberTarget) {
    kit->Lose(0);
  } else {
    objMission->Hidden();
    ShowOffTheCatch();
    kit->Win();
  }
}

void LevelController::ShowOffTheCatch() {
  // Three tubes stand 3 apart, at -3, 0 and 3; six stand 14.5 / 6, about 2.42 apart, from -6.04 to
  // 6.04. The count is not zero here, since a win needs at least three.
  const float spacing = std::min(3.0f, 14.5f / Count(caught_));
  for (int i = 0; i < Count(caught_); ++i) {
    caught_[i]->Cheer({(i - (Count(caught_) - 1) / 2.0f) * spacing, -1}, 0.08f * i);
  }
}

}  // namespace Pelquin::TestTube
