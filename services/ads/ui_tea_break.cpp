/*
 * Runs the tea-break screen: AddTeaBreak builds it hidden and wires its references, ShowTeaBreak
 * tests whether a break may start, and the ShowInter routine freezes time, counts down, asks for
 * the ad and lets the game go on. AddTeaBreak has to come first, since ShowTeaBreak reads
 * teaBreakPanel at once. The active panel doubles as the mark that a break is running.
 */
#include "services/ads/ui_tea_break.h"

#include "engine/engine.h"
#include "services/ads/ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/style.h"

using namespace Pelquin;

Ref<UiTeaBreak> UiTeaBreak::Instance() { return PerRun<Ref<UiTeaBreak>>(); }

void UiTeaBreak::OnCreate() { PerRun<Ref<UiTeaBreak>>() = this; }

void UiTeaBreak::ShowTeaBreak(const std::string& placement) {
  // The capping clock restarts only when the ad closes, so it cannot keep out a request during the countdown.
  if (teaBreakPanel->IsActiveSelf()) return;
  if (AdManager::Instance()->IsInterstitialLoaded(AdEnums::INTERSTITIAL)) Start(ShowInter(2.5f, placement));
}

// `placement` is a copy because the routine goes on over later frames, when the caller's string
// may be gone.
Routine UiTeaBreak::ShowInter(float duration, std::string placement) {
  teaBreakPanel->SetActive(true);
  Time::SetScale(0);
  // Counts unscaled time, as scaled time stands still at a scale of 0.
  for (float elapsed = 0;; elapsed += Time::UnscaledDelta()) {
    imgProgress->fill = Clamp01(1 - elapsed / duration);
    // With 2.5 seconds the text is 3 up to 0.5, then 2 up to 1.5, then 1: at 0.6 it is int(2.9),
    // with the ring at 0.76.
    txtTeaBreakCountDown->text = std::to_string(static_cast<int>(duration - elapsed + 1));
    if (elapsed >= duration) break;
    co_await NextFrame{};
  }

  AdManager::Instance()->ShowAd(placement, AdEnums::INTERSTITIAL);
  Analytics::LogEventByName(placement);
  // Keeps the game frozen and covered for another half second after the ad was asked for.
  co_await WaitUnscaled{0.5f};
  Time::SetScale(1);
  teaBreakPanel->SetActive(false);
}

UiTeaBreak& AddTeaBreak(Object& parent) {
  Object& canvas = parent.Add("UiTeaBreak");
  canvas.With<Canvas>(CanvasOrder::kDialog);
  auto& teaBreak = canvas.With<UiTeaBreak>();
  Object& screen = canvas.Add("teaBreakPanel").Stretch().Hidden();
  teaBreak.teaBreakPanel = screen;
  AddStillScreen(screen);

  Object& panel = Panel(screen.Add("panel"), {760, 860}).Owner();
  Ribbon(panel.Add("ribbon").At(0, 420), "TEA BREAK", 620);
  Object& cup = panel.Add("cup").At(0, 110);
  cup.With<Image>("tea_break/cup");
  cup.With<Idle>(Idle::Motion{.sway = 3});
  Object& steam = cup.Add("steam").At(-10, 120);
  steam.With<Image>("tea_break/steam");
  steam.With<Idle>(Idle::Motion{.bob = {0, 10}, .seconds = 1.1f});

  Object& dial = panel.Add("dial").At(0, -160);
  dial.With<Image>("tea_break/dial");
  teaBreak.imgProgress = dial.Add("imgProgress").With<Image>("tea_break/ring");
  teaBreak.imgProgress->fillFrom = Image::FillFrom::Anticlockwise;
  teaBreak.txtTeaBreakCountDown = dial.Add("txtTeaBreakCountDown").With<Label>("3", Plain(110));
  panel.Add("txtNote").At(0, -335).With<Label>("An ad is coming up", Plain(54));
  return teaBreak;
}
