/*
 * Boots the game, or calls single reporting functions, against faked services and compares the
 * exact lines that reach telemetry, attribution and the web. A test fills the fakes, the store or
 * the settings before the code that reads them runs. Boot discards what the start itself sent, so
 * the tests about the start call game.Boot instead. Payments enter through the faked ad callbacks
 * and come out as telemetry lines and attribution revenue. Sent() empties the list it returns, so
 * each comparison covers what arrived since the last one. The second group reads remote values and
 * their fallbacks.
 */
#include "services/analytics/analytics.h"

#include "engine/engine.h"
#include "services/analytics/analytics_revenue_ads.h"
#include "services/analytics/service_loggers.h"
#include "services/analytics/user_properties.h"
#include "services/remote_config.h"
#include "tests/services/faked_game.h"

namespace {

using namespace Brisol::Analytics::Runtime;
using namespace BrisolRemoteConfig;
using namespace std::chrono_literals;
using enum Platform::AdFormat;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::StartsWith;

class Reporting : public FakedGame {
 protected:
  // Fires the callback for this format, so a payment takes the path of a real ad. The mixed case
  // of "Here" and "Net" shows who gets lowered text: telemetry reports 'here', attribution "Here".
  void Pay(Platform::AdFormat format, double revenue) {
    ads->on[format].revenuePaid({"unit", "Here", "Net", revenue});
  }

