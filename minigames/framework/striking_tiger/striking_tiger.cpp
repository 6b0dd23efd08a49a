/*
 * Turns taps into hops of the animal through rows of walls, and keeps the climb going by handing
 * rows that leave the view back to their pools and stacking new ones on top. What the animal
 * touches drives the round: a checkpoint adds to the mission count, while a wall or the flood
 * leads to LoseGame. The camera rises in steps of its own once the animal is high enough on the
 * screen. The kit has the last word on winning and losing, and the animal's own reactions wait for
 * it.
 */
#include "minigames/framework/striking_tiger/striking_tiger.h"

namespace Pelquin::StrikingTiger {
namespace {

constexpr const char* kHasWonKey = "WINHAMSTER";
constexpr const char* kBestKey = "Highscore_Striking";
constexpr int kFirstTarget = 6;
constexpr int kRows = 10;

}  // namespace

// Places everything from the first wall's x. At x = -4.5 and a distanceSafe of 6, the second wall
// stands at 1.5 and the checkpoint midway, at -1.5.
void Obstacle::Setup() {
  const float x = Random::Range(-4.5f, -1.6f);
  objObstcle1->At(x, 0);
  objObstcle2->At(x + distanceSafe, 0);
  // From 0.87 left of the gap's middle to 0.13 right of it, with the default distanceSafe.
  if (objObstcle3) objObstcle3->SetX(Random::Range(x + 2.13f, x + 3.13f));
  // A pooled row may come back with its checkpoint switched off by the animal's last pass, so it
  // is switched on here.
  objCheckPoint->At(x + distanceSafe / 2, 0).SetActive(true);
}

bool Obstacle::IsObjectBelowScreen() const { return ScreenPosition(Owner()).y < 0; }

void PlayerController::OnFrame() {
  LevelController& level = LevelController::Instance();
  if (!level.kit->Tapped()) return;
  // True for the first tap alone. The body is kinematic until then, so the animal rests on its
  // rock, and it must turn dynamic before Hop pushes it.
  if (!std::exchange(isStartMove, true)) {
    rigiBody->SetType(Body::Type::Dynamic);
    level.ClearTheView();
  }
  Hop();
  level.kit->soundAll->PlayFxSound(kHop, isLeft ? 1 : 1.12f);
}

void PlayerController::Hop() {
  isLeft = Input::Position().x < Screen::kWidth / 2;
  const float side = isLeft ? -1 : 1;
  // Clearing the velocity first makes each hop equally strong, however fast the animal was
  // falling.
  rigiBody->SetVelocity(Vec2(0)).AddForce({side * forceX, forceY});

  // Its tail trails behind.
  look->SetScale(-side, 1).SetAngle(-side * 24);
  // The last hop's turn may still be running and would fight the new one over the angle.
  Animate(look).Kill();
  Animate(look).Rotate(0, 0.6f).Eased(Ease::InOutSine);
  Animate(look).Punch({-0.18f, 0.25f}, 0.35f);
  Particles::Burst(*Owner().Parent(), "tiger/hop", Owner().WorldPosition()).Order(5);
}

void PlayerController::OnStep() {
  const Rect view = Camera::Main()->View();
  const Vec2 position = Owner().WorldPosition();
  // Holds the animal's middle within the sides of the view; the position is written only when it
  // has strayed.
  const float inside = std::clamp(position.x, view.min.x, view.max.x);
  if (inside != position.x) Owner().SetWorldPosition(Vec2(inside, position.y));
  if (position.y < view.min.y) SetActive(false);
}

void PlayerController::OnCollisionEnter(const Contact& contact) {
  if (contact.other.Owner().tag != kObstacleTag) return;
  Log::Error("End game -----");
  LevelController::Instance()->LoseGame();
}

void PlayerController::OnTriggerEnter(Collider& other) {
  LevelController& level = LevelController::Instance();
  Object& zone = other.Owner();
  if (zone.tag == kCheckPointTag) {
    // Switched off at once, so that one row cannot count twice.
    zone.SetActive(false);
    Particles::Burst(level.Owner(), "ui/stars", zone.WorldPosition());
    level.kit->missionCount->CheckMissionDone();
    level.kit->soundAll->PlayFxSound(kCheckPoint);
    Vibration::Vibrate(40);
  } else if (zone.tag == kFinishTag) {
    Particles::Burst(level.Owner(), "ui/splash", Owner().WorldPosition(), Color::Hex(0xc9eeff));
    level.LoseGame();
  }
}

void PlayerController::SetUpLose() {
  // Throws the animal back against its latest push. The integer range leaves out its upper end, so
  // both sides get a strength of 400 to 599.
  const int x = isLeft ? Random::Range(400, 600) : Random::Range(-599, -399);
  rigiBody->AddForce(Vec2(x, Random::Range(-599, -399)));
  face->SetMood("tiger/eyesDizzy");
  Animate(look).Kill();
  Animate(look).Rotate(isLeft ? -720 : 720, 1);
  Particles::Burst(*Owner().Parent(), "ui/puff", Owner().WorldPosition());
}

// It hangs in the air and turns somersaults, rather than drop out of its own celebration.
void PlayerController::SetUpWin() {
  rigiBody->SetGravityScale(0).SetDamping(4, 0);
  Animate(look).Kill();
  Animate(look).Rotate(720, 1.2f).Eased(Ease::InOutSine);
  // Starts from the present scale to keep the mirroring: an x of -1, left by a hop to the right,
  // grows to -1.5.
  Animate(look).Scale(Vec2(look->Scale()) * 1.5f, 0.4f).Eased(Ease::OutBack);
}

void CameraController::OnLateFrame() {
  Object& camera = Camera::Main()->Owner();
  // A step starts only when the last one is done, since relative moves would otherwise pile up. If
  // the animal is still above the mark by then, the next step follows.
  if (player && isMoveDone && ScreenPosition(player).y > offsetY * Screen::Size().y) {
    isMoveDone = false;
    Animate(camera).MoveY(offsetMove, timeMove).Relative().Eased(typeMove).OnDone([this] {
      isMoveDone = true;
    });
  }
  Owner().SetWorldPosition(Vec2(camera.WorldPosition()));
}

// The main camera is put back at its starting place, and its move is stopped because the callback
// writes to this component. The camera itself may already be gone.
void CameraController::OnDestroy() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  Animate(camera).Kill();
  camera->Owner().At(0, 0, -10);
}

