#include "app/catalogue.h"
#include "core/player_data_manager.h"
#include "platform/platform.h"
#include "shell_ui/kit/mission.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/rate_popup.h"
#include "tests/app/level_table.h"
#include "tests/platform/fakes.h"

namespace {

// The paths of the game's objects. Ads come and go as they please, and the shell makes its popups on demand.
std::vector<std::string> GameObjects() {
  Pelquin::UI::PopupDialogCanvas::Instance();
  Pelquin::UI::PopupRateGame::Instance();
  Pelquin::UI::WaitingCanvas::Instance();
  std::vector<std::string> paths;
  std::vector<Ref<Object>> waiting;
  for (Scene* scene : Scenes::All()) {
    if (scene != &Scenes::System()) waiting.emplace_back(scene);
  }
  for (size_t i = 0; i < waiting.size(); ++i) {
    paths.push_back(waiting[i]->Path().substr(waiting[i]->GetScene().name.size()));
    for (const Ref<Object>& child : waiting[i]->Children()) waiting.push_back(child);
  }
  std::ranges::sort(paths);
  return paths;
}

// What a level could leave behind.
struct Traces {
  std::vector<std::string> objects = GameObjects();
  int routines = Tasks::LiveCount();
  int tweens = Tweens::LiveCount();
};

// What is left of the level's countdown and the second after it, in which the timer could still open a
// screen.
void WaitOutTheCountdown(Player& player) {
  if (const MissionTime* timer = Scenes::Find<MissionTime>())
    player.Wait(std::max(timer->numTimeNow, 0.0f) + 1.5f);
}

int EndScreensShowing() {
  int showing = 0;
  for (const char* screen : {"UIGameWin", "UIGameLose", "UILoseNormal"}) showing += Player::IsShowing(screen);
  return showing;
}

// Every catalogued level, in both modes, to each of its endings, on the shortest screen and a tall one.
class Bots : public testing::TestWithParam<std::tuple<LEVEL_NAME, int>> {
 protected:
  void SetUp() override { ASSERT_NE(bot, nullptr) << "this level has no bot"; }

  void Play(TypeLevelPlay mode, const Bot::Play& play, void (Player::*awaitEnding)(float) = nullptr) {
    Player player({}, height);
    player.Wait(2);
    const Traces before;
    player.TakeStats();

    player.Level(level, mode);
    player.Snap("start");
    EXPECT_THAT(ButtonsUnderAds(), testing::IsEmpty());
    play(player);
    player.Snap("played");
    if (awaitEnding) (player.*awaitEnding)(10);
    player.Wait(1.5f);
    player.Snap("end");
    EXPECT_THAT(ButtonsUnderAds(), testing::IsEmpty());
    if (awaitEnding) {
      EXPECT_TRUE(player.IsShowing("MRecAd"));
      WaitOutTheCountdown(player);
      EXPECT_EQ(EndScreensShowing(), 1) << "a level ends once";
    }

    // Times are printed, not checked: they depend on the machine.
    const Driver::Stats stats = player.TakeStats();
    fmt::print("{}: {} frames, p99 {:.2f} ms, {} draw calls, load {:.0f} ms, {:.0f} MB\n", NameOf(level),
               stats.frames, stats.cpuMsP99, stats.drawCallsMax, stats.loadMs, Driver::ResidentMegabytes());
    EXPECT_LE(stats.drawCallsMax, kMostDrawCalls);

    player.Home();
    player.Wait(4);
    const Traces after;
    std::vector<std::string> leftBehind;
    std::ranges::set_difference(after.objects, before.objects, std::back_inserter(leftBehind));
    EXPECT_THAT(leftBehind, testing::IsEmpty());
    EXPECT_LE(after.routines, before.routines);
    EXPECT_LE(after.tweens, before.tweens);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Camera::Main()->size, 14);
    EXPECT_EQ(Camera::Main()->Owner().WorldPosition(), Vec3(0, 0, -10));
  }

  const LEVEL_NAME level = std::get<0>(GetParam());
  const int height = std::get<1>(GetParam());
  const Bot* bot = BotFor(level);
};

TEST_P(Bots, Challenge) {
  if (level >= kLevelCount) GTEST_SKIP() << "only the level list opens it";
  ASSERT_TRUE(bot->winChallenge || bot->loseChallenge || bot->playChallenge);
  if (bot->winChallenge) {
    Play(TypeLevelPlay::CHALLENGE, bot->winChallenge, &Player::AwaitWin);
  } else if (bot->playChallenge) {
    Play(TypeLevelPlay::CHALLENGE, bot->playChallenge);
  } else {
    Play(TypeLevelPlay::CHALLENGE, bot->loseChallenge, &Player::AwaitLose);
  }
}

TEST_P(Bots, Normal) {
  ASSERT_TRUE(bot->AnyNormal());
  if (!bot->playNormal) GTEST_SKIP() << "free play is played to its endings";
  Play(TypeLevelPlay::NORMAL, bot->playNormal);
}

