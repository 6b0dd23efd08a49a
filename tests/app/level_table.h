#pragma once

#include <vector>

#include "tests/support/bot.h"

// The level table's rows: every catalogued level, at the height that the run is set to.
class Levels : public testing::TestWithParam<LEVEL_NAME> {
 protected:
  void SetUp() override { ASSERT_NE(bot, nullptr) << "this level has no bot"; }

  const Bot* bot = BotFor(GetParam());
};

std::vector<LEVEL_NAME> CataloguedLevels();
std::vector<TypeLevelPlay> ModesOf(LEVEL_NAME level);  // free play, and the challenge where it can open it

// The monkey: `moves` random taps, drags, keys, pauses, clock jumps and ads that fail.
void Mash(GameDriver& player, Rng& rng, int moves);
void ExpectAWayHome(GameDriver& player);  // fails the test unless the player can get home from there
void Reenter(Player& player, LEVEL_NAME level, TypeLevelPlay mode);  // starts the game afresh in the level
int MonkeyMoves(int fallback);                                       // PELQUIN_MONKEY's, or `fallback`
