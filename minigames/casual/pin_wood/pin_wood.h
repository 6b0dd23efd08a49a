#pragma once

#include <stdexcept>
#include <vector>

#include "core/level_manager.h"
#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::PinWoodGame {

void BuildScene(Scene& scene);

enum class GameState { LOBBY, IN_GAME, END_GAME };

// The level's own sounds.
class SoundManager : public Component {
 public:
  static Ref<SoundManager> Instance() { return PerRun<Ref<SoundManager>>(); }

  Clip audioCat;     // the cats wake up
  Clip audioHit;     // a cat is hit
  Clip audioPinHit;  // a pin sticks
  Ref<SoundAll> audioSource;

  void PlaySoundPinHit() { audioSource->PlayFxSound(audioPinHit); }
  void PlaySoundCatHit() { audioSource->PlayFxSound(audioHit); }
  void PlaySoundCat() { audioSource->PlayFxSound(audioCat); }

  void OnCreate() override { PerRun<Ref<SoundManager>>() = this; }
};

// The log that the pins stick in. It climbs a step after every pin, so that the next one goes in below.
class Wood : public Component {
 public:
  float offsetY = 0;  // world units a pin

  void Move();
};

// One pin: it waits, flies sideways into the log when thrown, and rides with the log from then on.
class Pin : public Component {
 public:
  static constexpr float kStopX = -1.9f;  // world x of the tip, in the log
  static constexpr float kFlySeconds = 0.15f;

  Ref<SpriteView> spriteRenderer;
  std::vector<Sprite> listSpr;
  Ref<Wood> parent;
  Event<> ActMoveDone;  // stuck

  void Init(Wood& log);
  void Move();
};

// A cat that hops at every touch. A pin that meets it from the side, or from above, ends the game; one that
// it lands on from above only makes it hop, and can hurt no cat after that.
class Cat : public Component {
 public:
  static constexpr float kLandsOn =
      0.7f;                            // how far above a pin's middle a cat's middle must be to stand on it
  static constexpr int kMostHop = 15;  // a hop's impulse is drawn from [1, kMostHop)

  Ref<Body> rigi;
  Ref<BoxCollider> boxCollider;
  Event<> ActHitCat;
  Ref<Wood> parentDie;
  Ref<SpriteView> spriteRenderer;
  std::vector<Sprite> listSprites;
  bool isDead = false;

  void Init(Wood& log);
  void StartGame();
  void Die();

  void OnCreate() override;
  void OnCollisionEnter(const Contact& contact) override;
};

// Every tap throws the waiting pin. Each pin that sticks counts towards the target; a pin into a cat loses,
// and so does the countdown. Both modes play alike.
class LevelPinWoodController : public LevelManager {
 public:
  static constexpr int kFirstTarget = 16;  // pins, until the first win

  Ref<LevelKit> kit;
  Template<Pin> pin;
  Ref<Object> posStart;
  Ref<Wood> wood;
  std::vector<Ref<Cat>> listCats;
  Ref<Tutorial> finger;
  Ref<Object> pointTut;  // where the finger taps

  Ref<Pin> pinCurrent;  // waiting to be thrown; empty while one flies
  GameState currentGameState = GameState::LOBBY;

  void StartLevel() override { throw std::logic_error("this level starts on the player's first tap"); }

  void SpawnPin();
  void StartMoveCat();
  void MovePin();
  void PinMoveDone();
  void OnHitCat();
  void TimeOut();
  void OnMissionDone();
  void WaitShowEndGame(bool isWin);

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace Pelquin::PinWoodGame
