/*
 * Plays the app at random and checks that a player can still get back to the lobby or the level
 * list. Mash makes the moves; ExpectAWayHome then mends the ads and taps its way out. Two of the
 * tests first fill the store through real play, then spoil it by value or by file, so that the
 * next start has to cope with what it reads.
 */
#include <climits>
#include <fstream>

#include "engine/storage/database.h"
#include "tests/app/level_table.h"

namespace {

TEST_P(Levels, SurvivesMashing) {
  Player player;
  Rng rng(Random::Play().Next());
  for (int round = 0; round < 6; ++round) {
    const std::vector<TypeLevelPlay> modes = ModesOf(GetParam());
    // With two modes, rounds 0, 2 and 4 are free play and 1, 3 and 5 the challenge; with one, all
    // six are free play.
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
      // Set before Reenter, whose relaunch and boot then start the game on the nonsense. The keys
      // were listed once, so each value goes into the same set.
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
          // At least 64 bytes, so that a file left empty by the round before gets garbage too.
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
      // The damage adds up: each start meets files that earlier rounds have already spoiled and
      // the game may have rewritten.
      player.RelaunchAfterKill(damage(kind));
      player.Boot();
      player.Level(GetParam(), mode);
      Mash(player, rng, 10);
      ExpectAWayHome(player);
    }
  }
  // Without this the test could pass having damaged nothing that matters.
  EXPECT_THAT(damaged, testing::Contains("store.db"));
}

}  // namespace
