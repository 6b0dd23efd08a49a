/*
 * Loads the second network's bottom banners and swaps them with the mediation banner, and sizes a
 * black strip to match the banner's height. Each LoadBannerAd adds a view whose events come back
 * to the controller: success hides the mediation banner and the medium rectangle, failure brings
 * the mediation banner back unless the rectangle is showing. Show and hide act on all the views
 * held.
 */
#include "services/ads/collapsible_banner_controller.h"

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/input/screen.h"
#include "engine/scene/scene.h"
#include "platform/platform.h"
#include "services/ads/ad_manager.h"
#include "services/ads/mediation_controller.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Pelquin {

namespace {
constexpr int kPruneAt = 11;  // views
constexpr int kTiers = 3;     // which all have the same unit
}  // namespace

Ref<CollapsibleBannerController> CollapsibleBannerController::Instance() {
  return PerRun<Ref<CollapsibleBannerController>>();
}

void CollapsibleBannerController::OnCreate() { PerRun<Ref<CollapsibleBannerController>>() = this; }

void CollapsibleBannerController::LoadBannerAd() {
  DestroyBannerView(false);
  Log::Info("Creating banner view");
  // The tier is only logged, as 0, 1, 2, 0 and so on; it does not choose the unit.
  Log::Info("indexx --- {}", index++ % kTiers);

  const Platform::Services& platform = Platform::Get();
  Platform::NetworkAd& view =
      *_listBannerView.emplace_back(platform.adNetwork->CreateBanner(platform.settings.ads.collapsible.unit));
  // Capturing the view by reference holds while the list grows, because the vector moves the
  // pointers and not the views.
  view.listener = {
      .loaded = [this, &view] { OnLoaded(view); },
      .loadFailed = [this](const std::string& error) { OnLoadFailed(error); },
      .paid = [](int64_t micros,
                 const std::string& code) { Log::Info("Banner view paid {} {}.", micros, code); },
      .impressionRecorded = [] { Log::Info("Banner view recorded an impression."); },
      .clicked = [] { Log::Info("Banner view was clicked."); },
      .fullScreenOpened = [] { Log::Info("Banner view full screen content opened."); },
      .fullScreenClosed = [] { Log::Info("Banner view full screen content closed."); },
  };
  view.Load({{"collapsible", "bottom"}});
}

void CollapsibleBannerController::DestroyBannerView(bool isForceDestroy) {
  // Clearing isLoaded lets ShowMRecVisibility(false) bring back the mediation banner.
  if (isForceDestroy) {
    _listBannerView.clear();
    isLoaded = false;
  } else if (Count(_listBannerView) >= kPruneAt) {
    // Pruning runs before the new view is added: 11 views shrink to the latest one, and the load
    // then makes it 2.
    _listBannerView.erase(_listBannerView.begin(), _listBannerView.end() - 1);
  }
}

void CollapsibleBannerController::ShowBanner() {
  for (const auto& view : _listBannerView) view->Show();
}

void CollapsibleBannerController::HideBanner() {
  for (const auto& view : _listBannerView) view->Hide();
}

void CollapsibleBannerController::OnLoaded(const Platform::NetworkAd& view) {
  Log::Info("Banner view loaded an ad with response : {}", view.ResponseInfo());
  // Must be set before ShowMREC(false) below, which would otherwise show the mediation banner
  // again on its way out.
  isLoaded = true;
  AdManager::Instance()->HideBanner();
  ShowBanner();
  PelquinAdManager::Clocks().cappedTimeCollab = Clock::Now();
  AdManager::Instance()->ShowMREC(false);
}

void CollapsibleBannerController::OnLoadFailed(const std::string& error) {
  Log::Error("Banner view failed to load an ad with error : {}", error);
  // While the rectangle is up, no banner may be brought back beneath it.
  if (AdManager::Instance()->IsShowingMrec()) return;
  PelquinAdManager::ShowBannerMediation();
  HideBanner();
}

Ref<BlackBorderBanner> BlackBorderBanner::Instance() { return PerRun<Ref<BlackBorderBanner>>(); }

void BlackBorderBanner::OnCreate() {
  PerRun<Ref<BlackBorderBanner>>() = this;
  Scenes::KeepAcrossLoads(Owner());
  Log::Error("CURRENT SCREEN DPI {}", Platform::Get().device->ScreenDpi());
}

void BlackBorderBanner::OnStart() {
  // Showing sets the height and hiding follows at once, so the strip starts hidden but already
  // sized.
  ToggleBorder(true);
  ToggleBorder(false);
}

float BlackBorderBanner::GetHeightInPixel() {
  const float dpi = Platform::Get().device->ScreenDpi();
  Log::Info("screen dpi {}", dpi);
  // The cast gives null for any other kind of mediation manager, and the estimate below is then
  // used.
  auto* mediation = dynamic_cast<MediationController*>(AdManager::Instance()->Mediation.Get());
  if (const float height = mediation ? mediation->GetHeightBannerView() : 0; height > 0)
    return height * dpi / 100;

  Log::Info("screenWidth {}", Screen::WindowSize().x);
  // At 320 dpi, a window 1080 wide takes 90 units, which gives 90 * 320 / 100 = 288 pixels.
  bannerHeight = Screen::WindowSize().x >= 728 ? 90 : 50;
  return bannerHeight * dpi / 100;
}

void BlackBorderBanner::ToggleBorder(bool isToggle) {
  // The height is worked out anew at each showing, as the service may have given none earlier; the
  // width is kept.
  if (isToggle) borderBanner->Size(borderBanner->SizeSet().x, GetHeightInPixel());
  borderBanner->SetActive(isToggle);
}

// A hidden strip counts as 0, so that a layout using this reserves no room for it.
float BlackBorderBanner::GetBorderBannerHeight() const {
  return borderBanner->IsActiveSelf() ? borderBanner->Size().y : 0;
}

}  // namespace Pelquin
