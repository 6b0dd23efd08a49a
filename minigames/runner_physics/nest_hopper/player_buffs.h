#pragma once

#include <map>
#include <vector>

#include "minigames/runner_physics/nest_hopper/runner_data.h"
#include "minigames/runner_physics/nest_hopper/runner_world.h"

namespace Glimer::Minigame::HoriEndless {

// A booster that the chicken wears.
class PlayerBuff : public Component {
 public:
  Event<> OnActivateBuff;
  Event<> OnDeactivateBuff;

  bool IsActive() const { return isActive; }

  virtual void ToggleVisual(bool /*isOn*/) {}
  virtual void Activate();
  virtual void UpdateIngame() {}
  virtual void Deactivate();

 private:
  bool isActive = false;
};

// Takes one bite in the chicken's place.
class BubbleBuff : public PlayerBuff {
 public:
  Ref<Pool> fxPopBubble;
  Ref<Object> visual;

  void ToggleVisual(bool isOn) override;
  void Deactivate() override;
};

// Keeps the chicken afloat for the rest of the run.
class LifeboayBuff : public PlayerBuff {
 public:
  std::vector<Ref<Object>> arrVisual;

  void ToggleVisual(bool isOn) override;
};

class PlayerBuffer : public Component {
 public:
  std::map<TypeBuff, Ref<PlayerBuff>> dictBuffs;

  void Activate(TypeBuff type);
  void Deactivate(TypeBuff type);
  PlayerBuff* TryGetBuff(TypeBuff type) const;  // null, and logged, if the chicken has none
};

}  // namespace Glimer::Minigame::HoriEndless
