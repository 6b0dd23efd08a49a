#include "shell_ui/ui_canvas.h"

#include "core/game_manager.h"
#include "engine/render/drawable.h"
#include "engine/render/still.h"
#include "engine/render/still_screens.h"
#include "engine/tween/tween.h"
#include "shell_ui/loading_canvas.h"
#include "shell_ui/ui_controller.h"

namespace {

std::vector<Tween> AutoPlayedTweens(const Object& screen) {
  std::vector<Tween> tweens;
  for (TweenPlayer* player : screen.AllBelow<TweenPlayer>()) {
    if (player->autoPlay) tweens.push_back(player->Get());
  }
  return tweens;
}

}  // namespace

void UICanvas::Show(bool isShown, bool isShowAni) {
  if (isShown && isAutoSetSortingLayer) Owner().BringToFront();
  if (isShown == isShow) return;
  isShow = isShown;
  if (isShow) return Open();

  if (!isStillWhileClosing) StillScreens::Close(*this);
  ActionClose();
  if (isShow) return;  // a handler has opened it again
  if (isShowAni && Owner().IsActive()) {
    closing_ = Start(CloseAnimated());
  } else {
    End();
  }
}

void UICanvas::Open() {
  closing_.Stop();
  if (muffle_) muffle_->interactable = true;
  SetActive(true);
  for (Tween tween : AutoPlayedTweens(Owner())) tween.PlayForwards();
  StillScreens::Open(*this);
  // One that opens with its level, under the curtain, shows the level as it is when the curtain has gone.
  const auto game = Pelquin::GameManager::Instance();
  const auto shell = Pelquin::UI::UiController::Instance();
  if (game && shell && shell->Loading && shell->Loading->IsOpen() &&
      Owner().GetBelow<Still>(Object::Among::All)) {
    game->WhenLevelShown(*this, [this] {
      if (isShow) StillScreens::Refresh(*this);
    });
  }
  ActionOpen();
}

Routine UICanvas::CloseAnimated() {
  // A second tap on a button that is on its way out must not act again.
  if (!muffle_) muffle_ = Owner().Get<Group>() ? *Owner().Get<Group>() : Owner().With<Group>();
  muffle_->interactable = false;

  float longest = 0;
  for (Tween tween : AutoPlayedTweens(Owner())) {
    longest = std::max(longest, tween.Duration());
    tween.SmoothRewind();
  }
  if (closesOnUnscaledTime) {
    co_await WaitUnscaled{longest};
  } else {
    co_await Wait{longest};
  }
  End();
  OnClose();
}

void UICanvas::End() {
  StillScreens::Close(*this);
  if (isDestroyWhenClosed && !isDisableWhenClosed) return Owner().Destroy();
  // After a plain close too, the next opening plays from its start.
  for (Tween tween : AutoPlayedTweens(Owner())) tween.Rewind();
  SetActive(false);
}

void Pelquin::UI::UICanvasPopup::OnCreate() {
  btnBG->clicked.Add(*this, [this] { Show(false, true); });
}
