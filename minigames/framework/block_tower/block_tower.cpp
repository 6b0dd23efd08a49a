/*
 * Runs the block game from the first tap to the verdict. LevelController releases the cubes one at
 * a time; each slides by its own OnFrame until a tap freezes it. After the last one the controller
 * pushes the animal, stops the clock and lets CheckEnd judge where it has rolled to.
 */
#include "minigames/framework/block_tower/block_tower.h"

namespace Pelquin::Minecraft {

void Cube::Release() {
  IsStartMove = true;
  sprRenderer->SetActive(true);
  Animate(sprRenderer).Scale(0, 0.2f).From().Eased(Ease::OutBack);
}

void Cube::Freeze() {
  IsMoveCompleted = true;
  face->sprite = "block_tower/face_frozen";
  Animate(sprRenderer).Punch({0.25f, -0.25f}, 0.3f);
  Particles::Burst(Owner(), "ui/sparkle", Owner().WorldPosition());
}

void Cube::OnFrame() {
  if (!IsStartMove || IsMoveCompleted) return;
  const float y = Owner().MoveBy(Vec2(0, (isMoveDown ? -speed : speed) * Time::Delta())).Position().y;
  // The direction follows from the end that was passed instead of being toggled. With limits of -5
  // and 5, a cube at 5.2 is sent down, and if the next frame leaves it at 5.1 it still goes down.
  if (y < minY || y > maxY) isMoveDown = y > maxY;
}

void Sheep::Show(int index) {
  currentIndex = index;
  icon->sprite = listSprSheep.at(index);
  Animate(icon).Punch({0.25f, 0.25f}, 0.35f);
}

void Sheep::Push() {
  SoundManager& sounds = SoundManager::Instance();
  sounds.Play(sounds.audioPush.at(currentIndex));
  rigi->AddImpulse({force, 0});
  Vibration::Vibrate(50);
}

void Sheep::OnCollisionEnter(const Contact& contact) {
  constexpr float kHardEnoughToHear = 1.5f;  // units a second
  // Only the speed along the contact normal counts, so rolling fast over a level top stays silent
  // while a drop onto it is heard.
  if (std::abs(glm::dot(contact.relativeVelocity, contact.normal)) < kHardEnoughToHear) return;
  SoundManager::Instance()->Play("block_tower/bump");
  Animate(contact.other).Shake({0, 0.06f}, 0.2f);
}

void LevelController::OnStart() {
  LevelManager::OnStart();
  Camera::Main()->Owner().At(0, 1, -10);
  for (Cube& cube : listCubes) cube.sprRenderer->SetActive(false);
  objFinishLine->SetY(Random::Range(-0.5f, 2.5f));

  const auto showChoice = [this] { sheep->Show(kit->chooser->Choice()); };
  kit->Begin({.onChoice = showChoice, .onTimeOut = [this] { gameState = GameState::END_GAME; }});
  if (kit->IsChallenge()) return sheep->Show(Random::Range(0, Count(sheep->listSprSheep)));
  showChoice();
}

void LevelController::OnDestroy() {
  // Undoes the raised camera of OnStart, if there still is a main camera when the level goes.
  if (const Ref<Camera> camera = Camera::Main()) camera->Owner().At(0, 0, -10);
}

void LevelController::OnFrame() {
  if (!kit->Tapped() || isStartMoveSheep) return;
  gameState == GameState::LOBBY ? BeginPlay() : FreezeCube();
  SoundManager& sounds = SoundManager::Instance();
  // Read after the tap has been handled: the first tap plays at pitch 1, the one that freezes the
  // first cube at 1.125.
  sounds.Play(sounds.audioTouch, 1 + 0.125f * currentIndexCube);
}

void LevelController::BeginPlay() {
  gameState = GameState::IN_GAME;
  listCubes.at(0)->Release();
  objTxtTut->SetActive(false);
  kit->uILeftMove->SetActive(false);
}

void LevelController::FreezeCube() {
  listCubes[currentIndexCube]->Freeze();
  // The index moves on before it is compared, so after the last cube it equals the count and must
  // not be used to look up a cube.
  if (++currentIndexCube < Count(listCubes)) return listCubes[currentIndexCube]->Release();
  isStartMoveSheep = true;
  sheep->Push();
  spring->Get().Restart();
  kit->missionTime->SetStopTime();
  Start(CheckEnd());
}

Routine LevelController::CheckEnd() {
  co_await Yielders::Get(5);
  gameState = GameState::END_GAME;
  if (sheep->Owner().WorldPosition().x > posXwin) {
    Log::Info("win-----");
    kit->Win();
  } else {
    Log::Info("lose-----");
    kit->Lose(0);
  }
}

}  // namespace Pelquin::Minecraft
