// The local services that keep or fetch data.

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/storage/files.h"
#include "platform/guid.h"
#include "platform/local/json_lines.h"
#include "platform/platform.h"
#include "tests/platform/loopback_server.h"
#include "tests/support/camera.h"
#include "tools/harness/driver.h"

namespace Platform {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Status = RemoteConfig::FetchStatus;

// Relaunch() on the driver ends the run and starts the next over the same data folder, so a new
// launch reads what the test or the run before has written there.
class LocalData : public testing::Test {
 protected:
  static void Write(const char* name, std::string_view text) {
    WriteFileSafely(App::DataFolder() / name, text);
  }
  static std::string Read(const char* name) {
    return ReadFile(App::DataFolder() / name).value_or("(missing)");
  }

  // A server answers in real time, so these frames are given some.
  void AwaitAnswer(const auto& answered) {
    // The sleep gives the thread that works on the answer some real time between checks. The cast
    // accepts a bool or an optional; an optional counts as answered once it holds a value, even if
    // that value is false.
    driver.Await(
        "an answer", [&] { return std::this_thread::sleep_for(1ms), static_cast<bool>(answered); }, 300);
  }

  // A launch's set-up, fetch and activation.
  Status FetchRemote(const std::string& source = "") {
    // An empty source means remote-config.json in the data folder; otherwise it is a server's
    // address.
    Get().settings.remoteConfig = source;
    RemoteConfig& remote = *Get().remoteConfig;
    bool answered = false;
    remote.SetDefaults({}, [] {});
    remote.Fetch(3h, [&](auto) { answered = true; });
    AwaitAnswer(answered);
    // A failed fetch activates nothing, so values activated at an earlier launch go on answering.
    if (remote.LastFetch().status == Status::Success) remote.Activate([] {});
    return remote.LastFetch().status;
  }

  Driver driver;
};

TEST_F(LocalData, ABadSettingCostsOneLineAndOnlyItself) {
  // Text that does not parse, or is no object, leaves reachable at its default, true. One bad
  // value costs only itself, so the false beside it still counts in the third and fourth cases. In
  // the last the key is misspelt, and the real one keeps its default.
  const struct {
    const char* text;
    const char* problem;
    bool reachable;
  } cases[] = {
      {R"({"reachable": fal)", "settings.json", true},
      {R"([1])", "expected an object", true},
      {R"({"reachable": false, "ads": {"banner": {"fill": "no"}}})", "/ads/banner/fill", false},
      {R"({"reachable": false, "webTimeoutSeconds": 0})", "/webTimeoutSeconds", false},
      {R"({"reachible": false})", "reachible", true},
  };
  for (const auto& [text, problem, reachable] : cases) {
    SCOPED_TRACE(text);
    Write("settings.json", text);
    driver.Relaunch();
    EXPECT_EQ(Get().device->IsReachable(), reachable);
    EXPECT_TRUE(Get().settings.ads.banner.fill);
    EXPECT_EQ(Get().settings.webTimeoutSeconds, 10);
    EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr(problem)));
  }

  Write("settings.json", R"({"ads": {"banner": {"fill": false, "revenue": "much", "unit": "mine"}}})");
  driver.Relaunch();
  EXPECT_TRUE(!Get().settings.ads.banner.fill && Get().settings.ads.banner.unit == "mine");
  EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr("/ads/banner/revenue")));
}

TEST_F(LocalData, EventsAreJsonLinesAndTheKeyIsNeverWritten) {
  // A last line without its end, as a process killed while writing would leave. The next event
  // must start on a line of its own, or it would be unreadable too.
  Write("analytics.jsonl", "{\"torn");
  Get().telemetry->LogEvent("Won", {{"level", "3"}, {"moves", int64_t{7}}, {"value", 0.5}});
  EXPECT_EQ(Read("analytics.jsonl"),
            "{\"torn\n"
            R"({"event":"Won","params":{"level":"3","moves":7,"value":0.5}})"
            "\n");

  struct Deaf : AttributionReceiver {
    void OnConversionData(const std::string&) override {}
    void OnConversionDataFailed(const std::string&) override {}
    void OnAppOpenAttribution(const std::string&) override {}
    void OnAppOpenAttributionFailed(const std::string&) override {}
  } receiver;
  Get().attribution->SetDebug(true);
  Get().attribution->Initialize("the-key", "the-app", receiver);
  Get().attribution->Start();
  // Looking for the app as well keeps this from passing merely because nothing was written.
  EXPECT_THAT(Read("attribution.jsonl"),
              testing::AllOf(HasSubstr("the-app"), testing::Not(HasSubstr("the-key"))));
}

