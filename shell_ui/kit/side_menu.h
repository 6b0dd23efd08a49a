#pragma once

#include <array>

#include "engine/ui/image.h"
#include "engine/ui/touchable.h"

// The menu at the left edge that holds the chooser strips. It starts open.
class UILeftMove : public Component {
 public:
  static constexpr float kWidth = 246;

  Ref<Button> btnMove;
  Ref<Image> imgBG;
  Ref<Object> pointMove;
  std::array<Sprite, 2> spriteMove;  // open, tucked away

  bool IsTucked() const { return isLeft; }
  void OnClickBtnMove();
  void AutoMove();       // the same without the sound
  void CheckMoveLeft();  // tucks it away if it is open

  void OnCreate() override;

 private:
  bool isLeft = false;
};

// An empty menu; its contents go under `pointMove`.
UILeftMove& AddSideMenu(Object& canvas, float height);

// A scroll bar that slides in while a list moves, and out a second after it has stopped.
class ScrollBarMove : public Component {
 public:
  Ref<Object> pointMove;       // the bar
  Ref<Object> pointCheckMove;  // the list's content
  float timeCheckBack = 0;     // seconds until it slides out

  void MoveCenter() { Slide(true); }
  void MoveBack() { Slide(false); }

  void OnStart() override;
  void OnFrame() override;

 private:
  void Slide(bool in);

  Vec3 previousPosition{0};
  bool isInBack = false;
};
