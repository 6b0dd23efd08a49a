// The local services that show something.

#include <gmock/gmock.h>

#include <set>

#include "engine/engine.h"

#include "platform/look.h"
#include "platform/platform.h"
#include "tools/harness/driver.h"

namespace Platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

// Stands for the game.
struct Witness : Component {
  // Callbacks and pauses go into one list, so a test can check their order against each other.
  Lines heard;
  int frames = 0;

  void OnFrame() override { ++frames; }
  void OnPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  // The lambda takes any arguments, so it fits callbacks of different signatures. It keeps plain
  // pointers to this component and to the text, and both must outlive it.
  auto Note(const char* what) {
    return [this, what](auto...) { heard.push_back(what); };
  }
};

class LocalScreens : public testing::Test {
 protected:
  LocalScreens() { Begin(); }

  // A test that goes on listening after a Relaunch() calls this again to get a witness in the new
  // run.
  void Begin() {
    Get().promotions = {{"Stars", "ui/star"}};
    game = Scenes::Persistent().Add("game").With<Witness>();
    driver.Frames();
  }

  Lines Heard() { return std::exchange(game->heard, {}); }

  void Load(AdFormat format) {
    // The listener is filled by position, so this order must match its fields. Listening again
    // replaces the earlier callbacks: after a second Show() each event is still heard once.
    Get().ads->Listen(format, {game->Note("loaded"), game->Note("load failed"), game->Note("displayed"),
                               game->Note("display failed"), game->Note("clicked"), game->Note("reward"),
                               game->Note("hidden"), game->Note("paid")});
    Get().ads->Load(format, "unit");
    driver.Frames();
  }

  void Show(AdFormat format) {
    Load(format);
    Get().ads->Show(format, "here");
    // Half a second takes the ad past the first moments, in which it ignores taps.
    driver.Wait(0.5f);
  }

  Driver driver;
  Ref<Witness> game;
};

TEST_F(LocalScreens, AnInterstitialPausesTheGameAndIsHiddenOnlyAfterTheResume) {
  // Stopped game time must not stop the ad.
  Time::SetScale(0);
  Show(AdFormat::Interstitial);
  EXPECT_THAT(Heard(), ElementsAre("loaded", "pause", "displayed", "paid"));
  const int frames = game->frames;
  driver.Wait(1);
  EXPECT_EQ(game->frames, frames);

  driver.Click("InterstitialAd/card");
  EXPECT_THAT(Heard(), ElementsAre("resume", "hidden"));
  EXPECT_FALSE(Get().ads->IsReady(AdFormat::Interstitial));
}

// The second tap of a double tap that asked for the ad lands on it.
TEST_F(LocalScreens, AFullScreenAdTakesNoTapAtFirstAndOnlyATapThatDoesNotCloseItIsAClick) {
  for (const auto& [format, card] :
       {std::pair{AdFormat::Interstitial, "InterstitialAd/card"}, {AdFormat::Rewarded, "RewardedAd/card"}}) {
    Load(format);
    Get().ads->Show(format, "here");
    driver.Frames(2);
    Heard();
    for (const char* tap : {"btnCloseAd", card, "backdrop"}) driver.Click(tap);
    // The wait shows that the early taps do not act late. The 0.1 seconds below complete the half
    // second after which the card responds.
    driver.Wait(0.4f);
    EXPECT_THAT(Heard(), IsEmpty()) << card;

    driver.Wait(0.1f);
    driver.Click(card);
    // An interstitial's card closes it, so no click is reported. A rewarded ad's card reports one
    // and leaves the ad open until its button is used.
    if (format == AdFormat::Rewarded) {
      EXPECT_THAT(Heard(), ElementsAre("clicked"));
      driver.Click("btnCloseAd");
    }
    EXPECT_THAT(Heard(), ElementsAre("resume", "hidden")) << card;
  }
}

