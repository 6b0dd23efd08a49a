#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/json.h"

namespace Platform {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MRec };
JSON_ENUM(AdFormat, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, MRec)

// One paid impression.
struct AdInfo {
  std::string unit;
  std::string placement;
  std::string network;
  double revenue = 0;  // US dollars
};

// What can happen to an ad. Any handler may be left empty.
struct AdListener {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> loadFailed;
  std::function<void()> displayed;
  std::function<void(const std::string& error)> displayFailed;
  std::function<void()> clicked;
  std::function<void()> rewardReceived;
  std::function<void()> hidden;  // a full-screen ad has gone and the game has resumed
  std::function<void(const AdInfo&)> revenuePaid;
};

// The ads mediation service. It holds one ad unit, and at most one loaded ad, for each format.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetUserId(const std::string& id) = 0;
  virtual void Initialize(std::function<void()> done) = 0;
  // Replaces the format's listener, so that no event is ever heard twice.
  virtual void Listen(AdFormat format, AdListener listener) = 0;

  // Full-screen formats. The game is paused while one is shown.
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format) const = 0;
  virtual void Show(AdFormat format, const std::string& placement) = 0;

  // The banner and the medium rectangle: views at the bottom centre that load by themselves, hidden at first.
  virtual void CreateView(AdFormat format, const std::string& unit) = 0;
  virtual void SetViewVisible(AdFormat format, bool visible) = 0;
  virtual void SetBannerBackground(Color color) = 0;
  virtual float BannerHeight() const = 0;  // in banner units; 0 before the banner exists

  virtual float ScreenDensity() const = 0;  // pixels per banner unit
  virtual std::string CountryCode() const = 0;
};

// What can happen to an ad of the second network. Any handler may be left empty.
struct NetworkAdListener {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> loadFailed;
  std::function<void(int64_t micros, const std::string& currency)> paid;
  std::function<void()> impressionRecorded;
  std::function<void()> clicked;
  std::function<void()> fullScreenOpened;
  std::function<void()> fullScreenClosed;
  std::function<void(const std::string& error)> fullScreenFailed;
};

// An ad of the second network. Destroying it takes it off the screen and ends its events.
class NetworkAd {
 public:
  virtual ~NetworkAd() = default;

  virtual void Load(const std::map<std::string, std::string>& extras = {}) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual std::string ResponseInfo() const = 0;

  NetworkAdListener listener;
};

// The second ad network. Like every service here, it raises its events on the main thread.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(std::function<void()> done) = 0;
  // A full-width banner at the bottom of the screen, which appears when it has loaded.
  virtual std::unique_ptr<NetworkAd> CreateBanner(const std::string& unit) = 0;
  virtual std::unique_ptr<NetworkAd> CreateAppOpenAd(const std::string& unit) = 0;
};

}  // namespace Platform
