#pragma once

#include <vector>

#include "core/level_manager.h"
#include "engine/physics/physics.h"
#include "minigames/framework/phone_charger/wiring.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Phone {

void BuildScene(Scene& scene);

// Plugs are dragged into outlets until four phones charge at once. Both modes run against the clock.
class LevelController : public LevelManager {
 public:
  static constexpr int kPhonesToCharge = 4;

  Ref<LevelKit> kit;
  Physics::Layers layerCharger = 0;
  std::vector<Ref<Phone>> listPhones;
  std::vector<Ref<BaseCharger>> listChargers;  // they and their cables go at the end

  Ref<BaseCharger> chargerSelected;  // being dragged
  int numberPhoneChargeDone = 0;

  void StartLevel() override {}
  void OnStart() override;
  void OnFrame() override;

 private:
  void BeginDrag();
  void EndDrag();
  void ActionPhoneCharge(bool isCharge);
  Routine HideChargersAfterTimeOut();
  Routine HideChargersAfterPhoto();
  void HideChargers();
};

}  // namespace Pelquin::Phone
