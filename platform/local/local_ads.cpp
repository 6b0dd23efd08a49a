/*
 * Answers ad requests with cards, for a mediation that keeps one slot per AdFormat and for a
 * second network that makes an object per ad. Answers to loads and shows are posted through Later,
 * so that a listener hears them in a later frame and not inside its own request. A full-screen
 * slot goes from Empty through Loading to Ready and is Empty again once its ad is presented, while
 * a loaded view stays Ready. The second network's ads wrap their posted answers in WhileAlive,
 * which ties them to the ad.
 */
#include "platform/local/local_ads.h"

#include "engine/base/per_run.h"
#include "platform/local/later.h"
#include "platform/look.h"
#include "platform/platform.h"

namespace Platform {

namespace {

constexpr const char* kNetworkName = "House";
constexpr const char* kDisplayFailed = "DisplayFailed";
constexpr float kPixelsPerBannerUnit = 3;

// Empty when the load succeeds. Both networks call this when the answer is due, so what counts is
// whether the device is reachable then, not when the load was asked for.
std::optional<std::string> LoadError(const AdFormatSettings& settings) {
  if (!Get().device->IsReachable()) return "NoNetwork";
  if (!settings.fill || Get().promotions.empty()) return "NoFill";
  return std::nullopt;
}

// An ad of the second network. It is an Entity so that its answers end with it.
class LocalNetworkAd : public NetworkAd, public Entity {
 public:
  LocalNetworkAd(std::string unit, AdFormatSettings settings)
      : settings_(std::move(settings)), unit_(std::move(unit)) {}

  void Load(const std::map<std::string, std::string>&) override { Answer(); }

  std::string ResponseInfo() const override { return fmt::format("{} {}", kNetworkName, unit_); }

 protected:
  virtual bool HasRoom() const { return true; }
  virtual void OnLoaded() {}

  void ReportImpression() {
    Later(WhileAlive(*this, [this] { Raise(listener.impressionRecorded); }));
    // The revenue is passed on in rounded millionths: 0.0125 becomes 12500.
    Later(WhileAlive(*this, [this] { Raise(listener.paid, std::llround(settings_.revenue * 1e6), "USD"); }));
  }

  // Copied when the ad is made, whereas the mediation looks its settings up anew for each answer.
  AdFormatSettings settings_;
  bool loaded_ = false;

 private:
  void Answer() {
    Later(WhileAlive(*this, [this] {
      if (const auto error = LoadError(settings_)) return Raise(listener.loadFailed, *error);
      // Posting the answer again makes the load wait frame by frame until there is room, and the
      // error is checked afresh each time.
      if (!HasRoom()) return Answer();
      // Set before OnLoaded, because a banner gets its card there only if it already counts as
      // loaded.
      loaded_ = true;
      OnLoaded();
      Raise(listener.loaded);
    }));
  }

  std::string unit_;
};

// It stays collapsed: expanded, it would cover the game's buttons.
class LocalNetworkBanner : public LocalNetworkAd {
 public:
  explicit LocalNetworkBanner(const std::string& unit)
      : LocalNetworkAd(unit, Get().settings.ads.collapsible) {
    PerRun<Stack>().emplace_back(*this);
  }
  ~LocalNetworkBanner() override {
    // A banner without a card covered no other, so nothing needs to move up. Otherwise the
    // restacking waits until this object is gone and its entry in the stack tests as empty.
    if (!card_) return;
    card_->DestroyNow();
    Later(Restack);
  }

  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }

 private:
  using Stack = std::vector<Ref<LocalNetworkBanner>>;  // oldest first

  // An end screen shows the rectangle and also asks for a banner, whose arrival would take the rectangle
  // away.
  bool HasRoom() const override { return !IsRectangleShowing(); }
  void OnLoaded() override { SetVisible(visible_); }

  void SetVisible(bool visible) {
    visible_ = visible;
    // The exchange runs only once the banner is both visible and loaded, so the impression is
    // reported the first time that holds and not again after a Hide and Show.
    if (visible_ && loaded_ && !std::exchange(seen_, true)) ReportImpression();
    Restack();
  }

  // The banners all lie in one place, so only the newest visible one needs a card.
  static void Restack() {
    // Suppose A, B and C were made in that order and C is still loading: B has the card. When C
    // loads, B's card goes and C gets one; when C is hidden, B gets a new one.
    Stack& stack = PerRun<Stack>();
    std::erase_if(stack, [](const auto& banner) { return !banner; });
    LocalNetworkBanner* top = nullptr;
    for (LocalNetworkBanner& banner : stack) {
      if (banner.visible_ && banner.loaded_) top = &banner;
    }
    for (LocalNetworkBanner& banner : stack) {
      if (&banner != top && banner.card_) banner.card_->DestroyNow();
    }
    if (!top || top->card_) return;
    // The plain pointer to the banner holds because the banner's destructor destroys the card.
    top->card_ =
        ShowBannerCard("CollapsibleBannerAd", kClear, {.clicked = [top] { Raise(top->listener.clicked); }});
  }

  Ref<Object> card_;
  bool visible_ = true;
  bool seen_ = false;
};

class LocalNetworkAppOpenAd : public LocalNetworkAd {
 public:
  explicit LocalNetworkAppOpenAd(const std::string& unit)
      : LocalNetworkAd(unit, Get().settings.ads.secondAppOpen) {}

