#pragma once

#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "platform/ads.h"

namespace Pelquin {

// The second network's bottom banner, which takes the mediation banner's place once one has loaded.
// Every load makes a new view.
class CollapsibleBannerController : public Component {
 public:
  static Ref<CollapsibleBannerController> Instance();

  bool isLoaded = false;  // from the first successful load on

  void OnCreate() override;

  void LoadBannerAd();
  // Forced, every view goes. Otherwise only a long list is pruned, down to the latest view.
  void DestroyBannerView(bool isForceDestroy);
  void ShowBanner();
  void HideBanner();
  bool IsLoaded() const { return isLoaded; }

 private:
  void OnLoaded(const Platform::NetworkAd& view);
  void OnLoadFailed(const std::string& error);

  std::vector<std::unique_ptr<Platform::NetworkAd>> _listBannerView;  // oldest first
  int index = 0;
};

// A black strip as high as the bottom banner. It is kept hidden.
class BlackBorderBanner : public Component {
 public:
  static Ref<BlackBorderBanner> Instance();

  Ref<Object> borderBanner;
  float bannerHeight = 60;  // banner units, when the mediation service gives none

  void OnCreate() override;
  void OnStart() override;

  float GetHeightInPixel();
  void ToggleBorder(bool isToggle);
  float GetBorderBannerHeight() const;
};

}  // namespace Pelquin
