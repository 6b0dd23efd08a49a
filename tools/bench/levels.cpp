#include "tools/bench/levels.h"

#include <fmt/core.h>

#include <cstdio>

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
                       {"fill", stats.fillMax}});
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
  };
  {
    Player player({}, Player::DefaultHeight(), true);
    player.Wait(1);
    player.TakeStats();
    player.Wait(5);
    print(Row("home", "idle", player.TakeStats()));
  }
  for (const Pelquin::LevelEntry& entry : Pelquin::Catalogue()) {
    if (!BotFor(entry.level)) continue;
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
