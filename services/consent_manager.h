#pragma once

#include <functional>

#include "engine/scene/component.h"

// Has the consent service ask the player, if it must, before the ads start. The service keeps the answer.
class ConsentManager : public Component {
 public:
  std::function<void()> InitDone;  // runs exactly once, whatever the outcome

  void CheckGDPR();

 private:
  void ShowForm();
};
