/*
 * Plays the quiz scene by reading the question on the screen, finding the creature of that name,
 * and tapping a card that does or does not show it. A question can be answered only once the game
 * reaches its Answering state, so the helpers wait for that before they tap. The same helpers
 * serve the bot and the tests of winning, losing, the clock and the stored level number. The last
 * test needs no scene and calls Validate with small levels made by hand.
 */
#include "minigames/voice_face_music/who_quiz/who_quiz.h"
#include "engine/storage/store.h"
#include "tests/support/bot.h"

namespace Minigame::Ostravel {
namespace {

using Pelquin::Creature;

BrainrotMemeTestManager& Game() { return Player::The<BrainrotMemeTestManager>(); }

// The name in "Who is Name?", as the player reads it.
std::string Asked() {
  const std::string& line = Game().question->text;
  // The name starts right after the closing colour tag, which is 8 characters long, and ends
  // before the last question mark, so a question mark within a name does no harm.
  const size_t from = line.find("</color>") + 8;
  return line.substr(from, line.rfind('?') - from);
}

// The card that shows the creature asked for, or else one that does not.
Object& Card(bool right) {
  const std::string id = Game().Find(Asked())->id;
  // Cards are told apart by the name of the picture's object, which is the creature's id. With
  // right false, the first card that does not match is returned.
  for (const Ref<BrainrotAnswerOption>& answer : Game().answers) {
    if ((answer->characterImage->Owner().name == id) == right) return answer->Owner();
  }
  throw std::runtime_error("no such card");
}

void Start(Player& player) { player.ClickWhenReady("tapToPlayButton"); }

// A person hears the question out before answering.
void AwaitQuestion(Player& player) {
  player.Await("a question", [] { return Game().currentGameState == BrainrotMemeTestManager::Answering; });
  player.Wait(0.8f);
}

void Answer(Player& player, bool right) {
  AwaitQuestion(player);
  player.TapLikeAPerson(Card(right));
}

void AnswerAll(Player& player) {
  Start(player);
  for (int question = 0; question < Game().quizQuanlity; ++question) {
    if (question == 1) player.Snap("asking");
    Answer(player, true);
  }
  // The game is marked done a little after the last answer, not at the tap.
  player.Wait(1.2f);
  ASSERT_TRUE(Game().kit->isDoneGame);
}

// The loss comes on the second question, so the level must ask at least two.
void AnswerOneWrong(Player& player) {
  Start(player);
  Answer(player, true);
  Answer(player, false);
}

const bool kHasBot = RegisterBot({.levels = {LVL_BRAINROT_QUIZ},
                                  .winChallenge = AnswerAll,
                                  .winNormal = AnswerAll,
                                  .loseNormal = AnswerOneWrong});

TEST(WhoQuiz, ALevelIsWonByNamingEachInTimeAndTheNextLevelFollows) {
  // A stored number below the first level is played as level 1, and winning it stores 2 rather
  // than -2.
  Player player([] { Store::SetInt(BrainrotMemeTestManager::kLevelKey, -3); });
  player.Level(LVL_BRAINROT_QUIZ, TypeLevelPlay::NORMAL);
  Start(player);
  EXPECT_EQ(Game().levelText->text, "Level 1");
  EXPECT_EQ(Game().quizQuanlity, Count(Game().brainrotLevelData->brainrotMemeQuizzes[0].levelKeyName));
  EXPECT_NEAR(Game().fillBar->fill, 1, 0.02f) << "the bar measures the level's own time";
  AwaitQuestion(player);
  const std::string first = Asked();
  player.TapLikeAPerson(Card(true));
  EXPECT_TRUE(Player::IsShowing("gameplayPanel/tickEffect"));
  // A wrong tap in the pause that follows a right one only buzzes.
  player.Tap(Card(false));
  // Reaching another question shows that the wrong tap above did not end the level.
  AwaitQuestion(player);
  EXPECT_NE(Asked(), first);
  EXPECT_FALSE(Game().kit->isDoneGame);
  while (Game().currentQuizIndex < Game().quizQuanlity) Answer(player, true);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt(BrainrotMemeTestManager::kLevelKey), 2);
}

// Every picture and call is found as the level loads; each card shows its own creature's picture.
TEST(WhoQuiz, EachCardShowsItsOwnCreatureFoundAsTheLevelLoaded) {
  Player player;
  player.Level(LVL_BRAINROT_QUIZ, TypeLevelPlay::NORMAL);
  const Pelquin::Cast& cast = *Game().brainRotCharacterData;
  // Checked before Start, so the art must already be there while the lobby is showing.
  for (const Creature& creature : cast.creatures) {
    EXPECT_EQ(Game().castArt.SpriteOf(creature).Address(), creature.sprite);
    EXPECT_EQ(Game().castArt.CallOf(creature).Address(), creature.call);
  }
  Start(player);
  AwaitQuestion(player);
  for (const Ref<BrainrotAnswerOption>& answer : Game().answers)
    EXPECT_EQ(answer->characterImage->sprite.Address(), cast.Get(answer->creature).sprite);
}

// The clock runs on between questions, so a level can be lost there; the last answer in time wins though.
TEST(WhoQuiz, TheTimeRunsOutBetweenQuestionsButNotAfterTheLast) {
  Player player;
  for (const bool last : {false, true}) {
    // Both passes play the same level, whatever an earlier win has stored.
    Store::SetInt(BrainrotMemeTestManager::kLevelKey, 1);
    player.Level(LVL_BRAINROT_QUIZ, TypeLevelPlay::NORMAL);
    Start(player);
    // Does nothing on the first pass. On the second it answers all but one, leaving the last
    // question open.
    for (int i = 0; last && i < Game().quizQuanlity - 1; ++i) Answer(player, true);
    AwaitQuestion(player);
    Game().playTime = 0.5f;  // the clock nearly out, and the right card tapped
    // Half a second is less than the pause after a right answer. On the first question the clock
    // therefore runs out before the next one, and the level is lost; on the last question the same
    // tap wins.
    player.Tap(Card(true));
    player.Wait(4);
    EXPECT_EQ(Player::IsShowing("UIGameWin"), last);
    EXPECT_EQ(Player::IsShowing("UILoseNormal"), !last);
    EXPECT_FALSE(Player::IsShowing("gameplayPanel/wrongEffect")) << "the time ran out; no card was wrong";
  }
}

TEST(WhoQuiz, AWrongCardLosesTheChallengeToTheReplayScreen) {
  Player player;
  player.Level(LVL_BRAINROT_QUIZ, TypeLevelPlay::CHALLENGE);
  AnswerOneWrong(player);
  EXPECT_TRUE(Player::IsShowing("gameplayPanel/wrongEffect"));
  player.Wait(2);
  EXPECT_TRUE(Player::IsShowing("UILoseNormal"));
  // This quiz uses the normal lose screen even in a challenge, and its button reloads the level
  // back to the lobby.
  EXPECT_FALSE(Player::IsShowing("UIGameLose"));
  player.Click("UILoseNormal/btnKeepGoing");
  player.AwaitLevel();
  EXPECT_TRUE(Player::IsShowing("lobbyPanel"));
}

TEST(WhoQuiz, PastTheMadeLevelsFiveOthersAreAskedInThirtySeconds) {
  Player player([] { Store::SetInt(BrainrotMemeTestManager::kLevelKey, 400); });
  player.Level(LVL_BRAINROT_QUIZ, TypeLevelPlay::NORMAL);
  Start(player);
  std::set<std::string> names(Game().keyQuizList.begin(), Game().keyQuizList.end());
  // Putting the names in a set drops repeats, so the count matches only if all the names differ.
  EXPECT_EQ(Count(names), BrainrotMemeTestManager::kRandomNames);
  EXPECT_FLOAT_EQ(Game().levelTime, BrainrotMemeTestManager::kRandomSeconds);
  EXPECT_EQ(Game().levelText->text, "Level 400");
}

TEST(WhoQuiz, ALevelThatNamesNobodyOrAStrangerIsRefused) {
  Pelquin::Cast cast;
  for (const char* name : {"Ada", "Bo", "Cy", "Di"}) cast.creatures.push_back({.id = name, .name = name});
  const auto refusal = [&](BrainrotMemeQuizLevel level) {
    try {
      // The level under test comes second, after a good one, so a refusal has to name level 2,
      // counted from one. The file name passed in must appear in the message as well.
      Validate({.brainrotMemeQuizzes = {{{"Ada"}, 10}, level}}, cast, "quiz.json");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  EXPECT_THAT(refusal({{"Bo", "Zed"}, 10}),
              testing::AllOf(testing::HasSubstr("quiz.json"), testing::HasSubstr("level 2"),
                             testing::HasSubstr("Zed")));
  EXPECT_THAT(refusal({{}, 10}), testing::HasSubstr("level 2"));
  EXPECT_THAT(refusal({{"Bo"}, 0}), testing::HasSubstr("level 2"));
  EXPECT_EQ(refusal({{"Bo", "Cy"}, 8}), "");
}

}  // namespace
}  // namespace Minigame::Ostravel
