#include "app/scenes.h"
#include "core/loading_start_manager.h"
#include "engine/ui/canvas.h"
#include "services/consent_manager.h"
#include "services/scenes.h"
#include "shell_ui/decor.h"
#include "shell_ui/style.h"

void Pelquin::BuildSplash(Scene& scene) {
  auto& start = scene.Add("LoadingStartManager").With<LoadingStartManager>();
  start.popupGDPR = AddSplashServices(scene);
  start.timeLoading = 2.5f;

  Object& splash = start.Owner().Add("Splash");
  splash.With<Canvas>(CanvasOrder::kSplash);
  start.group = splash.With<Group>();
  AddSky(splash);
  PopIn(AddLogo(splash).Anchor({0.5f, 0.82f}), 0.2f);
  SlideIn(AddJuggler(splash).Anchor({0.5f, 0.32f}), {0, -300});

  Object& bar = splash.Add("imgLoading").Anchor(kBottom).At(0, kBannerHeight + 70);
  start.imgLoading = ProgressBar(bar, 760, kYellow);
  bar.Add("txtLoading").At(0, 74).With<Label>("LOADING...", Outlined(52));
}
