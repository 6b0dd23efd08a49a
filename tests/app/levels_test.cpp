#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/catalogue.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/audio/microphone.h"
#include "engine/storage/database.h"
#include "platform/platform.h"
#include "shell_ui/kit/mission.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/rate_popup.h"
#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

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

std::vector<LEVEL_NAME> CataloguedLevels() {
  std::vector<LEVEL_NAME> levels;
  for (const Pelquin::LevelEntry& entry : Pelquin::Catalogue()) levels.push_back(entry.level);
  return levels;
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

// Abuse, at the height that the run is set to.
class Levels : public testing::TestWithParam<LEVEL_NAME> {
 protected:
  void SetUp() override { ASSERT_NE(bot, nullptr) << "this level has no bot"; }

  const Bot* bot = BotFor(GetParam());
};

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

std::vector<Platform::AdFormatSettings*> FullScreenAdsAndBanner() {
  Platform::AdSettings& ads = Platform::Get().settings.ads;
  return {&ads.interstitial, &ads.rewarded, &ads.appOpen, &ads.banner};
}

// Taps, drags, double taps, shouts, keys, pauses, jumps of the clock and ads that fail, at random. Any
// fault on the way fails the test.
void Mash(GameDriver& player, Rng& rng, int moves) {
  const auto anywhere = [&] {
    const float x = rng.Value();
    return Screen::Size() * Vec2(x, rng.Range(0.08f, 0.88f));
  };
  for (int move = 0; move < moves; ++move) {
    const int kind = rng.Range(0, 26);
    if (kind < 8) {
      player.Tap(anywhere());
    } else if (kind < 12) {
      player.Down(anywhere());
      player.Glide(anywhere(), 0.2f);
      player.Up();
    } else if (kind < 15) {
      const std::vector<Button*> buttons = Scenes::FindAll<Button>();
      if (!buttons.empty()) player.Tap(*buttons[rng.Range(0, Count(buttons))]);
    } else if (kind < 17) {
      const Vec2 place = anywhere();
      player.Tap(place);
      player.Frames(rng.Range(2, 8));
      player.Tap(place);
    } else if (kind == 17) {
      Microphone::Simulate(rng.Value() * 0.2f);
    } else if (kind == 18) {
      player.Press(static_cast<Key>(rng.Range(0, static_cast<int>(Key::Down) + 1)));
    } else if (kind == 19) {
      // Forward by up to two days, or back by up to an hour, as a phone's clock can be set.
      Clock::Advance(rng.Chance(0.8f) ? rng.Range(1.0f, 2 * 86400.0f) : -rng.Range(1.0f, 3600.0f));
    } else if (kind == 20) {
      for (Platform::AdFormatSettings* format : FullScreenAdsAndBanner()) {
        format->fill = rng.Chance(0.5f);
        format->failDisplay = rng.Chance(0.3f);
      }
    } else {
      player.Minimise(true);
      player.Frames(rng.Range(0, 3));
      player.Minimise(false);
    }
    player.Frames(rng.Range(0, 20));
  }
}

// The lobby, or the level list, from which every game can be started: the level list may be opened over a
// level that it then replaces.
bool IsHome() {
  const Pelquin::GameManager& game = *Pelquin::GameManager::Instance();
  if (game.IsLevelLoading() || Player::IsShowing("LoadingCanvas/objParent")) return false;
  return Player::IsShowing("UIChooseLevel") || (!game.LevelScene() && Player::IsShowing("UiMainLobby"));
}

// The way home that a player always has, whatever the mashing has opened: the ads work again, and what is
// in front is left or closed until the lobby shows.
void ExpectAWayHome(GameDriver& player) {
  if (Input::Held()) player.Up();
  for (Platform::AdFormatSettings* format : FullScreenAdsAndBanner()) {
    format->fill = true;
    format->failDisplay = false;
  }
  const auto answers = [](const Object& object) {
    const Button* button = object.Get<Button>();
    return Driver::IsWithinReach(object) && button && button->Answers(Driver::MiddleOf(object));
  };
  const auto goesHome = [&] {
    // A game may offer to quit the app; the player starts it again.
    if (App::IsQuitting()) {
      player.Relaunch();
      player.Boot();
    }
    for (const char* way : {"btnDeny", "btnConsentAccept", "btnHome", "BtnBackHome", "btnNoThanks",
                            "btnClaim", "btnConfirm", "btnQuit", "btnClose", "btnCloseTut", "btnBackModes",
                            "btnBack", "bBack", "btnReturn", "backBtn", "btnStar5"}) {
      if (Object* button = Player::Find(way, answers)) {
        player.Tap(*button);
        player.Wait(0.5f);
        break;
      }
    }
    return IsHome();
  };
  if (player.WaitUntil(goesHome, 30)) return;
  std::vector<std::string> reachable;
  for (Button* button : Scenes::FindAll<Button>()) {
    if (answers(button->Owner())) reachable.push_back(button->Owner().Path());
  }
  ADD_FAILURE() << "no way home from what the monkey left; in a level: "
                << (Pelquin::GameManager::Instance()->LevelScene() ? "yes" : "no")
                << "; buttons: " << testing::PrintToString(reachable);
}

// Free play, and the challenge where the challenge can open the level.
std::vector<TypeLevelPlay> ModesOf(LEVEL_NAME level) {
  const auto rows = Pelquin::Catalogue();
  const auto row = std::ranges::find(rows, level, &Pelquin::LevelEntry::level);
  if (row != rows.end() && row->inChallenge == Pelquin::InChallenge::NotDrawn) return {TypeLevelPlay::NORMAL};
  return {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE};
}

// Back to the level, whatever the mashing has opened.
void Reenter(Player& player, LEVEL_NAME level, TypeLevelPlay mode) {
  player.Relaunch();
  player.Boot();
  player.Level(level, mode);
}

// The monkey's length in each round; PELQUIN_MONKEY sets it, for a longer run under the sanitizers.
int MonkeyMoves(int fallback) {
  const char* moves = std::getenv("PELQUIN_MONKEY");
  return moves ? std::max(1, std::atoi(moves)) : fallback;
}

TEST_P(Levels, SurvivesMashing) {
  Player player;
  Rng rng(Random::Play().Next());
  for (int round = 0; round < 6; ++round) {
    const std::vector<TypeLevelPlay> modes = ModesOf(GetParam());
    Reenter(player, GetParam(), modes[round % modes.size()]);
    Mash(player, rng, MonkeyMoves(80));
    ExpectAWayHome(player);
  }
}

// The lobby, its popups, the shop and the wheel, and whichever level the taps open.
TEST(Monkey, PlaysTheShellAndFindsItsWayHome) {
  Player player;
  Rng rng(Random::Play().Next());
  for (int round = 0; round < 4; ++round) {
    Mash(player, rng, MonkeyMoves(80));
    ExpectAWayHome(player);
    player.Relaunch();
    player.Boot();
  }
}

// Free play, and a won challenge step if there is one.
void FillTheStoreAsAPlayerWould(Player& player, const Bot& bot, LEVEL_NAME level) {
  player.Level(level, TypeLevelPlay::NORMAL);
  bot.AnyNormal()(player);
  if (bot.winChallenge) {
    Store::SetInt("LevelDisplay", 100);
    Reenter(player, level, TypeLevelPlay::CHALLENGE);
    bot.winChallenge(player);
    player.AwaitWin();
  }
}

TEST_P(Levels, SurvivesNonsenseInEveryKeyItHasStored) {
  Player player;
  Rng rng(Random::Play().Next());
  FillTheStoreAsAPlayerWould(player, *bot, GetParam());
  player.Relaunch();
  const std::vector<std::string> keys = Store::Backend().Keys();

  const Database::Value nonsense[] = {-1, 9999, INT_MAX, INT_MIN, -1e30f, "", "{\"a\":[", "[1]", "\xff\xfe"};
  for (const Database::Value& value : nonsense) {
    for (const TypeLevelPlay mode : ModesOf(GetParam())) {
      player.Relaunch();
      for (const std::string& key : keys) Store::Backend().Set(key, value);
      Reenter(player, GetParam(), mode);
      Mash(player, rng, 10);
      ExpectAWayHome(player);
    }
  }
}

// Every stored file as a crash, a full disk or a failing card could leave it.
TEST_P(Levels, SurvivesDamageToEveryFileItHasStored) {
  Player player;
  Rng rng(Random::Play().Next());
  FillTheStoreAsAPlayerWould(player, *bot, GetParam());
  std::set<std::string> damaged;
  const auto damage = [&](int kind) {
    return [&rng, &damaged, kind](const std::filesystem::path& folder) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        damaged.insert(entry.path().filename());
        const auto size = entry.file_size();
        if (kind == 2) {
          std::string bytes(std::max<size_t>(size, 64), '\0');
          for (char& byte : bytes) byte = static_cast<char>(rng.Range(0, 256));
          std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << bytes;
        } else {
          std::filesystem::resize_file(entry.path(), kind == 0 ? size / 2 : 0);
        }
      }
    };
  };
  // Cut in half, emptied, and overwritten with bytes that mean nothing.
  for (const int kind : {0, 1, 2}) {
    for (const TypeLevelPlay mode : ModesOf(GetParam())) {
      player.RelaunchAfterKill(damage(kind));
      player.Boot();
      player.Level(GetParam(), mode);
      Mash(player, rng, 10);
      ExpectAWayHome(player);
    }
  }
  EXPECT_THAT(damaged, testing::Contains("store.db"));
}

