#pragma once

#include <string_view>
#include <vector>

#include "core/level_manager.h"
#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::TestTube {

void BuildScene(Scene& scene);

inline constexpr std::string_view kHandTag = "Player";

enum class GameState { LOBBY, IN_GAME, END_GAME };

class SoundManager : public Component {
 public:
  Ref<SoundAll> soundAll;
  Clip audioCatch;
  Clip audioDrop;
  Clip audioSmash;

  void Play(const Clip& clip, float pitch = 1) { soundAll->PlayFxSound(clip, pitch); }
};

// It grabs for half a second after it opens or closes.
class Hand : public Component {
 public:
  Ref<Object> objHandOpen;
  Ref<Object> objHandClose;
  Ref<Collider> box;
  Ref<Object> objGrip;  // shows while it grabs

  void HandClose(bool isClose);
  void MoveHand(Vec2 position) { Owner().SetWorldPosition(position); }

 private:
  Routine Grab();
  void SetGrabbing(bool grabbing);
};

class Tube : public Component {
 public:
  Ref<Collider> box;
  Ref<Body> rigi;
  Ref<SpriteView> face;
  Color potion;
  Event<> actCollect;
  Event<> actSmash;

  bool IsFalling() const { return rigi->GetType() == Body::Type::Dynamic; }

  void Hang();
  void Drop();
  // A caught tube goes to that place of the world, and is gone.
  Routine FlyTo(Vec2 target);
  // At the win it comes back there, and dances.
  void Cheer(Vec2 place, float delay);

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
};

// Tubes drop from a rail one by one, and enough of them must be caught. It is the same in both modes.
class LevelController : public LevelManager {
 public:
  Ref<LevelKit> kit;
  Ref<SoundManager> soundManager;
  Ref<Hand> hand;
  std::vector<Ref<Tube>> listTubes;  // those still hanging
  Ref<Label> textTarget;
  Ref<Object> objTextTut;
  Ref<Object> objMission;

  GameState gameState = GameState::LOBBY;
  int numberTarget = 0;
  int numberCollect = 0;

  void StartLevel() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void MoveHand();
  void DropStep();
  void Collect(Tube& tube);
  void Redraw();
  Routine DecideResult();
  void ShowOffTheCatch();

  std::vector<Ref<Tube>> caught_;
  float time = 0;      // since the last drop
  float timeDrop = 3;  // from the last drop to the next
};

}  // namespace Pelquin::TestTube
