/*
 * Keeps the Image's sprite in step with the Toggle: a flip arrives through the toggle's changed
 * event, while a quiet set redraws by itself.
 */
#include "shell_ui/ui_toggle.h"

#include "engine/scene/object.h"

void UIToggle::OnAttach() {
  toggle = Owner().Get<Toggle>();
  image = Owner().Get<Image>();
  toggle->changed.Add(*this, &UIToggle::OnToggled);
}

void UIToggle::SetIsOnWithoutNotify(bool isOn) {
  toggle->SetQuietly(isOn);
  Redraw(false);
}

void UIToggle::SetSprite(Sprite onSprite, Sprite offSprite) {
  sprites = {std::move(onSprite), std::move(offSprite)};
  Redraw(true);
}

void UIToggle::OnToggled(bool isOn) {
  onValueChanged(isOn);
  // Asks the toggle again, as a listener just called may have flipped it.
  toggle->IsOn() ? onEvent() : offEvent();
  Redraw(false);
}

void UIToggle::Redraw(bool forced) {
  if (!forced && spriteState == toggle->IsOn()) return;
  spriteState = toggle->IsOn();
  if (image) image->sprite = sprites[spriteState ? 0 : 1];
}