  const ImpressionData impression{"NZ", "Net", "unit", "here", 0.5, "banner"};
};

TEST_F(Reporting, TheStartSendsIdentityPropertiesAndTwoEventsInOrder) {
  Platform::Get().settings.attributionDevKey = "key";
  Platform::Get().settings.attributionAppId = "app";
  game.Boot();
  const std::string id = Store::GetString("user_guid");
  EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
  EXPECT_THAT(attribution->calls,
              ElementsAre("debug false", "initialize key app", "customer " + id, "start", "start revenue"));
  // Keeps the user line, four properties and two events, and drops what the start sends after
  // them. A shorter list would be padded with empty lines and fail the comparison.
  telemetry->sent.resize(7);
  EXPECT_THAT(Sent(),
              ElementsAre("user " + id, "property days_playing=1", "property install_version=1.0.2",
                          "property level_reach=1", "property user_type=default", "brisol_session_start",
                          "attribution_info attribution_id='attribution' brisol_id='" + id +
                              "' device_id='device' installation_id='installation'"));
  EXPECT_THAT(remote->fetches, ElementsAre(3h));
}

TEST_F(Reporting, WithoutTheAnalyticsServiceOnlyAttributionHearsAnything) {
  telemetry->available = false;
  // The active value is 1, so the fallback of 5 below shows that remote values are not set up
  // either when telemetry is unavailable.
  remote->active = {{"key", "1"}};
  game.Boot();
  Analytics::LogEndGameWin(3);
  Pay(Interstitial, 1);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(GetIntConfig("key", 5), 5);
  EXPECT_EQ(Count(attribution->revenue), 1);
  EXPECT_FALSE(Store::Has("TelemetryAdsThresholdCount"));
}

TEST_F(Reporting, GameEventsLeaveUnderTheirExactNames) {
  Boot();
  using namespace Analytics;
  LogEndGameGeneral(1, true, "silent");
  // The call before this line sends nothing, as "silent" is missing from the expected lines. The
  // value takes effect at once, without another fetch, and "false" lets the next call through.
  remote->active = {{"config_off_fire_old_event", "false"}};
  LogEndGameGeneral(1, false, "f_puzzle");
  LogEndGameWin(3);
  LogEndGameDoRe(2, false);
  LogEndGameRedLight(0, false);
  LogEndGameOneLine("Medium", 7);
  LogEventLevelStart(4, "Easy");
  LogEventWatchVideo("Gift");
  EXPECT_THAT(Sent(),
              ElementsAre("level_lose_f_puzzle_200028 level='1'", "level_win_20002 level='3'",
                          "level_voice_dore_20002 level='2'", "level_lose_red_20002 level='0'",
                          "lvl_win_1line_Medium_20002 level='7'", "level_start level=4 mode_play='Easy'",
                          "event_watch_video watch_video='Gift'"));
}

TEST_F(Reporting, AnImpressionGoesToBothServices) {
  Boot();
  Pay(Banner, 0.5);
  const std::string parameters =
      " location='here' type='banner' value=0.5 source='net' platform='mediation' currency='USD'";
  EXPECT_THAT(Sent(), ElementsAre("ad_impression" + parameters, "ad_impression_retarget" + parameters,
                                  "ad_impression_Mediation" + parameters));
  // This banner payment leaves no threshold count in the store, unlike the MRec payments that the
  // threshold test sums.
  EXPECT_FALSE(Store::Has("TelemetryAdsThresholdCount"));
  EXPECT_THAT(attribution->revenue.at(0).parameters,
              ElementsAre(Pair("country", "NZ"), Pair("ad_unit", "unit"), Pair("ad_type", "banner"),
                          Pair("placement", "Here")));
  Pay(AppOpen, 0.5);
  EXPECT_THAT(attribution->revenue.at(1).parameters, testing::Not(Contains(testing::Key("ad_type"))));

  // Payments are recorded in attribution->revenue, so calls holds just the lines of these three
  // callbacks.
  ads->on[Interstitial].displayed();
  ads->on[Interstitial].clicked();
  ads->on[Rewarded].clicked();
  EXPECT_THAT(attribution->calls,
              ElementsAre(StartsWith("event_interstitial_ad_impression event_interstitial_ad_impression="),
                          "event_interstitial_ad_clicked interstitial_ad_clicked=interstitial_ad_clicked",
                          "event_video_reward_clicked clicked_video=clicked_video"));
}

// The thresholds count payments, not dollars, and each keeps its own sum. With payments of 1 to 10
// dollars, threshold 3 reports 1+2+3=6, 4+5+6=15 and 7+8+9=24, threshold 5 reports 15 and 40, and
// threshold 10 reports 55.
TEST_F(Reporting, ThresholdSumsRunOnAcrossLaunches) {
  Boot();
  Fake::Lines thresholds;
  for (int dollars = 1; dollars <= 10; ++dollars) {
    if (dollars == 5) {
      // The relaunch falls inside an open group of 3, of 5 and of 10 payments, so a sum kept in
      // memory alone would lose the first four dollars.
      Relaunch();
      Boot();
    }
    Pay(MRec, dollars);
    for (const std::string& line : Sent()) {
      // The prefix is 24 characters long, so the cut keeps the text from the threshold number up
      // to the source, as in "3 location='here' type='unknown' value=6".
      if (line.starts_with("ad_impression_threshold_"))
        thresholds.push_back(line.substr(24, line.find(" source") - 24));
    }
  }
  const auto sum = [](int threshold, int value) {
    return fmt::format("{} location='here' type='unknown' value={}", threshold, value);
  };
  EXPECT_THAT(thresholds,
              ElementsAre(sum(3, 6), sum(5, 15), sum(3, 15), sum(3, 24), sum(5, 40), sum(10, 55)));
}

TEST_F(Reporting, TheLibraryLowersNamesAndTextsAndRejectsAnUnknownAction) {
  Brisol::Extensions::Telemetry::TelemetryService service;
  // A parameter with a name but no value is left out, and a number passes through unchanged.
  service.SubscribeCustom({"Big", {{"Text", "ABC"}, {"Skipped"}, {"Count", int64_t{2}}}});
  service.SubscribeAds({.ActionType = AdsActionType::ButtonClicked,
                        .AdsType = AdsType::Video,
                        .Placement = "Shop",
                        .Status = AdsStatus::NoAds},
                       {});
  service.SubscribeAds({AdsActionType::Completed, AdsType::Video, "Net", "Med", 0.5, "Shop", 3},
                       {{"X", 1.5}});
  EXPECT_THAT(Sent(),
              ElementsAre("big text='abc' count=2",
                          "brisol_ad_button_clicked status='noads' location='shop' type='video'",
                          "brisol_ad_hidden source='net' platform='med' value=0.5 duration=3 currency='USD' "
                          "location='shop' type='video' x=1.5"));
  // The action of an empty ad event has no event name, so the call throws instead of sending a
  // line.
  EXPECT_THROW(service.SubscribeAds({}, {}), std::out_of_range);
}

TEST_F(Reporting, DaysAreCountedByUtcDateAndDamagedValuesAreReplaced) {
  using namespace std::chrono;
  const sys_days day = 2026y / March / 14;
  // February has no 31st, so the stored text counts as no date and the days start again at 1.
  Store::SetString("last_played_date", "2026-02-31");
  EXPECT_EQ(LoginDaysController::GetDaysPLaying(day + 1h), 1);
  EXPECT_EQ(LoginDaysController::GetDaysPLaying(day + 23h), 1);
  EXPECT_EQ(LoginDaysController::GetDaysPLaying(day + 24h), 2);
  // A clock set back two days neither adds a day nor moves the stored date, which stays at the
  // latest day seen.
  EXPECT_EQ(LoginDaysController::GetDaysPLaying(day - 48h), 2);
  EXPECT_EQ(Store::GetString("last_played_date"), "2026-03-15");

  // A stored install version outlives updates: "0.9" comes back although the running game reports
  // 1.0.2.
  Store::SetString("install_version", "0.9");
  EXPECT_EQ(InstallVersionController::GetVersion(), "0.9");
  // A damaged id is replaced by a new one, which must be stored, or the second call would give
  // another id.
  Store::SetString("user_guid", "not-a-guid");
  const std::string id = UserIdController::UserId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(UserIdController::UserId(), id);
}

// Each report adds 0.5. The first stays below a dollar, and the second reaches 1 and is sent. The
// third is sent for the new day with only its own 0.5, so the sum restarted after the report.
TEST_F(Reporting, TheOldThresholdReportWaitsForADollarOrANewDay) {
  const auto report = [&] {
    AnalyticsRevenueAds::SendEventThreshold(impression, AnalyticsRevenueAds::AdFormat::banner);
    return Sent();
  };
  EXPECT_THAT(report(), IsEmpty());
  EXPECT_THAT(report(), ElementsAre(HasSubstr(" value=1 ")));
  // Noon plus 13 hours is one in the morning of the next day.
  Clock::Advance(13 * 3600);  // from noon
  EXPECT_THAT(report(), ElementsAre(HasSubstr(" value=0.5 ")));
  EXPECT_THAT(report(), IsEmpty());
}

TEST_F(Reporting, NothingIsPostedWithoutAnEndpoint) {
  auto& web = Fake::Install<Fake::Web>(Platform::Get().web);
  AnalyticsRevenueAds::Init();
  game.Frames();
  // With no endpoint set this call posts nothing, so the single address below belongs to the
  // second call.
  AnalyticsRevenueAds::SendEventServer(impression, {});
  Platform::Get().settings.collectionEndpoint = "https://example.org:2688";
  AnalyticsRevenueAds::SendEventServer(impression, {});
  EXPECT_THAT(web.addresses, ElementsAre("https://example.org:2688/api/telemetry_analystic"));
  // The posted ids keep their upper case, while the telemetry line at the start shows the same ids
  // lowered.
  EXPECT_THAT(web.posted, testing::IsSupersetOf({Pair("value", "0.5"), Pair("attribution_id", "ATTRIBUTION"),
                                                 Pair("telemetry_id", "INSTALLATION")}));
}

using RemoteValues = FakedGame;

TEST_F(RemoteValues, GettersFallBackUntilTheSetUpAndForAValueOfTheWrongKind) {
  remote->active = remote->fetched = {{"int", "7"}, {"float", "2.5"}, {"bool", "False"}, {"text", "abc"}};
  // The value is already active in the fake, yet the fallback comes back until the start has set
  // up remote values.
  EXPECT_EQ(GetIntConfig("int", 30), 30);
  Boot();
  EXPECT_EQ(GetIntConfig("int", 30), 7);
  EXPECT_EQ(GetFloatConfig("float", 1), 2.5f);
  EXPECT_FALSE(GetBoolConfig("bool", true));
  EXPECT_EQ(GetStringConfig("text", "-"), "abc");
  EXPECT_EQ(GetStringConfig("absent", "-"), "-");
  // Neither the early read nor the absent key counts as a problem. Taking the problems also
  // empties the list for the check below.
  EXPECT_THAT(Log::TakeProblems(), IsEmpty());

  // "2.5" is not cut down to 2 for an int; the fallback is used. Three misreads leave two
  // problems, one for each key, though "text" is misread twice.
  EXPECT_EQ(GetIntConfig("float", 30), 30);
  EXPECT_EQ(GetFloatConfig("text", 1), 1);
  EXPECT_TRUE(GetBoolConfig("text", true));
  EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr("\"float\""), HasSubstr("\"text\"")));
}

TEST_F(RemoteValues, AThrottledFetchKeepsTheActiveValuesAndTheStoredCacheStandsApart) {
  remote->active = {{"key", "1"}};
  remote->fetched = {{"key", "2"}};
  // A throttled fetch must not activate the fetched 2, so the getter stays at 1. The cached
  // getters read the JSON in the store instead and find 3.
  remote->status = Platform::RemoteConfig::FetchStatus::Throttled;
  Store::SetString("CONFIG_CACHED", R"({"key": "3"})");
  Boot();
  EXPECT_EQ(GetIntConfig("key", 0), 1);
  EXPECT_EQ(CachedIntConfig("key", 0), 3);
  // The cached "3" reads as false here, not as the fallback of true.
  EXPECT_FALSE(CachedBoolConfig("key", true));
}

}  // namespace
