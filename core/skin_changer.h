#pragma once

#include "core/equipment.h"
#include "engine/scene/component.h"

namespace Pelquin {

// A character that can try equipment on.
class SkinChanger : public Component {
 public:
  virtual void Init() = 0;                              // puts on what the player has equipped
  virtual void Change(TypeEquipment type, int id) = 0;  // kNoItem takes that type off
};

}  // namespace Pelquin
