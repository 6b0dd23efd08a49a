#pragma once

#include <vector>

#include "core/level_manager.h"
#include "minigames/framework/hydraulic_press/machine.h"
#include "minigames/framework/hydraulic_press/ui_controller.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Hydra {

void BuildScene(Scene& scene);

enum class GameState { IN_GAME, END_GAME };

class SoundManager : public Component {
 public:
  Ref<SoundAll> soundAll;
  Clip hitDone;
  Clip hitFalse;

  void PlayHitDone() { soundAll->PlayFxSound(hitDone, Random::Cosmetic().Range(0.9f, 1.15f)); }
  void PlayHitFalse() { soundAll->PlayFxSound(hitFalse); }
};

// Items ride a belt under a press. A challenge is decided only when its time is up, by whether enough of them
// were crushed; free play goes on for ever.
class HydralicManager : public LevelManager {
 public:
  Ref<LevelKit> kit;
  const DataCollect* data = nullptr;
  Ref<UiController> uiController;
  Ref<SoundManager> soundManager;
  Ref<Conveyor> conveyor;
  Ref<HydralicMove> hydralicMove;
  Ref<Pool> prefabItem;
  Ref<Object> transformSpawnItem;  // where the first item stands
  Ref<Object> transformEndItem;    // items leave once they are left of this
  int MaxItemSpawn = 0;
  float offSetX = 0;  // from one item to the next
  Ref<Particles> fxKhoi;
  Ref<Object> handTutorial;  // where the hand taps

  std::vector<Ref<ItemBroken>> listItemBreaks;  // oldest first
  GameState CurrentGameState = GameState::IN_GAME;

  // The boosters: a faster belt, and a faster press.
  void SetTransferX4();
  void SetHydraX4();
  // Which kinds come down the belt, in turn.
  void AddItem(int id) { listIdItemSqawn.push_back(id); }
  void RemoveItem(int id);

  void StartLevel() override;
  void OnStart() override;
  void OnStep() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void FillBelt();
  void MoveItems();
  void RunBoosters();
  void OnHydraHit();
  void OnTarget();
  void OnTimeOut();
  void Halt();

  std::vector<int> listIdItemSqawn{0, 1, 2, 3};
  int indexCurrentSpawn = 0;
  bool isTransferX4 = false;
  bool isHydraX4 = false;
  float timeTransferX4 = 0;  // seconds that each booster has run
  float timeHydraX4 = 0;
  bool isWin = false;    // the target has been reached
  bool isBroke = false;  // something was crushed since the press last landed
};

}  // namespace Pelquin::Hydra
