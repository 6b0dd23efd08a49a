#pragma once

#include "engine/ui/image.h"
#include "engine/ui/touchable.h"

namespace BlockPuzzle {

// A button that flips one of the puzzle's settings and shows its state. It brings its Image and Button.
class SwitchButton : public Component {
 public:
  SwitchButton(Sprite onSprite, Sprite offSprite)
      : onSprite(std::move(onSprite)), offSprite(std::move(offSprite)) {}

  Sprite onSprite;
  Sprite offSprite;

  void OnAttach() override;
  void OnDisable() override { subscription_.End(); }

 protected:
  void Follow(Event<bool>& changed, bool isOn);
  virtual void Flip() = 0;

 private:
  Ref<Image> image_;
  Subscription subscription_;
};

class SoundButton : public SwitchButton {
  using SwitchButton::SwitchButton;
  void OnEnable() override;
  void Flip() override;
};

class MusicButton : public SwitchButton {
  using SwitchButton::SwitchButton;
  void OnEnable() override;
  void Flip() override;
};

// On is the dark theme.
class ThemeButton : public SwitchButton {
  using SwitchButton::SwitchButton;
  void OnEnable() override;
  void Flip() override;
};

}  // namespace BlockPuzzle
