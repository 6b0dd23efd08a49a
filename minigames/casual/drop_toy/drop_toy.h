#pragma once

#include <vector>

#include "core/level_manager.h"
#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::DropToy {

void BuildScene(Scene& scene);

struct DropTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Sprite> toys;
  float toyRadius = 70;      // pixels
  float clawReach = 380;     // pixels either side of the middle
  float clawSeconds = 2.4f;  // from one end of the rail to the other
  float gravityScale = 1.6f;
  JSON_FIELDS(kit, backdrop, toys, toyRadius, clawReach, clawSeconds, gravityScale)
};

// Throws, naming the file, if the claw game it describes cannot be played.
void Check(const DropTuning& tuning);

enum class GameState { LOBBY, IN_GAME, END_GAME };

inline constexpr std::string_view kGoalTag = "Finish";
inline constexpr float kChuteInside = 300;  // pixels between the chute's walls

// The scene's own clips: the claw lets go, a toy bumps into something, a toy lands in the chute.
class SoundManager : public Component {
 public:
  Clip audioDrop;
  Clip audioHit;
  Clip audioExit;
  Ref<AudioSource> audioSource;

  void PlaySoundDrop() { audioSource->PlayOnce(audioDrop); }
  void PlaySoundHit() { audioSource->PlayOnce(audioHit); }
  void PlaySoundExit() { audioSource->PlayOnce(audioExit); }
};

// A falling toy. It counts once, when it first touches the bottom of the chute; every toy fades away a while
// after it lands, in the chute or not, so that missed ones never pile up.
class Toy : public Component {
 public:
  static constexpr float kGoalWait = 2, kGoalFade = 1;  // seconds, after reaching the goal
  static constexpr float kMissWait = 2, kMissFade = 0.6f;
  static constexpr float kFloor = -21;  // world units, below the tallest screen

  Ref<SpriteView> sprRenderer;
  Ref<SoundManager> sound;
  Event<> ActExitDone;
  bool isExitDone = false;
  bool isHit = false;

  void Setup(Sprite spr);

  void OnFrame() override;
  void OnCollisionEnter(const Contact& contact) override;

 private:
  void FadeAway(float wait, float seconds);

  bool isFading_ = false;
};

// The claw's carriage runs to and fro along its rail at a steady pace, turning at each end.
class ClawRail : public Component {
 public:
  float halfWidth = 5;   // world units either side of the middle
  float seconds = 2.4f;  // from one end to the other

  void OnFrame() override;

 private:
  float time_ = 0;
};

// A claw sweeps over a moving chute with a toy in its grip; a tap lets the toy fall. Enough toys in the chute
// before the countdown ends win, the countdown running out loses. Both modes play alike.
class DropToyContrller : public LevelManager {
 public:
  static constexpr float kClawSeconds = 0.5f;  // open, before the next toy is ready
  static constexpr float kEndDelay = 1.5f;
  static constexpr int kFirstMostTarget = 3;   // the first game's target is below this
  static constexpr float kGroundReach = 2.5f;  // world units either side of the middle
  static constexpr float kGroundSeconds = 1;
  static constexpr std::string_view kWonKey = "WinDropToy";

  Ref<LevelKit> kit;
  Template<Toy> toy;
  Ref<SpriteView> sprSpawnToy;  // the toy in the claw; shown while one is ready
  std::vector<Sprite> listSprToys;
  std::vector<Ref<Object>> listObjClaws;  // closed, open
  Ref<Object> objGround;
  Ref<MissionTime> missionTime;
  Ref<MissionCount> missionCount;
  Ref<SoundManager> sound;
  int idToy = 0;
  GameState currentGameState = GameState::LOBBY;

  void OnStart() override;
  void OnFrame() override;
  void StartLevel() override {}

  void UpdateInGame();
  void SetupToy();
  void SetStateOpenClaw(bool isOpen);
  void OnExitDone();
  void OnMissionCountDone();
  void OnTimeOut();
  void WaitShowEndGame(bool isWin);
  bool IsToyReady() const { return sprSpawnToy->Owner().IsActiveSelf(); }

 private:
  Routine WaitCloseClaw();
};

}  // namespace Pelquin::DropToy
