#include "app/scenes.h"
#include "core/loading_start_manager.h"
#include "engine/ui/canvas.h"
#include "services/consent_manager.h"
#include "services/scenes.h"
#include "shell_ui/decor.h"
#include "shell_ui/style.h"

namespace {

// Shows the rest of the splash once its first frame is drawn. That frame is the sky's colours alone, which
// need neither art nor text, so that the window has its picture as soon as it can; the rest needs four
// pages of art and the font, and it moves in anyway.
class Unveil : public Component {
 public:
  explicit Unveil(std::initializer_list<Object*> rest) {
    for (Object* piece : rest) rest_.emplace_back(&piece->Hidden());
  }

  void OnStart() override { Start(ShowRest()); }

 private:
  Routine ShowRest() {
    co_await EndOfFrame{};
    for (const Ref<Object>& piece : rest_) {
      if (piece) piece->SetActive(true);
    }
  }

  std::vector<Ref<Object>> rest_;
};

}  // namespace

void Pelquin::BuildSplash(Scene& scene) {
  auto& start = scene.Add("LoadingStartManager").With<LoadingStartManager>();
  start.popupGDPR = AddSplashServices(scene);
  start.timeLoading = 2.5f;
  start.timeIntro = 0.55f;  // the logo's pop, after the first frame, and the juggler's slide

  Object& splash = start.Owner().Add("Splash");
  splash.With<Canvas>(CanvasOrder::kSplash);
  start.group = splash.With<Group>();
  AddSky(splash);

  // The rays stay on the sky, which draws them with itself, and fade in on their own.
  Object& rest = splash.Add("rest").Stretch();
  Object& rays = *splash.Find("backdrop/rays");
  splash.With<Unveil>(std::initializer_list<Object*>{&rest, &rays});
  FadeIn(rays);
  Object& scenery = rest.Add("scenery").Stretch();
  scenery.With<Group>();
  for (const Ref<Object>& piece : splash.Find("backdrop")->Children()) {
    if (piece.Get() != &rays) piece->SetParent(scenery, Object::Keep::Local);
  }
  FadeIn(scenery);
  PopIn(AddLogo(rest).Anchor({0.5f, 0.82f}), 0.2f);
  SlideIn(AddJuggler(rest).Anchor({0.5f, 0.32f}), {0, -300});

  Object& bar = rest.Add("imgLoading").Anchor(kBottom).At(0, kBannerHeight + 70);
  start.imgLoading = ProgressBar(bar, 760, kYellow);
  bar.Add("txtLoading").At(0, 74).With<Label>("LOADING...", Outlined(52));
}