TEST_F(LocalScreens, ARewardedAdPaysOnceAfterThreeSecondsAndNotIfGivenUp) {
  Show(AdFormat::Rewarded);
  driver.Tap(Vec2(100, 100));
  // With the half second in Show() this makes about 2.7 seconds, just short of the reward. The
  // second ad stays up for 5.5 and pays before it is closed.
  driver.Wait(2.2f);
  driver.Click("btnCloseAd");
  EXPECT_THAT(Heard(), ElementsAre("loaded", "pause", "displayed", "paid", "resume", "hidden"));

  Show(AdFormat::Rewarded);
  Heard();
  driver.Wait(5);
  driver.Click("btnCloseAd");
  EXPECT_THAT(Heard(), ElementsAre("reward", "resume", "hidden"));
}

// Its turning rays are drawn as their beams: the sprite's square, mostly empty between them, would fill the
// whole screen once more.
TEST_F(LocalScreens, AFullScreenAdDrawsOnlyTheBeamsOfItsRays) {
  Show(AdFormat::Rewarded);
  // A threshold of zero makes the one frame drawn next record its fill shares; infinity ends the
  // recording.
  Renderer::ExplainFillOver(0);
  driver.Frames(1);
  Renderer::ExplainFillOver(std::numeric_limits<float>::infinity());
  const Renderer::FillShares shares = Renderer::TakeFillShares();
  const auto rays =
      std::ranges::find_if(shares, [](const auto& share) { return share.first.ends_with("/rays"); });
  ASSERT_NE(rays, shares.end());
  EXPECT_LT(rays->second, 0.7f);
}

TEST_F(LocalScreens, FillAndFailureAreSettings) {
  Get().settings.ads.rewarded.fill = false;
  Get().settings.ads.interstitial.failDisplay = true;
  Show(AdFormat::Rewarded);
  Show(AdFormat::Interstitial);
  Get().settings.reachable = false;
  Show(AdFormat::AppOpen);
  // Showing a format that has not loaded raises nothing, so the rewarded ad leaves only its failed
  // load. An interstitial that fails to display does not pause the game either.
  EXPECT_THAT(Heard(), ElementsAre("load failed", "loaded", "display failed", "load failed"));
}

TEST_F(LocalScreens, ViewsKeepToTheirSpaceAndPayAtEachRefresh) {
  for (const auto& [format, name, height] : {std::tuple{AdFormat::Banner, "BannerAd/card", kBannerHeight},
                                             {AdFormat::MRec, "MRecAd/card", kRectangleAdHeight}}) {
    Get().ads->SetViewVisible(format, true);
    Load(format);
    // Long enough for one refresh and too short for two: the first impression pays, then the
    // refresh, without another load event.
    driver.Wait(31);
    EXPECT_LE(ScreenRect(Driver::Get(name))->max.y, height);
    Get().ads->SetViewVisible(format, false);
    EXPECT_FALSE(Driver::Find(name));
    EXPECT_THAT(Heard(), ElementsAre("loaded", "paid", "paid"));
  }
}

TEST_F(LocalScreens, StackedBannersShareOneCard) {
  const int before = Scenes::ObjectCount();
  std::vector<std::unique_ptr<NetworkAd>> banners;
  std::set<int> counts;
  for (int i = 0; i < 3; ++i) {
    banners.emplace_back(Get().adNetwork->CreateBanner("unit"))->Load();
    driver.Wait(5);
    // The set keeps distinct counts. A single element at the end means that one, two and three
    // banners, and the two left after a removal, all came to the same number of objects.
    counts.insert(Scenes::ObjectCount());
  }
  banners.pop_back();
  driver.Frames(2);
  counts.insert(Scenes::ObjectCount());
  EXPECT_THAT(counts, ElementsAre(testing::Gt(before)));

  for (const auto& banner : banners) banner->Hide();
  EXPECT_FALSE(Driver::Find("CollapsibleBannerAd"));
}