TEST_F(LocalData, AFullLogRollsOverOnce) {
  JsonLines log(App::DataFolder() / "log", 9);
  // Each line takes three bytes with its newline, so three of them fill the limit of 9. The file
  // rolls over before 13, 16 and 19, which leaves 16 to 18 in log.1 and 19 alone in log.
  for (int line = 10; line < 20; ++line) log.Append(line);
  EXPECT_EQ(Read("log.1"), "16\n17\n18\n");
  EXPECT_EQ(Read("log"), "19\n");
}

TEST_F(LocalData, TheRemoteFileIsReadAtEveryLaunch) {
  // A number can be read as text, but the text "x" is not a bool and gives no value. The array is
  // reported and left out, while the other keys still load.
  Write("remote-config.json", R"({"gate": 2, "switch": false, "name": "x", "nested": [1]})");
  EXPECT_EQ(FetchRemote(), Status::Success);
  EXPECT_EQ(Get().remoteConfig->Text("gate"), "2");
  EXPECT_EQ(Get().remoteConfig->Bool("switch"), false);
  EXPECT_EQ(Get().remoteConfig->Bool("name"), std::nullopt);
  EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr("\"nested\"")));

  Write("remote-config.json", "{oops");
  driver.Relaunch();
  EXPECT_EQ(FetchRemote(), Status::Error);
  // This 2 comes from the launch before: activated values are stored, and a broken file does not
  // wipe them.
  EXPECT_EQ(Get().remoteConfig->Text("gate"), "2");
  EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr("remote-config.json")));

  // Having no file is a valid state: the fetch succeeds with nothing in it, and activating that
  // clears the stored gate.
  std::filesystem::remove(App::DataFolder() / "remote-config.json");
  driver.Relaunch();
  EXPECT_EQ(FetchRemote(), Status::Success);
  EXPECT_EQ(Get().remoteConfig->Text("gate"), std::nullopt);
  EXPECT_THAT(Log::TakeProblems(), IsEmpty());
}

TEST_F(LocalData, AServerIsAskedAgainOnlyWhenTheCacheIsOld) {
  LoopbackServer server(200, R"({"gate": 7})");
  // Values may be three hours old. The first launch asks the server, the second finds them two
  // hours old and sends nothing, and four more hours make them too old, so a second request goes
  // out.
  for (const auto& [hoursLater, requests] : {std::pair{0, 1}, {2, 1}, {4, 2}}) {
    driver.Relaunch();
    Clock::Advance(hoursLater * 3600);
    EXPECT_EQ(FetchRemote(server.Address()), Status::Success);
    EXPECT_EQ(Get().remoteConfig->Text("gate"), "7");
    EXPECT_EQ(Count(server.Requests()), requests);
  }
}

TEST_F(LocalData, ABadServerCostsOneLineAndNoValues) {
  const struct {
    int status;
    const char* body;
    Status expected;
    const char* problem;
  } cases[] = {
      {500, R"({"gate": 7})", Status::Error, "500"},
      {200, "<html>", Status::Error, "parse error"},
      {LoopbackServer::kHang, "", Status::Error, "Timeout"},
      {429, "", Status::Throttled, "429"},
  };
  for (const auto& [status, body, expected, problem] : cases) {
    SCOPED_TRACE(problem);
    LoopbackServer server(status, body);
    // Only the hanging server should run into the limit, so it gets a tenth of a second. The
    // others keep ten, or a slow machine could turn their answers into timeouts.
    Get().settings.webTimeoutSeconds = status == LoopbackServer::kHang ? 0.1f : 10;
    EXPECT_EQ(FetchRemote(server.Address()), expected);
    EXPECT_EQ(Get().remoteConfig->Text("gate"), std::nullopt);
    EXPECT_THAT(Log::TakeProblems(), ElementsAre(HasSubstr(problem)));
  }
}

TEST_F(LocalData, AHangingServerHoldsUpNeitherFramesNorQuitting) {
  LoopbackServer server(LoopbackServer::kHang, "");
  // With an hour's timeout the request is still open at the end, so a Relaunch() that waited for
  // it would hang here.
  Get().settings.webTimeoutSeconds = 3600;
  Get().web->Get(server.Address(), [](const WebResponse&) { ADD_FAILURE() << "answered"; });
  driver.Await(
      "the request", [&] { return std::this_thread::sleep_for(1ms), !server.Requests().empty(); }, 300);
  driver.Wait(1);
  driver.Relaunch();
}

