/*
 * Implements the interfaces of platform.h in memory, so that a test can run the game without a
 * device or a network. A test installs a fake in its slot, keeps the returned reference, sets
 * public fields to choose the answers, and reads other fields to see what the game asked. Most
 * callbacks are put off with Later instead of being run inside the call, so the game meets them in
 * the order a real service would give. Many of them read the fake's fields only when they run, so
 * an answer can still be changed after the request, and the fake must outlive its pending
 * callbacks.
 */
#pragma once

#include <fmt/core.h>

#include <set>

#include "engine/app/app.h"
#include "platform/local/later.h"
#include "platform/platform.h"

// Stand-ins for the outside services: each records what it is asked and answers as its fields say.
//
//   auto& haptics = Fake::Install<Fake::Haptics>(Platform::Get().haptics);  // before the game starts
namespace Fake {

using Platform::AdFormat;
using Platform::Later;
using Platform::Raise;
using Lines = std::vector<std::string>;

// The slot owns the new fake and destroys whatever it held before, so the returned reference is
// good only until the slot is filled again. The interface type is deduced; the caller names just
// the fake.
template <class T, class Interface>
T& Install(std::unique_ptr<Interface>& slot) {
  slot = std::make_unique<T>();
  return static_cast<T&>(*slot);
}

// A load waits until the test fills or fails it.
struct AdMediation : Platform::AdMediation {
  Lines calls;  // such as "load Rewarded" and "show Interstitial inter_ingame"
  std::string userId;
  // The latest listener for each format. A test raises its other events, such as a failed load or
  // a closed ad, through this map.
  std::map<AdFormat, Platform::AdListener> on;
  std::set<AdFormat> ready;
  std::set<AdFormat> visible;
  float bannerHeight = 0;

  void Fill(AdFormat format) {
    // Marked ready before the event is raised, so a listener that asks IsReady or shows the ad at
    // once finds it there.
    ready.insert(format);
    Raise(on[format].loaded);
  }

  void SetUserId(const std::string& id) override { userId = id; }
  void Initialize(std::function<void()> done) override { Later(done); }
  void Listen(AdFormat format, Platform::AdListener listener) override { on[format] = listener; }
  void Load(AdFormat format, const std::string&) override {
    calls.push_back(fmt::format("load {}", NameOf(format)));
  }
  bool IsReady(AdFormat format) const override { return ready.contains(format); }
  // Uses up the loaded ad, so another Fill is needed before IsReady is true again. No event
  // follows by itself: the test has to raise whatever comes after showing.
  void Show(AdFormat format, const std::string& placement) override {
    ready.erase(format);
    calls.push_back(fmt::format("show {} {}", NameOf(format), placement));
  }
  void CreateView(AdFormat format, const std::string&) override {
    calls.push_back(fmt::format("create {}", NameOf(format)));
  }
  void SetViewVisible(AdFormat format, bool isVisible) override {
    visible.erase(format);
    if (isVisible) visible.insert(format);
  }
  void SetBannerBackground(Color) override {}
  float BannerHeight() const override { return bannerHeight; }
  float ScreenDensity() const override { return 2; }
  std::string CountryCode() const override { return "NZ"; }
};

// An Entity, so that AdNetwork can keep a Ref to it after the game has taken ownership.
struct NetworkAd : Platform::NetworkAd, Entity {
  std::map<std::string, std::string> extras;
  bool visible = false;

  // Replaces the extras of an earlier load, so a test sees those of the last request.
  void Load(const std::map<std::string, std::string>& requestExtras) override { extras = requestExtras; }
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  std::string ResponseInfo() const override { return "fake"; }
};

struct AdNetwork : Platform::AdNetwork {
  std::vector<Ref<NetworkAd>> ads;  // every ad made; a destroyed one reads as empty

  void Initialize(std::function<void()> done) override { Later(done); }
  // The caller owns the ad; the list only watches it, which lets a test check that the game
  // destroyed it.
  std::unique_ptr<Platform::NetworkAd> CreateBanner(const std::string&) override {
    auto ad = std::make_unique<NetworkAd>();
    ads.emplace_back(*ad);
    return ad;
  }
  std::unique_ptr<Platform::NetworkAd> CreateAppOpenAd(const std::string& unit) override {
    // Both kinds of ad share one list, in the order they were made.
    return CreateBanner(unit);
  }
};

struct Consent : Platform::Consent {
  std::optional<std::string> updateError;
  std::optional<std::string> formError;
  int formsAskedFor = 0;

