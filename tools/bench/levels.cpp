#include "tools/bench/levels.h"

#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ranges>

#include "app/catalogue.h"
#include "tests/support/bot.h"

namespace {

Json Row(std::string_view name, std::string_view mode, const Driver::Stats& stats) {
  return Json::Object({{"level", std::string(name)},
                       {"mode", std::string(mode)},
                       {"frames", stats.frames},
                       {"cpu_ms_p99", stats.cpuMsP99},
                       {"cpu_ms_max", stats.cpuMsMax},
                       {"draw_calls", stats.drawCallsMax},
                       {"fill", stats.fillMax},
                       {"fill_end", stats.fillEndMax}});
}

// The play that takes the level to an ending in that mode, or plays it for a while.
const Bot::Play& PlayFor(const Bot& bot, TypeLevelPlay mode) {
  if (mode == TypeLevelPlay::NORMAL) return bot.AnyNormal();
  if (bot.winChallenge) return bot.winChallenge;
  return bot.playChallenge ? bot.playChallenge : bot.loseChallenge;
}

Json PlayLevel(LEVEL_NAME level, TypeLevelPlay mode) {
  const std::string_view modeName = mode == TypeLevelPlay::NORMAL ? "normal" : "challenge";
  Player player({}, Player::DefaultHeight(), true);
  player.Wait(1);
  player.Level(level, mode);
  player.TakeStats();
  try {
    PlayFor(*BotFor(level), mode)(player);
    player.Wait(1.5f);
  } catch (const std::exception& error) {
    Json row = Row(NameOf(level), modeName, player.TakeStats());
    row.Set("error", std::string(error.what()));
    return row;
  }
  return Row(NameOf(level), modeName, player.TakeStats());
}

// The splash, the level list, and the shell's screens and popups, each opened from the list, kept up a while
// and closed again.
void PlayScreens(const std::function<void(const Json&)>& print) {
  struct Screen {
    const char* name;
    const char* open;
    const char* close;
  };
  Player player({}, Player::DefaultHeight(), true);
  print(Row("splash", "boot", player.TakeStats()));  // its fade over the list included
  player.Wait(1);
  player.TakeStats();
  player.Wait(4);
  print(Row("home", "idle", player.TakeStats()));
  for (const Screen& screen : {Screen{"settings", "btnSetting", "UISetting/btnClose"},
                               {"shop", "btnShop", "ShopCharacter/btnClose"},
                               {"wheel", "btnSpin", "LuckyWheel/btnClose"}}) {
    try {
      player.ClickWhenReady(screen.open);
      player.Wait(2);
      if (GameDriver::IsShowing(screen.close)) player.Click(screen.close);
      player.Wait(1);
      print(Row(screen.name, "open", player.TakeStats()));
    } catch (const std::exception& error) {
      Json row = Row(screen.name, "open", player.TakeStats());
      row.Set("error", std::string(error.what()));
      print(row);
    }
  }
}

}  // namespace

Json BenchLevels() {
  Driver::Stats worst;
  int rows = 0, errors = 0;
  const auto print = [&](const Json& row) {
    fmt::print("{}\n", row.Dump());
    std::fflush(stdout);
    ++rows;
    errors += !row["error"].IsNull();
    worst.frames += static_cast<int>(row["frames"].AsNumber());
    worst.cpuMsP99 = std::max(worst.cpuMsP99, row["cpu_ms_p99"].AsNumber());
    worst.cpuMsMax = std::max(worst.cpuMsMax, row["cpu_ms_max"].AsNumber());
    worst.drawCallsMax = std::max<int>(worst.drawCallsMax, row["draw_calls"].AsNumber());
    worst.fillMax = std::max<float>(worst.fillMax, row["fill"].AsNumber());
    worst.fillEndMax = std::max<float>(worst.fillEndMax, row["fill_end"].AsNumber());
  };
  PlayScreens(print);
  // PELQUIN_LEVELS can name the levels to play, with commas between; the shell's rows come anyway.
  const char* only = std::getenv("PELQUIN_LEVELS");
  const auto isPlayed = [&](LEVEL_NAME level) {
    if (!only) return true;
    for (const auto part : std::views::split(std::string_view(only), ',')) {
      if (std::string_view(part.begin(), part.end()) == NameOf(level)) return true;
    }
    return false;
  };
  for (const Pelquin::LevelEntry& entry : Pelquin::Catalogue()) {
    if (!BotFor(entry.level) || !isPlayed(entry.level)) continue;
    for (const TypeLevelPlay mode : {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE}) {
      if (mode == TypeLevelPlay::CHALLENGE && entry.level >= kLevelCount) continue;  // only the list opens it
      print(PlayLevel(entry.level, mode));
    }
  }
  Json summary = Row("all", "worst", worst);
  summary.Set("rows", rows);
  summary.Set("errors", errors);
  return summary;
}
