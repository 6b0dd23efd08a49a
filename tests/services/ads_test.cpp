/*
 * Checks when the game loads, shows and pays for ads. The Ads tests run it against fakes: they
 * make a format ready with Fill(), fire its listener events by hand and compare the calls and
 * logged events that result. AdCalls() and Sent() hand over what has come since they were last
 * read, so each check sees only its own step and an unread line turns up in the next one. The
 * LocalAds tests use the local networks and look at what is on the screen.
 */
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "services/ads/ad_manager.h"
#include "services/ads/app_open_ad_manager.h"
#include "services/ads/collapsible_banner_controller.h"
#include "services/ads/mediation_controller.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/ads/ui_tea_break.h"
#include "services/consent_manager.h"
#include "services/popup_gdpr.h"
#include "shell_ui/popup_dialog.h"
#include "tests/services/faked_game.h"

namespace Pelquin {
namespace {

using namespace PelquinAdManager;
using enum Platform::AdFormat;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class Ads : public FakedGame {
 protected:
  RewardAdStatus AskForReward(bool isAutoLog = true) {
    // A reward is dropped when its asker is destroyed, so a test that did so gets a new one at the
    // next request.
    if (!asker) asker = Scenes::Persistent().Add("asker");
    return ShowAdsReward(
        asker, [this] { ++rewards; }, "video_x", isAutoLog);
  }

  // Without the collapsible banner that the first screen asks for.
  void BootWithoutViews() {
    Boot();
    CollapsibleBannerController::Instance()->DestroyBannerView(true);
    network->ads.clear();
  }

  static void Resume() {
    App::Pause();
    App::Resume();
  }

  Ref<Object> asker;
  int rewards = 0;
};

TEST_F(Ads, TheFlagsSayWhichFormatsAreSetUp) {
  game.Boot();
  EXPECT_THAT(AdCalls(), ElementsAre("load AppOpen", "load Interstitial", "load Rewarded", "create Banner",
                                     "create MRec"));
  EXPECT_THAT(ads->visible, ElementsAre(Banner));
  EXPECT_EQ(ads->userId, "ATTRIBUTION");

  Relaunch();
  game.Launch();
  // Set before the second in which the formats are set up. These flags leave out the rewarded
  // video, the banner and the rectangle; the app-open ad loads all the same.
  game.The<MediationController>().TypeAdsUse = TypeAds::Inter | TypeAds::Inter_Reward;
  game.Wait(1);
  EXPECT_THAT(AdCalls(), ElementsAre("load AppOpen", "load Interstitial", "load RewardedInterstitial"));
}

TEST_F(Ads, ForcingSkipsTheLevelGateButNotTheClock) {
  Boot();
  // The gate opens at level 4, or at 3 when forced. The clock wants its 30 seconds either way: 30
  // shows, 29.9 does not. The last row puts the restart 500 seconds into the future, as after a
  // system clock was set back, and still shows nothing.
  const struct {
    int level;
    bool forced;
    double secondsSinceRestart;
    bool shows;
  } cases[] = {{3, false, 60, false},
               {3, true, 60, true},
               {4, false, 30, true},
               {4, true, 29.9, false},
               {4, true, -500, false}};
  for (const auto& [level, forced, seconds, shows] : cases) {
    SCOPED_TRACE(fmt::format("level {} forced {} after {}", level, forced, seconds));
    PlayerDataManager::Instance()->SetDisplayLevel(level);
    Clocks().cappedTime = Clock::Plus(Clock::Now(), -seconds);
    ads->Fill(Interstitial);
    ShowInterstitial("inter_x", forced);
    EXPECT_EQ(AdCalls(), shows ? Fake::Lines{"show Interstitial inter_x"} : Fake::Lines{});
    EXPECT_EQ(Sent(), shows ? Fake::Lines{"inter_x"} : Fake::Lines{});
  }
}

TEST_F(Ads, EachClockHasItsIntervalAndAClosedAdRestartsTheRightOnes) {
  const auto capping = [] {
    return std::array{IsCappingCollab(), IsCapping(), IsCappingNormal(), IsCappingFruit()};
  };
  EXPECT_THAT(capping(), ElementsAre(false, false, false, false));
  remote->fetched = {{"config_capping_time_inter_ads_normal", "20"}};
  Boot();
  EXPECT_THAT(capping(), ElementsAre(true, true, true, true));
  Clock::Advance(21);
  // After 21 seconds the third clock has passed its configured 20 and the first has run out as
  // well; the other two still hold.
  EXPECT_THAT(capping(), ElementsAre(false, true, false, true));

  // Closing an interstitial or earning a reward restarts the interstitial clocks but leaves the
  // first, the collapsible banner's, alone. A closed app-open ad restarts that one.
  for (const auto& restart : {ads->on[Interstitial].hidden, ads->on[Rewarded].rewardReceived}) {
    Clock::Advance(45);
    restart();
    EXPECT_THAT(capping(), ElementsAre(false, true, true, true));
  }
  ads->on[AppOpen].hidden();
  EXPECT_TRUE(IsCappingCollab());
}

TEST_F(Ads, AnInterstitialThatIsNotReadyIsLoadedAndStillLogged) {
  Boot();
  Clock::Advance(60);
  ShowInterstitial("inter_x", true);
  EXPECT_THAT(AdCalls(), ElementsAre("load Interstitial"));
  // The placement is logged although nothing was shown, since gate and clock had let it through.
  // The clock is not restarted, so the next attempt need not wait.
  EXPECT_THAT(Sent(), ElementsAre("Monetize_no_interstitial", "inter_x"));
  EXPECT_FALSE(IsCapping());

  AdManager::Instance()->onClosed = [&] { ++rewards; };
  // NO_AD counts as shown and closed at once, so onClosed runs; BANNER is refused and leaves it
  // silent. The reward counter merely counts those calls.
  EXPECT_TRUE(AdManager::Instance()->ShowAd("p", AdEnums::NO_AD));
  EXPECT_FALSE(AdManager::Instance()->ShowAd("p", AdEnums::BANNER));
  EXPECT_EQ(rewards, 1);
  EXPECT_THAT(AdCalls(), IsEmpty());
}

TEST_F(Ads, ARewardedRequestWithoutAnAdSaysWhy) {
  Boot();
  // With no video the request falls back to an interstitial. Each miss logs its own event, and the
  // lack of both a third.
  EXPECT_EQ(AskForReward(), RewardAdStatus::NoVideoNoInterstitialReward);
  EXPECT_EQ(UI::PopupDialogCanvas::Instance()->text->text, "No Video!");
  EXPECT_THAT(Sent(), ElementsAre("Monetize_no_reward", "Monetize_no_interstitial",
                                  "Monetize_no_reward_no_interstitial"));
  AskForReward(false);
  EXPECT_THAT(Sent(), IsEmpty());

  device->reachable = false;
  ads->Fill(Rewarded);
  EXPECT_EQ(AskForReward(), RewardAdStatus::NoInternet);
  EXPECT_EQ(UI::PopupDialogCanvas::Instance()->text->text, "No Internet!");
  EXPECT_THAT(Sent(), ElementsAre("Monetize_reward_no_internet", "Monetize_interstitial_no_internet"));
}

TEST_F(Ads, AVideoPaysOnItsRewardEventUnlessTheAskerHasGone) {
  Boot();
  ads->Fill(Rewarded);
  EXPECT_EQ(AskForReward(), RewardAdStatus::ShowVideoReward);
  EXPECT_EQ(rewards, 0);
  ads->on[Rewarded].rewardReceived();
  EXPECT_EQ(rewards, 1);
  EXPECT_THAT(Sent(), ElementsAre("vd_video_x"));

  ads->Fill(Rewarded);
  AskForReward();
  // With the asker gone the event neither pays nor logs; vd_video_x goes out with the reward, not
  // with the show.
  asker->DestroyNow();
  ads->on[Rewarded].rewardReceived();
  EXPECT_EQ(rewards, 1);
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(Ads, ABackupInterstitialPaysOnceAndNotAtAllIfItFailedToDisplay) {
  Boot();
  ads->Fill(Interstitial);
  // This works right after Boot(), which has only just started the interstitial clocks: the backup
  // does not wait for them.
  EXPECT_EQ(AskForReward(), RewardAdStatus::ShowInterstitialReward);
  ads->on[Interstitial].hidden();
  // The first event used up the waiting reward. Further down, displayFailed discards it, so hidden
  // finds nothing to pay.
  ads->on[Interstitial].hidden();
  EXPECT_EQ(rewards, 1);
  EXPECT_THAT(Sent(), ElementsAre("Monetize_no_reward"));

  ads->Fill(Interstitial);
  AskForReward();
  ads->on[Interstitial].displayFailed("broken");
  ads->on[Interstitial].hidden();
  EXPECT_EQ(rewards, 1);
}

TEST_F(Ads, FailedLoadsBackOffUpToAMinuteAndASuccessStartsAfresh) {
  Boot();
  const auto secondsToRetry = [&] {
    const double start = Time::Now();
    ads->on[Rewarded].loadFailed("NoFill");
    game.Await(
        "the retry", [&] { return !AdCalls().empty(); }, 70);
    return std::lround(Time::Now() - start);
  };
  // The wait doubles with each failure from 2 seconds to 64 and stays there, so the sixth and
  // seventh are equal. Rounding removes the fraction that whole frames add.
  for (const int seconds : {2, 4, 8, 16, 32, 64, 64}) EXPECT_EQ(secondsToRetry(), seconds);
  ads->Fill(Rewarded);
  EXPECT_EQ(secondsToRetry(), 2);
}

TEST_F(Ads, OnlyARealReturnShowsTheAppOpenAd) {
  Boot();
  ads->Fill(AppOpen);
  ads->Fill(Rewarded);
  AskForReward();
  // This return comes from the game's own video, the next from a permission request, and neither
  // may bring up an ad. By the plain returns further down both excuses are spent.
  Resume();
  Utilities::Helper::IsPausePermission() = true;
  Resume();
  EXPECT_THAT(AdCalls(), ElementsAre("show Rewarded video_x"));
  Resume();
  Resume();
  EXPECT_THAT(AdCalls(), ElementsAre("show AppOpen ", "load AppOpen"));
}

TEST_F(Ads, TheRectangleAndTheTwoBannersTakeTurns) {
  BootWithoutViews();
  AdManager& facade = AdManager::Instance();
  ads->Fill(MRec);
  facade.ShowMREC(true);
  EXPECT_THAT(ads->visible, ElementsAre(MRec));

  LoadBannerCollab(true);
  // The rectangle is up, so this failure must not bring the plain banner out beside it; the banner
  // appears once the rectangle goes.
  network->ads.back()->listener.loadFailed("NoFill");
  EXPECT_THAT(ads->visible, ElementsAre(MRec));
  facade.ShowMREC(false);
  EXPECT_THAT(ads->visible, ElementsAre(Banner));

  LoadBannerCollab(true);
  Fake::NetworkAd& collapsible = network->ads.back();
  EXPECT_EQ(collapsible.extras["collapsible"], "bottom");
  collapsible.listener.loaded();
  facade.ShowMREC(true);
  EXPECT_FALSE(collapsible.visible);
  facade.ShowMREC(false);
  EXPECT_TRUE(collapsible.visible);
  EXPECT_THAT(ads->visible, IsEmpty());

  // Passing false respects the clock: no third banner now, one after 15 seconds, whereas true
  // loaded two in a row. When the third fails, the plain banner replaces the old collapsible one.
  LoadBannerCollab(false);
  EXPECT_EQ(Count(network->ads), 2);
  Clock::Advance(15);
  LoadBannerCollab(false);
  network->ads.at(2)->listener.loadFailed("NoFill");
  EXPECT_FALSE(collapsible.visible);
  EXPECT_THAT(ads->visible, ElementsAre(Banner));
}

TEST_F(Ads, TheTwelfthBannerViewPrunesAllButTheEleventh) {
  BootWithoutViews();
  // Destroyed ads leave empty references in the list, so indices stay put: after the twelfth call
  // only 10 and 11 are alive.
  const auto alive = [&] {
    return std::ranges::count_if(network->ads, [](const auto& ad) { return bool(ad); });
  };
  for (int i = 0; i < 11; ++i) LoadBannerCollab(true);
  EXPECT_EQ(alive(), 11);
  LoadBannerCollab(true);
  EXPECT_EQ(alive(), 2);
  EXPECT_TRUE(network->ads[10]);
}

TEST_F(Ads, TheBorderFollowsTheBannerOrElseTheScreensWidth) {
  Boot();
  BlackBorderBanner& border = BlackBorderBanner::Instance();
  EXPECT_EQ(border.GetBorderBannerHeight(), 0);
  Screen::SetWindowSize({720, 1280});
  // The network has given no banner height yet, so the width decides: 720 pixels give 100, 728
  // give 180.
  EXPECT_EQ(border.GetHeightInPixel(), 100);
  Screen::SetWindowSize({728, 1300});
  EXPECT_EQ(border.GetHeightInPixel(), 180);
  ads->bannerHeight = 70;
  border.ToggleBorder(true);
  EXPECT_EQ(border.GetBorderBannerHeight(), 140);
}

TEST_F(Ads, TheTeaBreakFreezesTheGameCountsDownAndShowsOneAd) {
  Boot();
  Clock::Advance(31);
  ShowInterstitialInGame("inter_ingame");
  EXPECT_THAT(AdCalls(), ElementsAre("load Interstitial"));
  ads->Fill(Interstitial);
  ShowInterstitialInGameFruit("inter_fruit");
  EXPECT_FALSE(game.IsShowing("teaBreakPanel"));

  // The second request, made during the countdown, must start nothing: a single show follows.
  ShowInterstitialInGame("inter_ingame");
  ShowInterstitialInGame("inter_ingame");
  for (const auto& [seconds, text] : {std::pair{0.4f, "3"}, {1, "2"}, {1, "1"}}) {
    game.Wait(seconds);
    EXPECT_EQ(game.TextOf("txtTeaBreakCountDown"), text);
  }
  EXPECT_THAT(AdCalls(), IsEmpty());
  // The waits come to 2.7 seconds in all. Game time is still frozen when the ad shows and runs
  // again by the time the panel has gone.
  game.Wait(0.3f);
  EXPECT_THAT(AdCalls(), ElementsAre("show Interstitial inter_ingame"));
  EXPECT_THAT(Sent(), ElementsAre("inter_ingame"));
  EXPECT_EQ(Time::Scale(), 0);
  game.Wait(0.5f);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(game.IsShowing("teaBreakPanel"));
}

TEST_F(Ads, TheSecondNetworksAppOpenAdReportsItsRevenueAndReloads) {
  AppOpenAdManager& manager = AppOpenAdManager::Instance();
  manager.ShowAdIfAvailable();
  Fake::NetworkAd& ad = network->ads.at(0);
  ad.listener.loaded();
  manager.ShowAdIfAvailable();
  EXPECT_TRUE(ad.visible);
  // Revenue arrives in millionths: 250,000 becomes 0.25.
  ad.listener.paid(250'000, "USD");
  EXPECT_EQ(attribution->revenue.at(0).network, "appopenads");
  EXPECT_EQ(attribution->revenue.at(0).revenue, 0.25);
  Platform::Raise(ad.listener.fullScreenClosed);
  EXPECT_FALSE(manager.IsAdAvailable());
  EXPECT_EQ(Count(network->ads), 2);
}

TEST_F(Ads, TheConsentCheckEndsExactlyOnceWhateverHappens) {
  using Error = std::optional<std::string>;
  // A failed update skips the form, while a failed form has been asked for. InitDone must run in
  // both cases, or whatever waits for the check would never go on.
  for (const auto& [updateError, formError, forms] :
       {std::tuple<Error, Error, int>{{}, {}, 1}, {"offline", {}, 0}, {{}, "no form", 1}}) {
    consent->updateError = updateError;
    consent->formError = formError;
    consent->formsAskedFor = 0;
    int ends = 0;
    auto& manager = Scenes::Persistent().Add("consent").With<ConsentManager>();
    manager.InitDone = [&] { ++ends; };
    manager.CheckGDPR();
    game.Frames(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(consent->formsAskedFor, forms);
  }
}

TEST_F(Ads, TheOldConsentPopupOpensOnceAndStoresTheAnswer) {
  Boot();
  PopupGDPR& popup = AddPopupGDPR(Scenes::Persistent().Add("canvas").With<Canvas>(100).Owner());
  EXPECT_FALSE(popup.IsChecked());
  EXPECT_EQ(popup.txtName->text, "Thanks for playing\nPelquin Mini Games");
  game.Wait(0.5f);
  game.Click("btnNoAgree");
  EXPECT_EQ(Store::GetInt("agreeGDPR"), 2);
  EXPECT_TRUE(popup.IsChecked());
  EXPECT_FALSE(popup.IsShow());
}

// With the local networks, as a player has them.

TEST(LocalAds, TheAppOpenAdComesFromTheSecondLaunchOnAndOnlyOnce) {
  GameDriver game;
  // Keeps the driver from closing ads by itself, so that the test can see them.
  game.closesAds = false;
  game.Launch();
  game.ClickWhenReady("btnConsentAccept");
  EXPECT_FALSE(game.WaitUntil([&] { return game.IsShowing("AppOpenAd"); }, 10));
  EXPECT_NE(game.IsShowing("BannerAd"), game.IsShowing("CollapsibleBannerAd"));

  game.Relaunch();
  game.Launch();
  game.ClickWhenReady("AppOpenAd/btnCloseAd");
  EXPECT_FALSE(game.WaitUntil([&] { return game.IsShowing("btnCloseAd"); }, 10));
}

TEST(LocalAds, AnOfflineLaunchGetsPastTheSplashToTheNotice) {
  GameDriver game;
  Platform::Get().settings.reachable = false;
  game.Boot();
  game.ClickWhenReady("btnOpenSetting");
  EXPECT_FALSE(game.IsShowing("BannerAd") || game.IsShowing("CollapsibleBannerAd"));
}

TEST(LocalAds, TheBannerThatAnEndScreenAsksForWaitsUntilTheRectangleHasGone) {
  GameDriver game;
  game.Boot();
  LoadBannerCollab(true);
  AdManager::Instance()->ShowMREC(true);
  game.Wait(20);
  // The 20 seconds outlast the banner's clock, and a banner still hidden has not restarted it. The
  // clock starts again when the banner appears.
  EXPECT_TRUE(game.IsShowing("MRecAd") && !game.IsShowing("CollapsibleBannerAd") && !IsCappingCollab());
  AdManager::Instance()->ShowMREC(false);
  game.Frames(2);
  EXPECT_TRUE(!game.IsShowing("MRecAd") && game.IsShowing("CollapsibleBannerAd") && IsCappingCollab());
}

TEST(LocalAds, ARectangleSetUpAgainReportsEachImpressionOnce) {
  GameDriver game;
  auto& attribution = Fake::Install<Fake::Attribution>(Platform::Get().attribution);
  // The first call finds no ad, so the second sets the rectangle up again; callbacks added twice
  // would report the one impression twice.
  Platform::Get().settings.ads.mrec.fill = false;
  game.Boot();
  AdManager::Instance()->ShowMREC(true);
  game.Frames(3);
  Platform::Get().settings.ads.mrec.fill = true;
  attribution.revenue.clear();
  AdManager::Instance()->ShowMREC(true);
  game.Frames(3);
  EXPECT_TRUE(game.IsShowing("MRecAd"));
  EXPECT_FALSE(game.IsShowing("BannerAd") || game.IsShowing("CollapsibleBannerAd"));
  ASSERT_EQ(Count(attribution.revenue), 1);
  EXPECT_THAT(attribution.revenue[0].parameters, Contains(testing::Pair("ad_type", "mRecAds")));
}

}  // namespace
}  // namespace Pelquin
