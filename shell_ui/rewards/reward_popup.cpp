/*
 * Presents one reward as a wrapped gift that opens by itself, then lets the player take it or
 * leave. Init stores the reward, chooses the buttons by type and schedules ActiveReward, which
 * swaps the box for the contents. On an offer, a finished video grants the reward and advances the
 * milestone before the popup closes. The milestone index and step count live in PlayerDataManager,
 * shared with MilestoneView.
 */
#include "shell_ui/rewards/reward_popup.h"

#include "core/helper.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/render/particles.h"
#include "engine/tween/tween.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/remote_config.h"
#include "shell_ui/decor.h"
#include "shell_ui/rewards/prize.h"
#include "shell_ui/style.h"

namespace Pelquin::UI {
namespace {

constexpr float kRevealDelay = 0.45f;  // the opening, and a last shake of the box

}  // namespace

void PopupRewardEndGame::OnCreate() {
  btnVideo->clicked.Add(*this, &PopupRewardEndGame::OnClickBtnVideo);
  btnClose->clicked.Add(*this, &PopupRewardEndGame::OnClickBtnClose);
  btnClaim->clicked.Add(*this, &PopupRewardEndGame::OnClickBtnClose);
}

void PopupRewardEndGame::Init(const RewardEndGame& newReward, TypeDialogReward type) {
  // Kept as a copy, since the video callback needs it long after Init has returned.
  reward = newReward;
  const bool isOffer = type == TypeDialogReward::END_GAME;
  const bool isGold = Prize::Show(imgIcon, reward);
  txtCoinReplace->text = fmt::format("+{}", reward.NumberCoinReplace);
  // The amount appears just for an offer whose item is already owned.
  txtCoinReplace->SetActive(isGold && isOffer);
  btnVideo->SetActive(isOffer);
  btnClose->SetActive(isOffer);
  btnClaim->SetActive(!isOffer);

  objParentRewards->SetActive(false);
  objWrapping->SetActive(true);
  // A reveal still pending from an earlier Init would open the new box too soon.
  reveal_.Stop();
  // On unscaled time, so the box opens even while the game's time is stopped.
  reveal_ = AfterUnscaled(kRevealDelay, [this] { ActiveReward(); });
}

void PopupRewardEndGame::ActiveReward() {
  objWrapping->SetActive(false);
  objParentRewards->SetActive(true);
  Animate(*objParentRewards).Punch({0.5f, 0.5f}, 0.4f).Unscaled();
  SoundManager::Instance()->PlaySoundReward();
}

void PopupRewardEndGame::SetupNextReward() {
  PlayerDataManager& player = PlayerDataManager::Instance();
  // This may go one past the last reward; MilestoneView::Step corrects the index before using it.
  player.SetCurrentIndexRewardEndGame(player.GetCurrentIndexRewardEndGame() + 1);
  player.SetProcessReceiveRewardEndGame(0);
}

void PopupRewardEndGame::OnClickBtnVideo() {
  PelquinAdManager::ShowAdsReward(
      *this, [this] { OnRewardedVideo(); }, Utilities::Helper::video_reward_end_game);
}

void PopupRewardEndGame::OnRewardedVideo() {
  // The video may finish after the popup has closed. Nothing is granted then, and the milestone
  // doesn't advance.
  if (!isShow) return;
  Prize::Grant(reward, Utilities::Helper::video_reward_end_game);
  SetupNextReward();
  OnBackPressed();
}

void PopupRewardEndGame::OnClickBtnClose() {
  if (BrisolRemoteConfig::GetBoolConfig("next_reward_end_game_user_lose_it", true)) SetupNextReward();
  OnBackPressed();
}

PopupRewardEndGame& AddRewardPopup(Object& canvas) {
  Object& root = AddScreen(canvas, "PopupRewardEndGame");
  auto& popup = root.With<PopupRewardEndGame>();
  popup.closesOnUnscaledTime = true;
  FadeIn(AddStill(root, 0.9f).Owner());
  Ribbon(SlideIn(root.Add("title").At(0, 600), {0, 700}), "A PRIZE!");

  Object& stage = PopIn(root.Add("stage").At(0, 130));
  stage.Add("glow").Size(1000, 1000).With<Image>("ui/glow").Tint(kCream);
  popup.objWrapping = stage.Add("objWrapping").SetScale(2.2f);
  popup.objWrapping->With<Image>("rewards/icon_gift");
  popup.objWrapping->With<Idle>(Idle::Motion{.pulse = 0.06f, .sway = 12, .seconds = 0.18f});

  popup.objParentRewards = stage.Add("objParentRewards");
  AddRays(popup.objParentRewards, 1300, kYellow);
  // ActiveReward enables the parent, and that starts the glitter together with the reveal.
  popup.objParentRewards->Add("glitter").With<Particles>("screens/glitter").playOnEnable = true;
  popup.imgIcon = Prize::AddIcon(popup.objParentRewards->Add("imgIcon").SetScale(1.6f));
  popup.imgIcon->Owner().With<Idle>(Idle::Motion{.bob = {0, 14}, .sway = 4, .seconds = 2});
  popup.txtCoinReplace =
      popup.objParentRewards->Add("txtCoinReplace").At(0, -190).With<Label>("", Outlined(110, kYellow));

  Object& buttons = PopIn(root.Add("buttons").At(0, -400), 0.15f);
  // The claim and video buttons share one place, because Init activates one or the other.
  popup.btnClaim = TextButton(buttons.Add("btnClaim"), "CLAIM");
  popup.btnVideo = TextButton(buttons.Add("btnVideo"), "GET IT", Hue::Yellow, {540, 160}, "ui/video_badge");
  popup.btnClose = LinkButton(buttons.Add("btnClose").At(0, -170), "No thanks");
  return popup;
}

}  // namespace Pelquin::UI
