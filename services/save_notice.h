#pragma once

#include "engine/scene/component.h"

namespace Pelquin {

// Tells the player, once a run, that progress is not being saved: the data folder is read-only, cannot be
// made, or a write to it failed. The game goes on in memory all the same.
class SaveNotice : public Component {
 public:
  static constexpr const char* kText = "Your progress cannot be saved on this device.";

  void OnFrame() override;

 private:
  bool told_ = false;
};

}  // namespace Pelquin
