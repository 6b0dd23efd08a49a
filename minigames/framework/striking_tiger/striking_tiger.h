#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::StrikingTiger {

void BuildScene(Scene& scene);

inline constexpr const char* kObstacleTag = "Obstacle";
inline constexpr const char* kCheckPointTag = "BoxCheckItem";
inline constexpr const char* kFinishTag = "Finish";

enum Sound { kCheckPoint, kCrash, kHop };  // the kit's clips, as tiger.json lists them

enum class GameState { Lobby, InGame, EndGame };

// A row: two walls with a gap between them.
class Obstacle : public Component {
 public:
  Ref<Object> objObstcle1;
  Ref<Object> objObstcle2;
  Ref<Object> objObstcle3;  // in the way to the gap; optional
  Ref<Object> objCheckPoint;
  float distanceSafe = 6;  // from the first wall's pivot to the second's

  // Puts the gap somewhere new.
  void Setup();
  bool IsObjectBelowScreen() const;
};

// The animal: a tap pushes it up and towards that half of the screen.
class PlayerController : public Component {
 public:
  Ref<Body> rigiBody;
  float forceX = 0;  // both act for one physics step
  float forceY = 0;
  Ref<Object> look;
  Ref<Face> face;

  void SetUpLose();
  void SetUpWin();

  void OnStep() override;
  void OnFrame() override;
  void OnCollisionEnter(const Contact& contact) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Hop();

  bool isStartMove = false;
  bool isLeft = false;  // of the latest push
};

// Raises the main camera in steps as the animal climbs, and carries its own object along with the view.
class CameraController : public Component {
 public:
  Ref<Object> player;
  float offsetY = 0.5f;  // the share of the screen's height above which the camera moves
  float offsetMove = 2;
  float timeMove = 0.5f;
  Ease typeMove = Ease::Linear;

  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  bool isMoveDone = true;
};

// Shows two hint pictures in turn.
class TutStriking : public Component {
 public:
  static constexpr float kTurnSeconds = 0.9f;

  Ref<Object> objTut1;
  Ref<Object> objTut2;
  float timeDelay = kTurnSeconds;

  void OnFrame() override;
};

// An endless climb through gaps. The challenge asks for a number of them; free play goes on until a crash.
class LevelController : public Component {
 public:
  static Ref<LevelController> Instance() { return PerRun<Ref<LevelController>>(); }

  Ref<LevelKit> kit;
  std::vector<Ref<Pool>> listPrefabObstacles;  // a pool for each kind of row; the climb opens with the first
  Vec2 posStart{0, 3};
  float distanceObstacle = 5;
  Ref<PlayerController> playerController;
  Ref<SpriteView> spriteAnimal;
  std::vector<Sprite> spriteOrigins;
  Ref<Object> objTut;
  Ref<Label> txtHighScores;
  Ref<Label> txtHighScoresLose;
  Ref<Label> txtTextScore;

  GameState CurrentState = GameState::Lobby;
  std::vector<Ref<Obstacle>> listObtacles;  // lowest first

  void ChangeState(GameState state) { CurrentState = state; }
  void ChangeAnimal(int index);
  void ChangeAnimalChoose() { ChangeAnimal(kit->chooser->Choice()); }
  // At the first tap: everything that was there to read or choose goes.
  void ClearTheView();
  void WinGame();
  void LoseGame();

  void OnCreate() override { PerRun<Ref<LevelController>>() = this; }
  void OnStart() override;
  void OnFrame() override { CheckUpdateObstacle(); }

 private:
  void SetupLevel();
  void AddObstacle(int kind, Vec2 position);
  void SpawnNewObstacle();
  void CheckUpdateObstacle();
  Routine DelayLoseGame();
};

}  // namespace Pelquin::StrikingTiger
