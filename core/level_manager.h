#pragma once

#include "core/level_name.h"
#include "engine/scene/component.h"

namespace Pelquin {

// Every level scene holds one: its start tells the GameManager that the level has loaded.
class LevelManager : public Component {
 public:
  static Ref<LevelManager> Instance();  // the one created last

  LevelResult Result = LevelResult::NotDecided;

  // An override of either calls this one first.
  void OnCreate() override;
  void OnStart() override;

  virtual void SetUpLevelEnvironment() { ResetLevelState(); }
  virtual void ResetLevelState() { Result = LevelResult::NotDecided; }
  virtual void StartLevel() = 0;  // on entering the in-game state

 protected:
  // Enters the end-game state half a second later. The first result counts.
  virtual void EndGame(LevelResult levelResult);
};

// For a scene that only needs to register.
class LobbyManager : public LevelManager {
 public:
  void StartLevel() override {}
};

}  // namespace Pelquin
