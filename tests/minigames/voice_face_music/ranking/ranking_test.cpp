/*
 * Plays the ranking game by waiting for each creature to be revealed and then tapping a slot that
 * can take it. FreeSlots is the shared gauge: slots accept taps only between a reveal and the next
 * placement, so an empty list means a roulette is running or the game is over. The camera question
 * is answered before a reveal is awaited. The bot's run doubles as the first test's way to finish
 * a game.
 */
#include "minigames/voice_face_music/ranking/ranking.h"
#include "engine/storage/store.h"
#include "tests/support/bot.h"

namespace Setrin::Minigame::BrainRot::Ranking {
namespace {

BrainRotGameManager& Game() { return Player::The<BrainRotGameManager>(); }

// The slots a tap would fill now, in order.
std::vector<RankingSlot*> FreeSlots() {
  std::vector<RankingSlot*> free;
  for (const Ref<RankingSlot>& slot : Game().rankingSlots) {
    // An unused slot isn't enough: its button is off while the roulette spins, and AwaitReveal
    // depends on that.
    if (!slot->IsUsed && slot->button->interactable) free.push_back(&*slot);
  }
  return free;
}

void AwaitReveal(Player& player) {
  player.Await("a creature to place", [] { return !FreeSlots().empty(); });
  player.Wait(0.4f);  // a look at who it is
}

// Somewhere free, top and bottom in turn, as a person might choose.
void PlaceAll(Player& player) {
  player.AnswerPermission(true);  // for the camera behind the play
  // The game can be done before the slots run out, so its own flag ends the loop too.
  for (int placed = 0; placed < BrainRotGameManager::kSlots && !Game().kit->isDoneGame; ++placed) {
    AwaitReveal(player);
    if (placed == 3) player.Snap("placing");
    const std::vector<RankingSlot*> free = FreeSlots();
    // Even rounds take the first free slot and odd ones the last: with ten slots that is 0, 9, 1,
    // 8 and so on.
    player.TapLikeAPerson((placed % 2 ? free.back() : free.front())->Owner());
  }
  ASSERT_TRUE(Game().kit->isDoneGame);
}

const bool kHasBot =
    RegisterBot({.levels = {LVL_BRAINROT_RANKING}, .winChallenge = PlaceAll, .winNormal = PlaceAll});

TEST(Ranking, TheFirstPlayRanksThePresetsAndLaterPlaysTenOthers) {
  Player player([] { Store::SetInt(BrainRotGameManager::kFirstPlayKey, 0); });
  player.Level(LVL_BRAINROT_RANKING, TypeLevelPlay::NORMAL);
  player.AnswerPermission(true);
  const auto& cast = Game().characterData->creatures;
  ASSERT_EQ(Count(Game().charactersToRank), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Game().charactersToRank[i], &cast[Game().presetCharacterIndices[i]]);
  AwaitReveal(player);
  EXPECT_TRUE(Player::IsShowing("objFinger"));
  EXPECT_EQ(Game().characterNameText->text, Game().charactersToRank[0]->name);
  PlaceAll(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt(BrainRotGameManager::kFirstPlayKey), 1);

  player.Level(LVL_BRAINROT_RANKING, TypeLevelPlay::NORMAL);
  player.AnswerPermission(true);
  // A set of pointers drops repeats, so ten entries mean ten different creatures.
  std::set<const Pelquin::Creature*> drawn(Game().charactersToRank.begin(), Game().charactersToRank.end());
  EXPECT_EQ(Count(drawn), 10);
  AwaitReveal(player);
  EXPECT_FALSE(Player::IsShowing("objFinger"));
}

// A second tap before the next creature is shown placed it unseen, and started a second roulette.
TEST(Ranking, ADoubleTapOrATapInTheRoulettePlacesNothingMore) {
  Player player;
  player.Level(LVL_BRAINROT_RANKING, TypeLevelPlay::NORMAL);
  player.AnswerPermission(false);
  player.Tap(*Game().rankingSlots[4]);  // during the first roulette
  EXPECT_EQ(Game().currentCharacterIndex, 0);
  AwaitReveal(player);
  player.Tap(*Game().rankingSlots[0]);
  player.Tap(*Game().rankingSlots[1]);
  player.Wait(0.2f);
  player.Tap(*Game().rankingSlots[0]);  // used
  EXPECT_EQ(Game().currentCharacterIndex, 1);
  EXPECT_TRUE(Game().rankingSlots[0]->IsUsed);
  EXPECT_FALSE(Game().rankingSlots[1]->IsUsed);
}

TEST(Ranking, AShortListEndsWhenItsLastIsPlaced) {
  Player player;
  player.Level(LVL_BRAINROT_RANKING, TypeLevelPlay::NORMAL);
  // Shortened before the permission is answered and the first creature is placed.
  Game().charactersToRank.resize(3);
  player.AnswerPermission(true);
  for (int placed = 0; placed < 3; ++placed) {
    AwaitReveal(player);
    player.TapLikeAPerson(FreeSlots().front()->Owner());
  }
  player.AwaitWin();
  // Slots remain unused after three placements, so a count of 0 means their buttons were switched
  // off.
  EXPECT_EQ(Count(FreeSlots()), 0);
}

}  // namespace
}  // namespace Setrin::Minigame::BrainRot::Ranking
