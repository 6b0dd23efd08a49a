#pragma once

#include <string>

#include "engine/render/text.h"
#include "engine/ui/image.h"

// Freezes the game and counts down before an interstitial that comes in the middle of play.
class UiTeaBreak : public Component {
 public:
  static Ref<UiTeaBreak> Instance();

  Ref<Object> teaBreakPanel;
  Ref<Image> imgProgress;
  Ref<Label> txtTeaBreakCountDown;

  void OnCreate() override;

  // Does nothing but ask for a load when no interstitial is ready.
  void ShowTeaBreak(const std::string& placement);

 private:
  Routine ShowInter(float duration, std::string placement);
};

UiTeaBreak& AddTeaBreak(Object& parent);
