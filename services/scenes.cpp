/*
 * Adds the service objects to the two scenes that need them. The splash scene gets analytics, the
 * ad objects and the consent check, and the master scene gets the tea break, the notification
 * console and the save notice.
 */
#include "services/scenes.h"

#include "engine/engine.h"
#include "platform/look.h"
#include "services/ads/ad_manager.h"
#include "services/ads/collapsible_banner_controller.h"
#include "services/ads/mediation_controller.h"
#include "services/ads/ui_tea_break.h"
#include "services/analytics/game_service.h"
#include "services/notifications/notification_console.h"
#include "services/save_notice.h"

namespace Pelquin {

namespace {

Object& AddGameService(Object& parent) { return parent.Add("GameService").With<GameService>().Owner(); }

void AddAds(Object& parent) {
  Object& ads = parent.Add("AdManager");
  ads.With<AdManager>();
  // The flags are joined with |, so this one controller handles all four kinds of ad.
  ads.Add("MediationController").With<MediationController>().TypeAdsUse =
      TypeAds::Inter | TypeAds::Reward | TypeAds::Banner | TypeAds::MRec;
  ads.Add("CollapsibleBannerController").With<CollapsibleBannerController>();

  Object& border = parent.Add("BlackBorderBanner");
  border.With<Canvas>(CanvasOrder::kSplash);
  // The strip lies along the bottom edge and starts hidden. BlackBorderBanner sits on the parent,
  // so hiding the strip does not hide the component's own object.
  Object& strip = border.Add("borderBanner").Anchor(kBottomLeft, kBottomRight).Pivot(kBottom).Hidden();
  strip.With<Image>().Tint(kBlack);
  border.With<BlackBorderBanner>().borderBanner = strip;
}

}  // namespace

ConsentManager& AddSplashServices(Scene& splash) {
  // The same builder is registered as a template under the singleton's name and called directly
  // for this scene.
  Templates::Register(std::string(GameService::kSingleton.Name), AddGameService);
  AddGameService(splash);
  if (!AdManager::Instance()) AddAds(splash);  // the splash may be loaded a second time
  // The form is still up when the master scene replaces this one.
  return Scenes::Persistent().Add("ConsentManager").With<ConsentManager>();
}

void AddMasterServices(Scene& master) {
  AddTeaBreak(master);
  master.Add("NotificationConsole").With<Notifications::NotificationConsole>();
  master.Add("SaveNotice").With<SaveNotice>();
}

}  // namespace Pelquin