TEST_F(LocalData, AFormIsPostedEscaped) {
  LoopbackServer server(200, "thanks");
  bool answered = false;
  Get().web->PostForm(server.Address() + "/in", {{"a", "1 & 2"}, {"b=", "/"}},
                      [&](const WebResponse& response) {
                        EXPECT_EQ(response.body, "thanks");
                        answered = true;
                      });
  AwaitAnswer(answered);
  // Separators inside names and values are escaped, so the only bare & and = are those that divide
  // the form.
  EXPECT_THAT(server.Requests(),
              ElementsAre(testing::AllOf(testing::StartsWith("POST /in "),
                                         testing::EndsWith("\r\n\r\na=1%20%26%202&b%3D=%2F"))));
}

// Two launches with the same seed are two players, and making an id changes nothing else in the run.
TEST_F(LocalData, IdentifiersAreTheSystemsChanceNotTheSeeds) {
  std::vector<std::string> ids;
  std::vector<uint64_t> cosmetic;
  for (int launch = 0; launch < 2; ++launch) {
    Random::Seed(7);
    ids.push_back(NewGuid());
    cosmetic.push_back(Random::Cosmetic().Next());
    EXPECT_EQ(ParseGuid(ids.back()), ids.back());
  }
  EXPECT_NE(ids[0], ids[1]);
  // The same seed without a NewGuid() gives the same first number, so making an id took nothing
  // from the seeded stream.
  Random::Seed(7);
  EXPECT_EQ(Random::Cosmetic().Next(), cosmetic[0]);
  EXPECT_EQ(cosmetic[0], cosmetic[1]);
}

TEST_F(LocalData, TheGalleryNeverOverwritesAndStaysInItsFolder) {
  Get().settings.picturesFolder = "Bilder/";
  EXPECT_EQ(Get().gallery->PlaceOf("MiniGame"), "Bilder/MiniGame") << "what the player is told";
  Get().settings.picturesFolder = "Pictures";
  const auto save = [&](const char* bytes, const char* album, const char* name) {
    std::optional<bool> saved;
    Get().gallery->SaveImage(bytes, album, name, [&](bool result) { saved = result; });
    AwaitAnswer(saved);  // written on a thread of its own
    return saved.value();
  };
  EXPECT_TRUE(save("first", "MiniGame", "minigame.png"));
  EXPECT_TRUE(save("second", "MiniGame", "minigame.png"));
  EXPECT_EQ(Read("Pictures/MiniGame/minigame.png"), "first");
  EXPECT_EQ(Read("Pictures/MiniGame/minigame (2).png"), "second");

  // Simply joined onto the pictures folder, all three would land at out.png in the data folder:
  // through an album that climbs, a name that climbs, and an absolute album, which replaces the
  // path before it. One look there covers them all.
  EXPECT_FALSE(save("out", "..", "out.png"));
  EXPECT_FALSE(save("out", "", "../out.png"));
  EXPECT_FALSE(save("out", App::DataFolder().c_str(), "out.png"));
  EXPECT_EQ(Read("out.png"), "(missing)");

  Write("Pictures/Taken", "a file where the album would be");
  EXPECT_FALSE(save("lost", "Taken", "a.png"));
}

TEST_F(LocalData, ATestCanShowAPictureThroughAFrontCamera) {
  Picture face{{3, 2}, {1, 2, 3, 4, 5, 6}};
  const auto png = App::DataFolder() / "face.png";
  WriteFileSafely(png, face.ToPng());
  ShowCamera(png);
  ASSERT_EQ(Count(Get().cameras->Devices()), 1);
  EXPECT_TRUE(Get().cameras->Devices().front().frontFacing);
  const auto feed = Get().cameras->Open("", {1920, 1080});
  feed->Play();
  EXPECT_TRUE(feed->IsPlaying());
  feed->Poll();
  // The expected pixels go through PNG as well, so this checks the camera and not what the
  // encoding does to them.
  EXPECT_EQ(feed->Frame().pixels, Picture::FromPng(face.ToPng()).pixels);
  EXPECT_THROW(ShowCamera(App::DataFolder() / "none.png"), std::runtime_error);
}

TEST_F(LocalData, AMissingCameraGivesAFeedThatStaysStopped) {
  EXPECT_THAT(Get().cameras->Devices(), IsEmpty());
  // Without a device Open() still returns a feed, so the caller can use it as usual. Its frame is
  // 16 by 16, though 1920 by 1080 was asked for.
  const auto feed = Get().cameras->Open("", {1920, 1080});
  feed->Play();
  EXPECT_FALSE(feed->IsPlaying());
  EXPECT_FALSE(feed->Poll());
  EXPECT_EQ(feed->Frame().size, Vec2i(16, 16));
}

}  // namespace
}  // namespace Platform
