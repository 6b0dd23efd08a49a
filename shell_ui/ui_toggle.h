#pragma once

#include "engine/ui/image.h"
#include "engine/ui/touchable.h"

// Swaps the Image on its object as the Toggle there flips.
class UIToggle : public Component {
 public:
  UIToggle(Sprite onSprite, Sprite offSprite) : sprites{std::move(onSprite), std::move(offSprite)} {}

  Ref<Toggle> toggle;
  Ref<Image> image;
  Event<bool> onValueChanged;
  Event<> onEvent;
  Event<> offEvent;

  void Set(bool isOn) { toggle->Set(isOn); }
  void SetIsOnWithoutNotify(bool isOn);
  void SetSprite(Sprite onSprite, Sprite offSprite);

  // The Toggle and the Image must be there already.
  void OnAttach() override;
  void OnCreate() override { Redraw(false); }

 private:
  void OnToggled(bool isOn);
  void Redraw(bool forced);

  std::array<Sprite, 2> sprites;  // on, off
  bool spriteState = false;       // as last drawn; the image's own sprite stands for off until then
};