// What shows how a run went: every stored value, every event sent, and where everything on the screen is.
struct Trace {
  std::vector<std::string> stored;
  std::vector<std::string> events;
  std::vector<std::string> scenes;  // after each round

  bool operator==(const Trace&) const = default;
};

std::string DescribeScenes() {
  std::string text;
  std::vector<const Object*> waiting;
  for (const Scene* scene : Scenes::All()) waiting.push_back(scene);
  for (size_t i = 0; i < waiting.size(); ++i) {
    const Object& object = *waiting[i];
    if (!object.IsActive()) continue;
    const Vec3 at = object.WorldPosition();
    text += fmt::format("{} {} {} {}\n", object.Path(), at.x, at.y, at.z);
    for (int child = 0; child < object.ChildCount(); ++child) waiting.push_back(&object.Child(child));
  }
  return text;
}

// In one place, since what is stored may depend on where.
Trace PlayWithTheSameLuck(LEVEL_NAME level) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("pelquin-repeat-{}", getpid());
  std::filesystem::remove_all(folder);
  Trace trace;
  {
    GameDriver player({.dataFolder = folder, .size = {1080, Player::DefaultHeight()}});
    Fake::Telemetry* telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry);
    player.Boot();
    Rng rng(2024);
    for (const TypeLevelPlay mode : ModesOf(level)) {
      player.Level(level, mode);
      Mash(player, rng, MonkeyMoves(40));
      trace.scenes.push_back(DescribeScenes());
      // The way home may start the app again, with services of its own.
      ExpectAWayHome(player);
      if (Platform::Get().telemetry.get() != telemetry) {
        telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry);
        continue;
      }
      std::ranges::move(telemetry->sent, std::back_inserter(trace.events));
      telemetry->sent.clear();
    }
    for (const std::string& key : Store::Backend().Keys()) {
      const Database::Value& value = *Store::Backend().Find(key);
      trace.stored.push_back(
          fmt::format("{}={}", key, std::visit([](const auto& v) { return fmt::format("{}", v); }, value)));
    }
  }
  std::filesystem::remove_all(folder);
  return trace;
}

