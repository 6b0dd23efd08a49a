/*
 * Runs the choice after a lost level: revive for a video before the ring is full, or retry once
 * that button wakes up. Show resets both buttons and starts their two timers, which run side by
 * side. Both ways out close the screen before calling GameManager, which either revives the player
 * or loads the level.
 */
#include "shell_ui/rewards/ui_lose.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "engine/tween/tween.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/decor.h"
#include "shell_ui/mascot.h"
#include "shell_ui/style.h"

namespace Pelquin::UI {

void UiLose::OnCreate() {
  btnRetry->clicked.Add(*this, &UiLose::OnClickBtnRetry);
  btnSkipLevel->clicked.Add(*this, &UiLose::OnClickBtnRevive);
}

void UiLose::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (!isShow) return;
  btnRetry->interactable = false;
  txtRetry->color = kClear;
  // The screen is reused, so a fade left from an earlier showing must not enable the button early.
  Animate(*txtRetry).Kill();
  // Retry can be pressed after 3.5 seconds: 3 of delay and 0.5 of fading in.
  Animate(*txtRetry).Fade(0.8f, 0.5f).Delay(3).OnDone([this] { btnRetry->interactable = true; });

  btnSkipLevel->SetActive(true);
  imgSkipLevelBg->fill = 0;
  // Without this, the end of an old fill could hide the revive button in a new showing.
  Animate(*imgSkipLevelBg).Kill();
  Animate(*imgSkipLevelBg).Fill(1, Utilities::Constants::REVIVE_CHOOSING_TIME).Linear().OnDone([this] {
    btnSkipLevel->SetActive(false);
  });
}

void UiLose::OnClickBtnRetry() {
  OnBackPressed();
  GameManager::Instance()->LoadLevel();
}

void UiLose::OnClickBtnRevive() {
  // A full ring means that the time to choose is over, even if the tap arrives before the button
  // is hidden.
  if (imgSkipLevelBg->fill == 1) return;
  const auto revive = [this] {
    // The screen may have been left before the video pays out; reviving then would disturb
    // whatever follows.
    if (isShow) Start(Revive());
  };
  PelquinAdManager::ShowAdsReward(*this, revive, Utilities::Helper::video_reward_revive);
}

Routine UiLose::Revive() {
  co_await Yielders::Get(0.2f);
  OnBackPressed();
  GameManager::Instance()->Revive();
}

UiLose& AddUiLose(Object& canvas) {
  Object& root = AddScreen(canvas, "UiLose");
  auto& lose = root.With<UiLose>();
  FadeIn(AddStill(root, 0.85f).Owner());
  Ribbon(SlideIn(root.Add("title").At(0, 720), {0, 600}), "SO CLOSE!");
  Object& stage = PopIn(root.Add("stage").At(0, 30));
  AddMascot(stage.Add("Mascot").SetScale(0.85f), Mascot::Mood::Sad);
  AddRainCloud(stage).At(0, 520);

  Object& revive = PopIn(root.Add("revive").At(0, -290), 0.1f).Add("btnSkipLevel").Size(400, 400);
  lose.btnSkipLevel = Clickable(revive);
  revive.Add("edge").Stretch().With<Image>("ui/disc").Tint(kCream);
  lose.imgSkipLevelBg = revive.Add("imgSkipLevelBg").Stretch().With<Image>("ui/disc").Tint(kRed);
  lose.imgSkipLevelBg->fillFrom = Image::FillFrom::Clockwise;
  // These inset discs cover the middle of the filling one, so just its outer band shows as a ring.
  revive.Add("rim").Stretch(32).With<Image>("ui/disc").Tint(kInk);
  revive.Add("face").Stretch(42).With<Image>("ui/disc").Tint(kGreen);
  revive.Add("heart")
      .At(0, 56)
      .SetScale(1.2f)
      .With<Image>("ui/heart")
      .Owner()
      .With<Idle>(Idle::Motion{.pulse = 0.08f, .seconds = 0.7f});
  revive.Add("txtSkipLevel").At(0, -50).With<Label>("REVIVE", Outlined(72));
  revive.Add("badge").At(0, -150).SetScale(1.2f).With<Image>("ui/video_badge");

  lose.btnRetry = LinkButton(root.Add("btnRetry").At(0, -620), "Retry");
  lose.txtRetry = lose.btnRetry->Owner().GetBelow<Label>(Object::Among::All);
  return lose;
}

}  // namespace Pelquin::UI
