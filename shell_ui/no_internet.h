#pragma once

#include "engine/scene/object.h"

class Button;

namespace Pelquin::UI {

// While the device is offline, shows its first child and stops the game's time.
class PopupNoInternet : public Component {
 public:
  Ref<Button> btnOpenSetting;
  float interval = 10;  // seconds between checks while online

  void CheckInternet();
  void OpenWiFiSettings();

  void OnCreate() override;
  void OnFrame() override { CheckInternet(); }

 private:
  float timeCheckInternet = 0;  // since the last check
  float timeToCheckInternet = 0;
};

PopupNoInternet& AddNoInternet(Object& canvas);

}  // namespace Pelquin::UI