// The player's identifiers are the system's chance, apart from the seed: each is named by the order in which
// it first appears.
void NameIdentifiersInOrder(Trace& trace) {
  static const std::regex identifier("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  std::map<std::string, int> seen;
  for (std::vector<std::string>* lines : {&trace.events, &trace.stored}) {
    for (std::string& line : *lines) {
      std::string named;
      auto rest = line.cbegin();
      for (std::sregex_iterator found(line.begin(), line.end(), identifier), end; found != end; ++found) {
        named.append(rest, (*found)[0].first);
        named += fmt::format("<id {}>", seen.emplace(found->str(), Count(seen)).first->second);
        rest = (*found)[0].second;
      }
      line = named.append(rest, line.cend());
    }
  }
}

// The first line at which two runs part, or nothing.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const auto [inA, inB] = std::ranges::mismatch(a, b);
  if (inA == a.end() && inB == b.end()) return {};
  return fmt::format("line {}: \"{}\" then \"{}\"", inA - a.begin(), inA != a.end() ? *inA : "(the end)",
                     inB != b.end() ? *inB : "(the end)");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST_P(Levels, RepeatsARunGivenTheSameSeedAndInput) {
  Trace first = PlayWithTheSameLuck(GetParam());
  Trace second = PlayWithTheSameLuck(GetParam());
  NameIdentifiersInOrder(first);
  NameIdentifiersInOrder(second);
  EXPECT_EQ(FirstDifference(first.stored, second.stored), "") << "in the store";
  EXPECT_EQ(FirstDifference(first.events, second.events), "") << "in the events";
  ASSERT_EQ(first.scenes.size(), second.scenes.size());
  for (size_t round = 0; round < first.scenes.size(); ++round) {
    EXPECT_EQ(FirstDifference(Lines(first.scenes[round]), Lines(second.scenes[round])), "")
        << "on the screen after round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(All, Levels, testing::ValuesIn(CataloguedLevels()),
                         [](const auto& row) { return std::string(NameOf(row.param)); });

}  // namespace