// The timer runs from 0.9 down to -0.9 and jumps back: above 0 the first picture shows, otherwise
// the second, for 0.9 seconds each.
void TutStriking::OnFrame() {
  timeDelay -= Time::Delta();
  if (timeDelay <= -kTurnSeconds) timeDelay = kTurnSeconds;
  objTut1->SetActive(timeDelay > 0);
  objTut2->SetActive(timeDelay <= 0);
}

void LevelController::OnStart() {
  SetupLevel();
  if (!kit->IsChallenge()) {
    txtHighScores->text = fmt::format("HIGHSCORE: {}", std::max(Store::GetInt(kBestKey), 0));
  } else if (Store::GetInt(kHasWonKey) == 0) {
    // Until a challenge has been won, both ends of the range are the same, which leaves nothing to
    // chance.
    kit->missionCount->numMin = kit->missionCount->numMax = kFirstTarget;
  }
  kit->Begin({.onChoice = [this] { ChangeAnimalChoose(); }, .onGoal = [this] { WinGame(); }});
  kit->winShown.Add(*this, [] { Store::SetInt(kHasWonKey, 1); });
  ChangeAnimal(kit->Variant("currentLevelStriking", Count(spriteOrigins)));
}

void LevelController::ChangeAnimal(int index) {
  spriteAnimal->sprite = spriteOrigins.at(index);
  Animate(spriteAnimal).Punch(Vec2(0.35f), 0.4f);
}

void LevelController::ClearTheView() {
  txtHighScores->SetActive(false);
  objTut->SetActive(false);
  kit->txtInstruction->SetActive(false);
  kit->uILeftMove->SetActive(false);
}

void LevelController::SetupLevel() {
  // The first row is placed by hand because SpawnNewObstacle measures from the last one in the
  // list. With the defaults, the ten rows lie at heights 3, 8, 13 and so on up to 48.
  AddObstacle(0, posStart);
  while (Count(listObtacles) < kRows) SpawnNewObstacle();
}

void LevelController::AddObstacle(int kind, Vec2 position) {
  Obstacle& row = *listPrefabObstacles.at(kind)->Take().SetWorldPosition(position).Get<Obstacle>();
  row.Setup();
  listObtacles.emplace_back(row);
}

void LevelController::SpawnNewObstacle() {
  const Vec2 top = listObtacles.back()->Owner().WorldPosition();
  AddObstacle(Random::Range(0, Count(listPrefabObstacles)), top + Vec2(0, distanceObstacle));
}

void LevelController::CheckUpdateObstacle() {
  // The list is ordered from the bottom, so checking the front row is enough.
  if (!listObtacles.front()->IsObjectBelowScreen()) return;
  Object& row = listObtacles.front()->Owner();
  // Spawned before the old row is returned, so the pool cannot hand out the very row that is
  // leaving.
  SpawnNewObstacle();
  row.GetAbove<Pool>()->Return(row);
  listObtacles.erase(listObtacles.begin());
}

void LevelController::WinGame() {
  if (kit->Win()) playerController->SetUpWin();
}

void LevelController::LoseGame() {
  // The animal goes on falling after a crash and may touch more walls or the flood, so all that
  // follows depends on this answer.
  if (!kit->Decide()) return;
  Start(DelayLoseGame());
  playerController->SetUpLose();
  Animate(Camera::Main()).Shake({0.12f, 0.12f}, 0.3f);
  Vibration::Vibrate(70);
  kit->soundAll->PlayFxSound(kCrash);
}

Routine LevelController::DelayLoseGame() {
  // Leaves time to see the crash before the popup.
  co_await Yielders::Get(0.5f);
  if (!kit->IsChallenge()) {
    const int score = kit->missionCount->numNow;
    if (kit->SubmitBest(kBestKey, score)) txtTextScore->text = "Highscore:";
    txtHighScoresLose->text = std::to_string(score);
  }
  kit->ShowLose(0);
}

}  // namespace Pelquin::StrikingTiger
