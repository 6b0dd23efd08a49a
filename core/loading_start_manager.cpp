#include "core/loading_start_manager.h"

#include "core/game_build.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/render/renderer.h"
#include "engine/render/still.h"
#include "engine/render/still_screens.h"
#include "engine/scene/while_alive.h"
#include "engine/storage/store.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "platform/platform.h"
#include "services/ads/ad_manager.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/consent_manager.h"

namespace Pelquin {

Ref<LoadingStartManager> LoadingStartManager::Instance() { return PerRun<Ref<LoadingStartManager>>(); }

void LoadingStartManager::OnCreate() { PerRun<Ref<LoadingStartManager>>() = this; }

void LoadingStartManager::OnStart() {
  Scenes::KeepAcrossLoads(Owner());
  Scenes::LoadLater(*this, "Master", GameBuild::Get().master, Scenes::Mode::Alone);
  popupGDPR->InitDone = WhileAlive(*this, [this] { Init(); });
  popupGDPR->CheckGDPR();
  Start(RetakeWhileComingIn());
}

// The consent form stands over a still picture of the splash, which goes on coming in under it meanwhile.
Routine LoadingStartManager::RetakeWhileComingIn() {
  for (float left = timeIntro; left > 0; left -= Time::UnscaledDelta()) {
    if (StillScreens::IsAnyOpen()) StillScreens::Retake();
    co_await NextFrame{};
  }
}

void LoadingStartManager::Init() {
  Log::Info("Init Splash");
  PelquinAdManager::Init();
  Animate(*imgLoading).Fill(0.9f, timeLoading).Linear().Unscaled().OnDone([this] { Start(Fade()); });
}

void LoadingStartManager::LoadAppOpen() {
  Platform::Get().adNetwork->Initialize([] { AppOpenAdManager::Instance().LoadAd(); });
}

Routine LoadingStartManager::Fade() {
  if (Store::GetInt("showAOA") == 1) AdManager::Instance()->ShowAOA();
  Store::SetInt("showAOA", 1);

  co_await WaitUntil{[] { return static_cast<bool>(GameManager::Instance()); }};
  GameManager::Instance()->OpenUIMain();
  co_await Wait{0.9f};
  co_await Animate(*imgLoading).Fill(1, 0.1f).Unscaled();

  // The bar is full and nothing else comes in, so for its short fade the splash is one picture of itself
  // over one of the list, which stands still meanwhile: two screens to draw in place of all their parts.
  co_await EndOfFrame{};
  Object& splash = group->Owner();
  Renderer::CaptureGame();
  const Sprite itself = Renderer::KeepCapture();
  const Sprite under = Renderer::CaptureGame(&splash);
  for (const Ref<Object>& piece : splash.Children()) piece->SetActive(false);
  splash.Add("under").Stretch().With<Still>(kClear).Show(under);
  Object& still = splash.Add("still").Stretch();
  still.With<Image>(itself);
  co_await Animate(still.With<Group>()).Fade(0, 0.2f).Unscaled();
  PelquinAdManager::InitCappingTime();
  group->Owner().Destroy();
}

}  // namespace Pelquin
