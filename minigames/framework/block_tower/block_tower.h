#pragma once

#include <vector>

#include "core/level_manager.h"
#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Minecraft {

void BuildScene(Scene& scene);

enum class GameState { LOBBY, IN_GAME, END_GAME };

// The level's own sounds.
class SoundManager : public Component {
 public:
  static Ref<SoundManager> Instance() { return PerRun<Ref<SoundManager>>(); }

  std::vector<Clip> audioPush;  // by animal
  Clip audioTouch;
  Ref<SoundAll> audioSource;

  void Play(const Clip& clip, float pitch = 1) { audioSource->PlayFxSound(clip, pitch); }

  void OnCreate() override { PerRun<Ref<SoundManager>>() = this; }
};

// A block that slides up and down from its release until it is frozen.
class Cube : public Component {
 public:
  float speed = 10;
  Ref<SpriteView> sprRenderer;
  Ref<SpriteView> face;  // under the renderer
  float minY = -5;
  float maxY = 5;

  bool isMoveDown = true;
  bool IsMoveCompleted = false;
  bool IsStartMove = false;

  void Release();
  void Freeze();

  void OnFrame() override;
};

// The animal, which is round and rolls.
class Sheep : public Component {
 public:
  Ref<Body> rigi;
  float force = 0;  // an impulse
  std::vector<Sprite> listSprSheep;
  Ref<SpriteView> icon;
  int currentIndex = 0;

  void Show(int index);
  void Push();

  void OnCollisionEnter(const Contact& contact) override;
};

// Each tap freezes one block and releases the next. Then the animal gets one push across them, and wins if it
// is past the flag five seconds later.
class LevelController : public LevelManager {
 public:
  Ref<LevelKit> kit;
  std::vector<Ref<Cube>> listCubes;
  Ref<Sheep> sheep;
  float posXwin = 0;
  Ref<Object> objFinishLine;
  Ref<Object> objTxtTut;
  Ref<TweenPlayer> spring;

  int currentIndexCube = 0;
  GameState gameState = GameState::LOBBY;
  bool isStartMoveSheep = false;

  void StartLevel() override { throw std::logic_error("this level starts on the player's first tap"); }

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void BeginPlay();
  void FreezeCube();
  Routine CheckEnd();
};

}  // namespace Pelquin::Minecraft
