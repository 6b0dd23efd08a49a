/*
 * Pays the gold of a won level, either plain or multiplied by where a moving handle stands, and
 * then loads the level. Init resets the screen and sets the handle running; OnFrame keeps the
 * bonus labels in step with it. Both payments end in Leave, which sets isPaid_, locks the buttons
 * and closes after a short delay. SetupRewardEndGame can swap the mascot for the milestone view in
 * the same stage.
 */
#include "shell_ui/rewards/ui_win.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/level_progress.h"
#include "core/sound_manager.h"
#include "engine/render/particles.h"
#include "engine/tween/tween.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/decor.h"
#include "shell_ui/mascot.h"
#include "shell_ui/rate_popup.h"
#include "shell_ui/rewards/milestone_popup.h"
#include "shell_ui/rewards/prize.h"
#include "shell_ui/style.h"
#include "shell_ui/top_bar.h"

namespace Pelquin::UI {
namespace {

constexpr float kOpeningSeconds = 0.5f;

}  // namespace

int ForceBar::GetValue() const {
  // Turns the handle's place into a zone number. With five values, a handle halfway along gives
  // 2.5, which is cut to 2 and picks the third value.
  const float zone = InverseLerp(0, MaxPosition - MinPosition, handle->Position().x) * Count(values);
  // At the far end the zone equals the count, so it is held to the last index. An empty list
  // multiplies by 1.
  return values.empty() ? 1 : values[std::min(static_cast<int>(zone), Count(values) - 1)];
}

void ForceBar::StartRunning() { handleAnimation->Get().Restart(); }
void ForceBar::StopRunning() { handleAnimation->Get().Pause(); }

void UiWin::OnCreate() {
  btnCollectGold->clicked.Add(*this, &UiWin::OnClickBtnNoThank);
  btnX3Coin->clicked.Add(*this, &UiWin::OnClickBtnX3Coin);
}

void UiWin::Init(int gold) {
  // Drops delayed calls from an earlier showing, which could otherwise act on this one.
  CancelCalls();
  isPaid_ = false;
  CalculateGold(gold);
  txtCoin->text = fmt::format("COLLECT {}", Gold);
  objFx->SetActive(false);
  objHero->SetActive(true);
  milestone->SetActive(false);
  forceBar->StartRunning();

  const int displayLevel = GameManager::Instance()->DataLevel().DisplayLevel();
  if (displayLevel > 2) PopupRateGame::OfferOnce(*this);
  // On display level 1 the multiplied gold is free and is the one button shown. From level 2 it
  // costs a video, and plain gold is offered beside it.
  isShowAd = displayLevel > 1;
  btnX3Coin->SetActive(true);
  objAdMark->SetActive(isShowAd);
  objFreeMark->SetActive(!isShowAd);
  btnCollectGold->SetActive(isShowAd);
  btnCollectGold->interactable = false;
  After(kOpeningSeconds, [this] {
    objFx->SetActive(true);
    // The multiplied gold can be taken during the opening, so this must not unlock the plain gold
    // after a payment.
    btnCollectGold->interactable = !isPaid_;
  });
}

void UiWin::SetupRewardEndGame() {
  objHero->SetActive(false);
  milestone->SetActive(true);
  // The result can be ignored, as Step itself schedules the popup for an earned reward.
  milestone->Step();
}

void UiWin::OnFrame() {
  txtCoinBonus->text = txtCoinBonusFree->text = fmt::format("+{}", forceBar->GetValue() * Gold);
}

void UiWin::OnClickBtnX3Coin() {
  if (!isShowAd) return GrantMultiplied();
  PelquinAdManager::ShowAdsReward(
      *this, [this] { GrantMultiplied(); }, Utilities::Helper::video_reward_x3_gold_end_game);
}

void UiWin::GrantMultiplied() {
  // A second tap, or a video that ends after the screen has closed, must not pay again.
  if (!isShow || isPaid_) return;
  // The value is read before Leave stops the handle.
  Prize::Pay(Gold * forceBar->GetValue(), Utilities::Helper::video_reward_end_game);
  Leave();
}

void UiWin::OnClickBtnNoThank() {
  SoundManager::Instance()->PlayFxSound(GameSound::RewardClick);
  GameManager::Instance()->Profile.AddGold(Gold, "end_game");
  Leave();
}

void UiWin::Leave() {
  isPaid_ = true;
  btnX3Coin->SetActive(false);
  // OnClickBtnNoThank doesn't check isPaid_, so this lock is what keeps the plain gold from being
  // paid during the delay below.
  btnCollectGold->interactable = false;
  forceBar->StopRunning();
  Particles::Burst(Owner(), "screens/coins", btnX3Coin->Owner().WorldPosition());
  // The half second lets the coin burst be seen before the screen closes.
  After(0.5f, [this] {
    OnBackPressed();
    GameManager::Instance()->LoadLevel();
  });
}

namespace {

ForceBar& AddForceBar(Object& root) {
  auto& bar = root.With<ForceBar>();
  root.Add("zones").With<Image>("rewards/force_bar");
  const float zoneWidth = bar.MaxPosition / Count(bar.values);
  for (int i = 0; i < Count(bar.values); ++i) {
    // Centres each label in its zone. If the bar were 700 long with five values, zones would be
    // 140 wide and labels would stand at -280, -140, 0, 140 and 280.
    root.Add("txtZone")
        .At(zoneWidth * (i + 0.5f) - bar.MaxPosition / 2, 0)
        .With<Label>(fmt::format("x{}", bar.values[i]), Outlined(68));
  }
  // Under a parent at the bar's left end, the handle's own x starts at 0, as GetValue expects.
  bar.handle = root.Add("leftEnd").At(-bar.MaxPosition / 2, -90).Add("handle").SetScale(0.8f);
  bar.handle->With<Image>("ui/arrow");
  bar.handleAnimation = bar.handle->With<TweenPlayer>(
      [end = bar.MaxPosition](Tweener it) { return it.MoveX(end, 0.8f).Linear().Yoyo(); }, false);
  return bar;
}

Label& AddBonus(Object& mark, const char* glyph) {
  mark.Add("glyph").At(-200, 8).SetScale(1.1f).With<Image>(glyph);
  return mark.Add("txtBonus").At(50, 8).Size(380, 120).With<Label>("", Outlined(96));
}

}  // namespace

UiWin& AddUiWin(Object& canvas) {
  Object& root = AddScreen(canvas, "UiWin");
  auto& win = root.With<UiWin>();
  FadeIn(AddStill(root, 0.85f).Owner());
  Ribbon(SlideIn(root.Add("title").At(0, 680), {0, 600}), "WELL DONE!");
  Object& stage = PopIn(root.Add("stage").At(0, 280));
  win.objHero = stage.Add("objHero");
  AddRays(win.objHero, 1300, kYellow.WithAlpha(0.7f));
  AddMascot(win.objHero->Add("Mascot").At(0, -250), Mascot::Mood::Cheering);
  win.milestone = AddMilestoneView(stage.Add("milestone").Hidden());
  win.forceBar = AddForceBar(PopIn(root.Add("forceBar").At(0, -130), 0.1f));

  Object& multiply = PopIn(root.Add("btnX3Coin").At(0, -400), 0.2f);
  // The button has no text of its own; the bonus label of the active mark serves instead.
  win.btnX3Coin = TextButton(multiply, "", Hue::Yellow, {600, 180});
  win.objAdMark = multiply.Add("objAdMark");
  win.objFreeMark = multiply.Add("objFreeMark");
  win.txtCoinBonus = AddBonus(win.objAdMark, "ui/video_badge");
  win.txtCoinBonusFree = AddBonus(win.objFreeMark, "ui/coin");

  Object& collect = PopIn(root.Add("btnCollectGold").At(0, -590), 0.2f);
  win.btnCollectGold = TextButton(collect, "", Hue::Green, {520, 140});
  win.txtCoin = collect.GetBelow<Label>(Object::Among::All);

  // Hidden at first, so that the shower starts when Init's delayed call activates it.
  win.objFx = root.Add("objFx").Anchor(kTop).Hidden();
  win.objFx->With<Particles>("screens/shower").playOnEnable = true;
  AddPurse(root);
  return win;
}

}  // namespace Pelquin::UI