  // Stays Required even after the form has been shown, so the game cannot rely on a change of
  // status here.
  Platform::ConsentStatus Status() const override { return Platform::ConsentStatus::Required; }
  void Update(Request, Done done) override {
    Later([this, done] { done(updateError); });
  }
  void ShowFormIfRequired(Done done) override {
    // Counted when asked, so a form that ends in an error is counted too.
    ++formsAskedFor;
    Later([this, done] { done(formError); });
  }
  // Depends on the two error fields alone: with neither set it is true even before Update is
  // called.
  bool CanRequestAds() const override { return !updateError && !formError; }
};

// Answers on the next frame, with the pause and the resume of a real prompt.
struct Permissions : Platform::Permissions {
  bool allows = true;
  Lines asked;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> granted;

  bool IsGranted(std::string_view permission) const override { return granted.contains(permission); }
  void Request(std::string_view permission, std::function<void(bool)> done) override {
    // The name is copied into the callback, because the view may be gone by the next frame and a
    // later request may move the strings in the list.
    Later([this, name = asked.emplace_back(permission), done] {
      App::Pause();
      // Granted between the pause and the resume, so code that checks the permission again on
      // resume already sees it, before done is called. A refusal does not take back an earlier
      // grant.
      if (allows) granted.insert(name);
      App::Resume();
      done(allows);
    });
  }
};

struct StoreReview : Platform::StoreReview {
  Platform::ReviewError requestError = Platform::ReviewError::NoError;
  Platform::ReviewError launchError = Platform::ReviewError::NoError;
  int launches = 0;

  void Request(std::function<void(Platform::ReviewError, Ticket)> done) override {
    // The ticket is handed over even with an error, and Launch does not look at it.
    Later([this, done] { done(requestError, 1); });
  }
  void Launch(Ticket, std::function<void(Platform::ReviewError)> done) override {
    ++launches;
    Later([this, done] { done(launchError); });
  }
};

struct Telemetry : Platform::Telemetry {
  bool available = true;
  Lines sent;  // such as "level_start level=3 mode_play='Easy'", "user ID" and "property NAME=VALUE"

  void CheckDependencies(std::function<void(bool)> done) override {
    Later([this, done] { done(available); });
  }
  void LogEvent(std::string_view name, const std::vector<Platform::EventParameter>& parameters) override {
    std::string& line = sent.emplace_back(name);
    for (const auto& [key, value] : parameters) {
      // The first alternative of the value is text and is quoted, so the text '3' can be told from
      // the number 3.
      const char* quote = value.index() == 0 ? "'" : "";
      line += fmt::format(" {}={}{}{}", key, quote,
                          std::visit([](auto v) { return fmt::format("{}", v); }, value), quote);
    }
  }
  void SetUserId(std::string_view id) override { sent.push_back(fmt::format("user {}", id)); }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    sent.push_back(fmt::format("property {}={}", name, value));
  }
  void GetInstallationId(std::function<void(const std::string&)> done) override {
    Later([done] { done("INSTALLATION"); });
  }
};

struct Attribution : Platform::Attribution {
  // One list for all these calls, so a test can check their order, for example that debug is set
  // before start. Revenue reports are kept apart, as whole records.
  Lines calls;
  std::vector<Platform::AdRevenue> revenue;

  void SetDebug(bool debug) override { calls.push_back(fmt::format("debug {}", debug)); }
  void Initialize(const std::string& devKey, const std::string& appId,
                  Platform::AttributionReceiver&) override {
    calls.push_back(fmt::format("initialize {} {}", devKey, appId));
  }
  void SetCustomerUserId(const std::string& id) override { calls.push_back("customer " + id); }
  void Start() override { calls.push_back("start"); }
  void StartAdRevenue() override { calls.push_back("start revenue"); }
  std::string InstallId() override { return "ATTRIBUTION"; }
  void SendEvent(std::string_view name, const Platform::TextPairs& values) override {
    std::string& line = calls.emplace_back(name);
    for (const auto& [key, value] : values) line += fmt::format(" {}={}", key, value);
  }
  void LogAdRevenue(const Platform::AdRevenue& report) override { revenue.push_back(report); }
  void Log(std::string_view, std::string_view) override {}
};

