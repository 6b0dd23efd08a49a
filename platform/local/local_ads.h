/*
 * Declares the two ad services that run without a real network. The mediation owns a slot for each
 * format in use, and its calls change that slot and answer through the slot's listener; the second
 * network only makes ads, which then answer for themselves.
 */
#pragma once

#include "platform/ads.h"
#include "platform/local/ad_cards.h"
#include "platform/settings.h"

// Both networks serve the game's own cards, and fill or fail as the settings say.
namespace Platform {

class LocalAdMediation : public AdMediation {
 public:
  void SetUserId(const std::string&) override {}  // every player sees the same cards
  void Initialize(std::function<void()> done) override;
  void Listen(AdFormat format, AdListener listener) override {
    slots_[format].listener = std::move(listener);
  }

  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format) const override;
  void Show(AdFormat format, const std::string& placement) override;

  // This only loads the view; it stays off the screen until SetViewVisible asks for it.
  void CreateView(AdFormat format, const std::string& unit) override { Load(format, unit); }
  void SetViewVisible(AdFormat format, bool visible) override;
  // Read when a banner card is made, so a card already on screen keeps its colour.
  void SetBannerBackground(Color color) override { bannerBackground_ = color; }
  float BannerHeight() const override;

  float ScreenDensity() const override;
  std::string CountryCode() const override;

 private:
  enum class State { Empty, Loading, Ready };

  struct Slot {
    AdListener listener;
    std::string unit;
    State state = State::Empty;
    bool visible = false;  // a view: asked to show, loaded or not
    Ref<Object> card;
  };

  void Present(AdFormat format, const std::string& placement);
  void RefreshView(AdFormat format);
  void ReportImpression(AdFormat format, const std::string& placement);

  // Posted calls and card events keep references to these slots, so no slot may be erased while
  // they can still run.
  std::map<AdFormat, Slot> slots_;
  Color bannerBackground_ = kBlack;
};

class LocalAdNetwork : public AdNetwork {
 public:
  void Initialize(std::function<void()> done) override;
  std::unique_ptr<NetworkAd> CreateBanner(const std::string& unit) override;
  std::unique_ptr<NetworkAd> CreateAppOpenAd(const std::string& unit) override;
};

}  // namespace Platform
