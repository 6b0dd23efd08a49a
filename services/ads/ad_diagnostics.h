#pragma once

#include <string>

#include "engine/render/text.h"

// Shows where the medium rectangle was put, when trying a new device.
class UIInfoMrec : public Component {
 public:
  static Ref<UIInfoMrec> Instance();

  Ref<Label> txt;

  void OnCreate() override;
  void ShowInfo(float density, float posX, float posY, float screenW, float screenH);
};

namespace Pelquin {

// The place of a native ad. The game requests none.
class NativeAdHandler : public Component {
 public:
  void RequestNativeAd() {}
  void HandleNativeAdFailedToLoad(const std::string& error);
};

}  // namespace Pelquin