TEST_F(LocalScreens, ConsentIsAskedOnceWhateverTheAnswer) {
  const auto check = [&] {
    Get().consent->Update({}, [&](auto) { Get().consent->ShowFormIfRequired(game->Note("done")); });
    driver.Wait(0.5f);
  };
  check();
  EXPECT_THAT(Heard(), IsEmpty());
  driver.Click("btnConsentRefuse");
  EXPECT_THAT(Heard(), ElementsAre("done"));

  driver.Relaunch();
  Begin();
  // The refusal was stored as an answer, so in the new run the form step finishes without a button
  // to click.
  check();
  EXPECT_THAT(Heard(), ElementsAre("done"));
  EXPECT_EQ(Get().consent->Status(), ConsentStatus::Obtained);
}

TEST_F(LocalScreens, APermissionCanBeAskedForAgainUntilItIsGranted) {
  // A refusal must leave the dialog available, or there would be no second button to click. The
  // game resumes before it hears the answer.
  for (const char* button : {"btnDeny", "btnAllow"}) {
    Get().permissions->Request(kCameraPermission,
                               [&](bool granted) { game->heard.push_back(granted ? "yes" : "no"); });
    driver.Wait(0.5f);
    driver.Click(button);
  }
  EXPECT_THAT(Heard(), ElementsAre("pause", "resume", "no", "pause", "resume", "yes"));
  driver.Relaunch();
  EXPECT_TRUE(Get().permissions->IsGranted(kCameraPermission));
  EXPECT_FALSE(Get().permissions->IsGranted(kMicrophonePermission));
}

TEST_F(LocalScreens, TheReviewDialogStaysAwayOnceThePlayerHasRated) {
  const auto review = [&] {
    Get().storeReview->Request(
        [&](auto, int ticket) { Get().storeReview->Launch(ticket, game->Note("done")); });
    driver.Wait(0.5f);
  };
  review();
  driver.Click("btnReviewLater");
  review();
  driver.Click("btnReviewRate");
  // After a rating no dialog needs an answer, yet the caller still gets its "done"; a game waiting
  // for it would otherwise be stuck.
  review();
  EXPECT_THAT(Heard(), ElementsAre("done", "done", "done"));
}

TEST_F(LocalScreens, NotificationsOutliveTheRunAndOnlyThoseDueInPlayAreDelivered) {
  Get().notifications->RequestPermission([](bool) {});
  driver.Wait(0.5f);
  driver.Click("btnAllow");
  Get().notifications->RegisterChannel({"news"});
  const auto send = [](const char* title, int hours, const char* channel = "news") {
    return Get().notifications->Send({.title = title, .fireTime = Clock::Plus(Clock::Now(), hours * 3600)},
                                     channel);
  };
  // Due at hour 1, the next two at hour 3. After the relaunch the clock goes to 2, where "Missed"
  // has expired, and then to 4, where "Seen" is delivered and the cancelled one is not.
  send("Missed", 1);
  const int id = send("Seen", 3).value();
  Get().notifications->Cancel(send("Cancelled", 3).value());
  EXPECT_FALSE(send("Lost", 3, "unregistered"));

  driver.Relaunch();
  Begin();
  Clock::Advance(2 * 3600);
  Get().notifications->expired.Add(*game, game->Note("expired"));
  Get().notifications->delivered.Add(*game, game->Note("delivered"));
  Get().notifications->RegisterChannel({"news"});
  driver.Frames();
  EXPECT_THAT(Heard(), ElementsAre("expired"));

  Clock::Advance(2 * 3600);
  driver.Frames();
  EXPECT_THAT(Heard(), ElementsAre("delivered"));
  // The id was given out in the run before and must still name the same notification.
  EXPECT_EQ(Get().notifications->Status(id), NotificationStatus::Delivered);
  EXPECT_EQ(Driver::Get("Notification/txtTitle").Get<Label>()->text, "Seen");
  driver.Wait(5);
  EXPECT_FALSE(Driver::Find("Notification"));
}

}  // namespace
}  // namespace Platform