  void Show() override {
    // The ad is used up by the call itself and not by the posted answer. A second Show in the same
    // frame therefore captures false and is answered with fullScreenFailed. A failed display uses
    // the ad up too, so another Load is needed.
    Later(WhileAlive(*this, [this, ready = std::exchange(loaded_, false)] {
      if (!ready || settings_.failDisplay) return Raise(listener.fullScreenFailed, kDisplayFailed);
      ShowFullScreenCard("AppOpenAd",
                         {.clicked = WhileAlive(*this, [this] { Raise(listener.clicked); }),
                          .closed = WhileAlive(*this, [this] { Raise(listener.fullScreenClosed); })});
      Raise(listener.fullScreenOpened);
      ReportImpression();
    }));
  }

  void Hide() override {}  // only the player closes a full-screen ad
};

// Views are shown and hidden through SetViewVisible; Show ignores them.
bool IsView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MRec; }

}  // namespace

void LocalAdMediation::Initialize(std::function<void()> done) { Later(std::move(done)); }

void LocalAdMediation::Load(AdFormat format, const std::string& unit) {
  Slot& slot = slots_[format];
  // A slot that is loading or already filled ignores the request, and the listener gets no further
  // answer for it.
  if (slot.state != State::Empty) return;
  slot.unit = unit;
  slot.state = State::Loading;
  // The slot may be held by reference here and in the card events, since a std::map does not move
  // its elements when others are added.
  Later([this, format, &slot] {
    const std::optional<std::string> error = LoadError(Get().settings.ads.For(format));
    // The state is settled before the listener hears of it, so a handler for a failed load can
    // call Load again at once.
    slot.state = error ? State::Empty : State::Ready;
    if (error) return Raise(slot.listener.loadFailed, *error);
    Raise(slot.listener.loaded);
    // A view that was made visible before it had loaded gets its card here.
    if (IsView(format)) RefreshView(format);
  });
}

bool LocalAdMediation::IsReady(AdFormat format) const {
  return slots_.contains(format) && slots_.at(format).state == State::Ready;
}

void LocalAdMediation::Show(AdFormat format, const std::string& placement) {
  if (!IsReady(format) || IsView(format)) return;
  // Until it is on screen the slot is busy, so that a second tap in the same frame finds no ad and loads
  // none.
  slots_[format].state = State::Loading;
  Later([this, format, placement] { Present(format, placement); });
}

void LocalAdMediation::Present(AdFormat format, const std::string& placement) {
  Slot& slot = slots_[format];
  // Emptied before any event is raised, so that the handlers for displayed and displayFailed can
  // already load the next ad.
  slot.state = State::Empty;
  if (Get().settings.ads.For(format).failDisplay) return Raise(slot.listener.displayFailed, kDisplayFailed);

  CardEvents events{.clicked = [&slot] { Raise(slot.listener.clicked); },
                    .closed = [&slot] { Raise(slot.listener.hidden); }};
  if (format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial) {
    events.earned = [&slot] { Raise(slot.listener.rewardReceived); };
  }
  ShowFullScreenCard(fmt::format("{}Ad", NameOf(format)), std::move(events));
  Raise(slot.listener.displayed);
  ReportImpression(format, placement);
}

void LocalAdMediation::SetViewVisible(AdFormat format, bool visible) {
  // This creates the slot if there is none yet, so visibility may be set before the view is
  // created.
  slots_[format].visible = visible;
  RefreshView(format);
}

// Brings the card in line with the slot: a card exists only while the view is visible and loaded.
// Hiding destroys the card but leaves the slot Ready, so showing the view again makes a new card
// without a load and reports another impression.
void LocalAdMediation::RefreshView(AdFormat format) {
  Slot& slot = slots_[format];
  if (!slot.visible && slot.card) slot.card->DestroyNow();
  if (!slot.visible || slot.card || slot.state != State::Ready) return;

  const auto report = [this, format] { ReportImpression(format, ""); };
  const CardEvents events{.clicked = [&slot] { Raise(slot.listener.clicked); }, .refreshed = report};
  slot.card = format == AdFormat::Banner ? ShowBannerCard("BannerAd", bannerBackground_, events)
                                         : ShowRectangleCard(events);
  // Posted, because SetViewVisible can lead here directly and its caller should not be called back
  // from inside that call.
  Later(report);
}

void LocalAdMediation::ReportImpression(AdFormat format, const std::string& placement) {
  const Slot& slot = slots_[format];
  Raise(slot.listener.revenuePaid,
        AdInfo{slot.unit, placement, kNetworkName, Get().settings.ads.For(format).revenue});
}

float LocalAdMediation::BannerHeight() const {
  // Units times ScreenDensity give pixels, so a card 150 pixels high would count as 50. A loaded
  // banner has its height even while hidden.
  return IsReady(AdFormat::Banner) ? kBannerHeight / kPixelsPerBannerUnit : 0;
}

float LocalAdMediation::ScreenDensity() const { return kPixelsPerBannerUnit; }

std::string LocalAdMediation::CountryCode() const { return Get().settings.ads.countryCode; }

void LocalAdNetwork::Initialize(std::function<void()> done) { Later(std::move(done)); }

std::unique_ptr<NetworkAd> LocalAdNetwork::CreateBanner(const std::string& unit) {
  return std::make_unique<LocalNetworkBanner>(unit);
}

std::unique_ptr<NetworkAd> LocalAdNetwork::CreateAppOpenAd(const std::string& unit) {
  return std::make_unique<LocalNetworkAppOpenAd>(unit);
}

}  // namespace Platform
