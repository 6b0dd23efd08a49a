#pragma once

#include "shell_ui/ui_canvas.h"

class Label;

namespace Pelquin::UI {

// The music, sound and vibration switches, and the way to the store page.
class UISetting : public UICanvas {
 public:
  Ref<Button> btnMusic;
  Ref<Label> txtMusic;
  Ref<Button> btnSound;
  Ref<Label> txtSound;
  Ref<Button> btnVibration;
  Ref<Label> txtVibro;

  void Open();
  void Close();
  void ToggleMusic();
  void ToggleSound();
  void ToggleVibration();
  void Rate();
  void SetPosFooter() {}  // the panel is clear of the banner as it is

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Redraw();
};

UISetting& AddSettings(Object& canvas);

}  // namespace Pelquin::UI