struct CrashLog : Platform::CrashLog {
  Lines lines;
  Lines exceptions;

  void Log(std::string_view line) override { lines.emplace_back(line); }
  void ReportException(std::string_view message) override { exceptions.emplace_back(message); }
};

struct RemoteConfig : Platform::RemoteConfig {
  Values active;
  // Filled by the test, since Fetch does not touch it. The values reach the game only when
  // Activate copies them to the active set.
  Values fetched;
  FetchStatus status = FetchStatus::Success;
  std::vector<std::chrono::seconds> fetches;  // the cache age of each

  // The defaults are dropped: Text finds nothing for a key that is missing from the active set.
  void SetDefaults(Values, std::function<void()> done) override { Later(done); }
  void Fetch(std::chrono::seconds cacheAge, std::function<void(Outcome)> done) override {
    fetches.push_back(cacheAge);
    // A status other than Success is reported as Failed; the finer reason is seen through
    // LastFetch.
    Later([this, done] { done(status == FetchStatus::Success ? Outcome::Completed : Outcome::Failed); });
  }
  FetchInfo LastFetch() const override { return {status}; }
  void Activate(std::function<void()> done) override {
    // Copied at once, so Text already gives the new values before done runs.
    active = fetched;
    Later(done);
  }
  std::optional<std::string> Text(std::string_view key) const override {
    const auto found = active.find(key);
    return found == active.end() ? std::nullopt : std::optional(found->second);
  }
};

// Gives every request the same answer.
struct Web : Platform::Web {
  Platform::WebResponse response;
  Lines addresses;
  // The fields of the last form only; a plain Get leaves them as they were.
  Form posted;

  void Get(const std::string& address, Done done) override {
    addresses.push_back(address);
    Later([this, done] { done(response); });
  }
  void PostForm(const std::string& address, const Form& fields, Done done) override {
    posted = fields;
    // Goes through Get, so posted addresses are listed together with fetched ones.
    Get(address, done);
  }
};

struct NotificationCentre : Platform::NotificationCentre {
  int permissionRequests = 0;
  Lines channels;
  std::map<int, Platform::Notification> scheduled;
  int lastId = 0;

  void RequestPermission(std::function<void(bool)> done) override {
    ++permissionRequests;
    Later([done] { done(true); });
  }
  void RegisterChannel(const Platform::NotificationChannel& channel) override {
    channels.push_back(channel.id);
  }
  std::optional<int> Send(const Platform::Notification& notification, const std::string&) override {
    // Ids start at 1 and are not reused, even after ClearScheduled, so an old id cannot come to
    // mean a newer notification.
    scheduled[++lastId] = notification;
    return lastId;
  }
  void Update(int id, const Platform::Notification& notification, const std::string&) override {
    // Throws for an id that is not scheduled, so updating a cancelled notification fails the test.
    scheduled.at(id) = notification;
  }
  void Cancel(int id) override { scheduled.erase(id); }
  void ClearScheduled(const std::string&) override { scheduled.clear(); }
  Platform::NotificationStatus Status(int id) const override {
    return scheduled.contains(id) ? Platform::NotificationStatus::Scheduled
                                  : Platform::NotificationStatus::NoRecord;
  }
};

struct Gallery : Platform::Gallery {
  bool succeeds = true;
  std::map<std::string, std::string> images;  // the bytes, by "album/name"
  // Counts attempts, including those that fail.
  int saves = 0;

  void SaveImage(std::string_view bytes, std::string_view album, std::string_view fileName,
                 std::function<void(bool)> done) override {
    ++saves;
    // Stored during the call, while the result comes later and reads the field again. Change it
    // between tests' saves, not while one is pending, or the two will disagree.
    if (succeeds) images[fmt::format("{}/{}", album, fileName)] = bytes;
    Later([this, done] { Raise(done, succeeds); });
  }
  std::string PlaceOf(std::string_view album) const override { return fmt::format("Photos/{}", album); }
};