TEST_P(Bots, WonInFreePlay) {
  if (!bot->winNormal) GTEST_SKIP() << "free play has no win";
  Play(TypeLevelPlay::NORMAL, bot->winNormal, &Player::AwaitWin);
}

TEST_P(Bots, LostInFreePlay) {
  if (!bot->loseNormal) GTEST_SKIP() << "free play has no loss";
  Play(TypeLevelPlay::NORMAL, bot->loseNormal, &Player::AwaitLose);
}

TEST_P(Bots, Lost) {
  if (!bot->winChallenge || !bot->loseChallenge) GTEST_SKIP() << "the challenge has no second ending";
  Play(TypeLevelPlay::CHALLENGE, bot->loseChallenge, &Player::AwaitLose);
}

INSTANTIATE_TEST_SUITE_P(All, Bots,
                         testing::Combine(testing::ValuesIn(CataloguedLevels()), testing::Values(1920, 2400)),
                         [](const auto& row) {
                           return fmt::format("{}_{}", NameOf(std::get<0>(row.param)),
                                              std::get<1>(row.param));
                         });

// A long evening of play loads level after level; whatever a load leaves behind would pile up.
TEST(Loads, FiveHundredLoadsLeaveNoObjectsRoutinesOrTweensBehind) {
  constexpr int kLoads = 500;
  Player player;
  player.Wait(2);
  const Traces before;
  const std::vector<LEVEL_NAME> levels = CataloguedLevels();
  for (int load = 0; load < kLoads; ++load) {
    const LEVEL_NAME level = levels[load % levels.size()];
    try {
      player.Level(level, TypeLevelPlay::NORMAL);
      player.Home();
      player.AnswerPermission(true);  // the reminders', asked for once
    } catch (const std::exception& error) {
      FAIL() << "load " << load << " of " << NameOf(level) << ": " << error.what();
    }
  }
  player.Wait(4);
  const Traces after;
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.routines, before.routines);
  EXPECT_EQ(after.tweens, before.tweens);
}

// Every level is built: the level list shows each row once, with a name and an icon, and the challenge's
// script names only levels that a step can be.
TEST(Catalogue, EveryRowIsBuiltListedOnceAndNamed) {
  Player player;
  const auto rows = Pelquin::Catalogue();
  const auto& data = Pelquin::PlayerDataManager::Instance()->DataLevel;
  for (int level = 0; level < kRowCount; ++level) {
    SCOPED_TRACE(NameOf(LEVEL_NAME(level)));
    const auto row = std::ranges::find(rows, LEVEL_NAME(level), &Pelquin::LevelEntry::level);
    ASSERT_NE(row, rows.end()) << "not built";
    EXPECT_FALSE(row->name.empty());
    EXPECT_TRUE(Sprite::Exists(row->icon));
    EXPECT_EQ(std::ranges::count(data.ListLevelChoose, level), 1);
    if (level >= kLevelCount) {
      EXPECT_EQ(row->inChallenge, Pelquin::InChallenge::NotDrawn);
    }
  }
  EXPECT_EQ(Count(rows), kRowCount);
  for (const LEVEL_NAME level : data.ListLevelCore) EXPECT_LT(level, kLevelCount) << NameOf(level);
}

// A player whom the draw sends to a level that no play can win could only pay for an ad to go on.
TEST_P(Levels, TheChallengeDrawsItOnlyIfItCanBeWon) {
  const auto rows = Pelquin::Catalogue();
  const auto row = std::ranges::find(rows, GetParam(), &Pelquin::LevelEntry::level);
  if (!bot->winChallenge) {
    EXPECT_EQ(row->inChallenge, Pelquin::InChallenge::NotDrawn);
  }
}

// A game and its timer could each open the lose screen, and every opening is reported.
TEST_P(Levels, ReportsALossOnce) {
  for (const bool idles : {false, true}) {
    if (!idles && !bot->loseChallenge) continue;
    Fake::Telemetry* telemetry = nullptr;
    Player player([&] { telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry); });
    player.Level(GetParam(), TypeLevelPlay::CHALLENGE);
    if (!idles) {
      bot->loseChallenge(player);
    } else if (MissionTime* timer = Scenes::Find<MissionTime>()) {
      player.Wait(timer->numTime);
    }
    player.Wait(10);
    WaitOutTheCountdown(player);
    const int losses = Player::IsShowing("UIGameLose") ? 1 : 0;
    EXPECT_THAT(telemetry->sent,
                testing::Contains(testing::ContainsRegex("^level_lose_[0-9]")).Times(losses));
  }
}

INSTANTIATE_TEST_SUITE_P(All, Levels, testing::ValuesIn(CataloguedLevels()),
                         [](const auto& row) { return std::string(NameOf(row.param)); });

}  // namespace
