/*
 * Slides a side menu and a scroll bar in and out along x. The menu toggles on its button or by
 * call; the bar watches its list's position each frame. Both kill the running tween before
 * starting another, so that a quick reversal leaves no two tweens pulling at one object.
 */
#include "shell_ui/kit/side_menu.h"

#include "core/sound_manager.h"
#include "engine/engine.h"

void UILeftMove::OnCreate() { btnMove->clicked.Add(*this, &UILeftMove::OnClickBtnMove); }

void UILeftMove::OnClickBtnMove() {
  Pelquin::SoundManager::Instance()->PlaySoundButton();
  AutoMove();
}

void UILeftMove::AutoMove() {
  isLeft = !isLeft;
  Animate(pointMove).Kill();
  Animate(pointMove).MoveX(isLeft ? -kWidth : 0, 0.25f);
  imgBG->sprite = spriteMove[isLeft];
}

void UILeftMove::CheckMoveLeft() {
  if (!isLeft) OnClickBtnMove();
}

UILeftMove& AddSideMenu(Object& canvas, float height) {
  constexpr float kHidden = 70;  // of the panel, beyond the screen's edge
  auto& menu = canvas.Add("uILeftMove").Anchor(kLeft).With<UILeftMove>();
  menu.spriteMove = {"ui/left", "ui/right"};
  menu.pointMove = menu.Owner().Add("pointMove").Pivot(kLeft).Size(UILeftMove::kWidth, height);

  // The panel is 70 wider than its parent and shifted 35 left, so the right edges still meet and
  // the extra lies off-screen.
  Object& panel = menu.pointMove->Add("panel").Stretch().Size(kHidden, 0).At(-kHidden / 2, 0);
  panel.With<Image>("ui/panel");
  panel.With<Touchable>();

  Object& tab = menu.pointMove->Add("btnMove").Anchor(kTopRight).At(66, -76).SetScale(0.82f);
  tab.With<Image>("ui/round_blue");
  menu.btnMove = tab.With<Button>();
  menu.imgBG = tab.Add("imgBG").At(0, 8).With<Image>(menu.spriteMove[0]);
  return menu;
}

void ScrollBarMove::OnStart() { previousPosition = pointCheckMove->WorldPosition(); }

void ScrollBarMove::OnFrame() {
  timeCheckBack -= Time::Delta();
  const Vec3 position = pointCheckMove->WorldPosition();
  if (glm::distance(position, std::exchange(previousPosition, position)) > 0.001f) {
    MoveCenter();
    // Renewed on each frame with movement, so the second is counted from the last one.
    timeCheckBack = 1;
  } else if (timeCheckBack < 0) {
    MoveBack();
  }
}

void ScrollBarMove::Slide(bool in) {
  // OnFrame asks again on each frame, so a repeated request must return here or the tween would
  // keep restarting.
  if (std::exchange(isInBack, in) == in) return;
  Animate(pointMove).Kill();
  Animate(pointMove).MoveX(in ? -55 : 55, 0.5f);
}