// Holds one row.
struct MediaStore : Platform::MediaStore {
  int sdkLevel = kScopedStorageLevel;
  // Compared as an exact method name; a misspelt one makes nothing fail.
  std::string failing;  // the name of an operation that fails
  Values row;
  std::string bytes;
  std::filesystem::path scanned;

  int SdkLevel() const override { return sdkLevel; }
  bool HasContentResolver() const override { return failing != "HasContentResolver"; }
  Uri ImagesUri() const override { return failing == "ImagesUri" ? "" : "images"; }
  std::string PicturesDirectoryName() const override {
    return failing == "PicturesDirectoryName" ? "" : "Pictures";
  }
  std::filesystem::path PicturesDirectory() const override { return App::DataFolder() / "Pictures"; }
  std::optional<Uri> Insert(const Uri&, const Values& values) override {
    if (failing == "Insert") return std::nullopt;
    row = values;
    return "images/1";
  }
  bool CanOpen(const Uri&) const override { return failing != "CanOpen"; }
  bool Write(const Uri&, std::string_view written) override {
    // The bytes are kept even when the write reports failure, as if it broke off late. Update
    // treats its values in the same way.
    bytes = written;
    return failing != "Write";
  }
  bool Update(const Uri&, const Values& values) override {
    // Replaces the whole row instead of merging, so values given to Insert are gone unless they
    // are passed again.
    row = values;
    return failing != "Update";
  }
  // Clears the row but not the bytes, so a test checks the row to see that a failed save was
  // undone.
  void Delete(const Uri&) override { row.clear(); }
  bool ScanFile(const std::filesystem::path& file) override {
    scanned = file;
    return true;
  }
};

struct CameraFeed : Platform::CameraFeed, Entity {
  std::string device;
  Picture picture;
  int rotationAngle = 0;
  bool mirrored = false;
  bool playing = false;

  void Play() override { playing = true; }
  void Stop() override { playing = false; }
  bool IsPlaying() const override { return playing; }
  // True on each call while playing, although the picture stays the same until a test changes it.
  bool Poll() override { return playing; }
  const Picture& Frame() const override { return picture; }
  int RotationAngle() const override { return rotationAngle; }
  bool IsVerticallyMirrored() const override { return mirrored; }
};

struct Cameras : Platform::Cameras {
  std::vector<Platform::CameraDevice> devices{{"back", false}, {"front", true}};
  Vec2i size{192, 108};
  // Copied into a feed when it opens. To turn a feed that is already open, set the angle on
  // lastFeed.
  int rotationAngle = 0;
  Ref<CameraFeed> lastFeed;

  std::vector<Platform::CameraDevice> Devices() override { return devices; }
  std::unique_ptr<Platform::CameraFeed> Open(const std::string& name, Vec2i) override {
    auto feed = std::make_unique<CameraFeed>();
    feed->device = name;
    // The size asked for is ignored and the field decides: 192 by 108 gives 20736 equal pixels, so
    // the buffer always fits the stated size.
    feed->picture = {size, std::vector<uint32_t>(size.x * size.y, 0xff808080)};
    feed->rotationAngle = rotationAngle;
    // Watches the feed without owning it; the caller of Open does.
    lastFeed = *feed;
    return feed;
  }
};

struct Haptics : Platform::Haptics {
  std::vector<int> vibrations;  // milliseconds
  int selections = 0;

  void Initialize() override {}
  void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void PlaySelection() override { ++selections; }
};

struct Links : Platform::Links {
  Lines opened;
  bool opens = true;

  bool Open(const std::string& address) override {
    // Recorded even when the answer is that it could not be opened. Network settings end up in the
    // same list under a fixed name.
    opened.push_back(address);
    return opens;
  }
  bool OpenNetworkSettings() override { return Open("network settings"); }
};

struct Device : Platform::Device {
  bool reachable = true;

  bool IsReachable() const override { return reachable; }
  // Differs from the ids that Telemetry and Attribution return, so a test can tell which source an
  // id came from.
  std::string UniqueId() override { return "DEVICE"; }
  float ScreenDpi() const override { return 200; }
};

}  // namespace Fake
