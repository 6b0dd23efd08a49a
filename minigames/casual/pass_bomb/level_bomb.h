#pragma once

#include <vector>

#include "core/level_manager.h"
#include "engine/animation/animator.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::LevelBomb {

void BuildScene(Scene& scene);

enum class GameState { LOBBY, IN_GAME, END_GAME };

// The scene's own clips: the pass and the blast.
class SoundManager : public Component {
 public:
  Clip audioBomb;
  Clip audioTake;
  Ref<AudioSource> audioSource;

  void PlaySoundTakeBomb() { audioSource->PlayOnce(audioTake); }
  void PlaySoundBomb() { audioSource->PlayOnce(audioBomb); }
};

// One of the ring. It holds the bomb while the bomb in its hand shows, and it passes it on to the next.
class BasePlayer : public Component {
 public:
  static constexpr float kSwingSeconds = 0.2f;  // each way, when passing and when taking
  static constexpr float kSwingDegrees = 45;

  Ref<Animator> animator;  // "isScared" while it holds the bomb
  bool canGiveBomb = false;
  int id = 0;                                   // its place in the ring
  std::vector<Ref<SpriteView>> listSprRenders;  // turn black and show at the blast
  Ref<Object> body;                             // what is animated; the blast hides it
  Ref<Object> charred;                          // holds listSprRenders
  bool IsPlayer = false;
  Ref<Object> hand;
  Ref<Object> bomb;
  Ref<SoundManager> sound;
  Event<int> ActStartGiveBomb;  // its id, as it starts to pass
  bool isDie = false;
  bool IsWarning = false;  // the last seconds: the bots hurry
  bool IsEndGame = false;  // time is up: a bomb on its way is never shown

  void Init(bool isHaveBomb, int id);
  void GiveBomb();
  void TakeBomb();
  void Die();
  bool HoldsBomb() const { return bomb->IsActiveSelf(); }

  void OnFrame() override {
    if (!isDie) OnUpdate();
  }
  // The player's: a tap off the UI passes the bomb.
  virtual void OnUpdate();

 private:
  Tween swing_;
};

// Passes the bomb on after a moment of its own, a shorter one in the last seconds.
class BotController : public BasePlayer {
 public:
  static constexpr float kSlowest = 3, kQuickest = 0.5f;  // seconds, until the warning
  static constexpr float kHurriedSlowest = 0.5f, kHurriedQuickest = 0.3f;

  void OnUpdate() override;
};

// A ring passes a bomb round until the countdown runs out, and the one that holds it then goes up in smoke.
// The player wins by not being that one; both modes play alike.
class LevelBombController : public LevelManager {
 public:
  static constexpr int kFewestSeconds = 15, kMostSeconds = 20;  // the countdown, from [15, 20)
  static constexpr float kWarningSeconds = 8;
  static constexpr float kEndDelay = 1;
  static constexpr float kPassLength = 300;    // pixels
  static constexpr float kHurriedFuse = 1.4f;  // the fuse's pitch in the last seconds

  Ref<LevelKit> kit;
  std::vector<Ref<BasePlayer>> listPlayer;  // in passing order
  Ref<BasePlayer> player;
  GameState currentState = GameState::LOBBY;
  Ref<MissionTime> missionTime;
  Ref<Object> fxBomb;
  Ref<Object> fxPass;  // a swoosh from the giver to the next, of kPassLength when unstretched
  bool isWarning = false;
  bool isTut = false;

  void OnStart() override;
  void OnFrame() override;
  void StartLevel() override {}

  void Init();
  void OnStartGiveBomb(int idPlayer);
  void TimeOut();
  void WaitShowEndGame(bool isWin);
  static bool IsTut();
  static void SaveTut();

 private:
  void ShowPass(const BasePlayer& from, const BasePlayer& to);
};

}  // namespace Pelquin::LevelBomb
