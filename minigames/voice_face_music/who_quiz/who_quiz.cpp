/*
 * Runs a naming quiz from the lobby tap to the win or the loss. CheckGameStart loads the level and
 * its first question; LoadQuestion wires each answer button to CorrectAnswer or LoseGame, and
 * CorrectAnswer leads back to LoadQuestion after a second until the names run out. OnFrame runs
 * one clock for the whole level. currentGameState decides which taps count, countingDown_ whether
 * the clock runs, and the kit whether the result is already settled.
 */
#include "minigames/voice_face_music/who_quiz/who_quiz.h"

#include "core/game_manager.h"
#include "engine/content/baked.h"
#include "engine/storage/store.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_in_game.h"

namespace Minigame::Ostravel {

using Pelquin::Creature;

void Validate(const BrainrotMemeLevelData& levels, const Pelquin::Cast& cast, const std::string& fileName) {
  // LoadQuestion needs wrong choices besides the asked name; with too few names its resize would
  // pad the list with empty ones.
  if (cast.creatures.size() < 4) throw Baked::Error(fileName, "the cast is too small for four choices");
  for (size_t i = 0; i < levels.brainrotMemeQuizzes.size(); ++i) {
    const BrainrotMemeQuizLevel& level = levels.brainrotMemeQuizzes[i];
    const auto fault = [&](const std::string& what) {
      throw Baked::Error(fileName, fmt::format("level {}: {}", i + 1, what));
    };
    if (level.levelKeyName.empty()) fault("it asks for nobody");
    if (level.timePlay <= 0) fault("it gives no time");
    // LoadQuestion dereferences what Find returns without a check and relies on this test.
    for (const std::string& name : level.levelKeyName) {
      if (std::ranges::find(cast.creatures, name, &Creature::name) == cast.creatures.end())
        fault(fmt::format("the cast has no \"{}\"", name));
    }
  }
}

void BrainrotAnswerOption::SetUpAnswerImage(const Creature& shown, const Sprite& sprite) {
  creature = shown.id;
  characterImage->sprite = sprite;
  characterImage->Owner().name = shown.id;
}

void BrainrotAnswerOption::SetUpAnswerEvent(std::function<void()> action) {
  // The same buttons serve every question; without this, an old handler would still run beside the
  // new one.
  button->clicked.Remove(*this);
  button->clicked.Add(*this, std::move(action));
}

void SoundController::PlayVoiceQuestion(const Clip& call) {
  StopCharacterSound();
  audioSource->PlayOnce(whoIsAudioClip);
  // The clip is captured by value because the reference may be gone by the time the delayed call
  // runs.
  After(whoIsAudioClip.Seconds(), [this, call] { audioSource->PlayOnce(call); });
}

void SoundController::StopCharacterSound() {
  CancelCalls();
  audioSource->Stop();
}

void SoundController::PlayCorrectSound() { audioSource->PlayOnce(correctAnswerClip); }

void SoundController::PlayLoseSound() {
  StopCharacterSound();
  audioSource->PlayOnce(loseSoundClip);
}

void Lobby::OnStart() {
  Shuffle();
  Every(interval, [this] { Shuffle(); });
}

void Lobby::Shuffle() {
  const auto* game = Owner().GetScene().GetBelow<BrainrotMemeTestManager>();
  if (!game) return;
  std::vector<Sprite> shown;
  for (const Ref<Image>& slot : imageSlots) {
    Sprite sprite;
    // Draws again until the picture is not yet in a slot. The loop ends only on an unused picture,
    // so the cast needs at least as many different ones as there are slots.
    do {
      sprite = game->castArt.SpriteOf(game->GetRandomCreature());
    } while (std::ranges::find(shown, sprite) != shown.end());
    shown.push_back(sprite);
    slot->sprite = sprite;
    Animate(slot->Owner()).Scale(0.6f, 0.25f).From().Eased(Ease::OutBack);
  }
}

int BrainrotMemeTestManager::CurrentLevelIndex() const { return std::max(Store::GetInt(kLevelKey, 1), 1); }

void BrainrotMemeTestManager::SetCurrentLevelIndex(int level) { Store::SetInt(kLevelKey, level); }

void BrainrotMemeTestManager::OnCreate() {
  tapToPlayButton->clicked.Add(*this, &BrainrotMemeTestManager::CheckGameStart);
}

void BrainrotMemeTestManager::OnStart() {
  for (const Creature& creature : brainRotCharacterData->creatures) optionList.push_back(creature.name);
}

void BrainrotMemeTestManager::CheckGameStart() {
  // Inside this class `Lobby` is the state, not the component of that name. A second tap finds
  // another state and does not restart the level.
  if (kit->isDoneGame || currentGameState != Lobby) return;
  // Set before LoadQuestion, which plays the voice only in this state.
  currentGameState = Answering;
  lobbyPanel->SetActive(false);
  gameplayPanel->SetActive(true);
  LoadLevelData();
  countingDown_ = true;
  LoadQuestion();
}

void BrainrotMemeTestManager::LoadLevelData() {
  keyQuizList.clear();
  currentQuizIndex = 0;
  const int level = CurrentLevelIndex();
  const std::vector<BrainrotMemeQuizLevel>& made = brainrotLevelData->brainrotMemeQuizzes;
  // Levels count from 1: with 10 made levels, level 10 reads made[9] and level 11 takes random
  // names.
  if (level - 1 < Count(made)) {
    keyQuizList = made[level - 1].levelKeyName;
    playTime = made[level - 1].timePlay;
  } else {
    playTime = kRandomSeconds;
    Random::Shuffle(optionList);
    // The front of a shuffled list takes no entry twice; a cast of 4 gives 4 questions instead of
    // 5.
    keyQuizList.assign(optionList.begin(), optionList.begin() + std::min(kRandomNames, Count(optionList)));
  }
  quizQuanlity = Count(keyQuizList);
  levelTime = playTime;
  UpdateTimerDisplay(playTime);
  levelText->text = fmt::format("Level {}", level);
}

void BrainrotMemeTestManager::LoadQuestion() {
  if (currentQuizIndex >= quizQuanlity) {
    WinGame();
    return;
  }
  const std::string& asked = keyQuizList[currentQuizIndex];
  const Creature& creature = *Find(asked);
  if (currentGameState == Answering) sound->PlayVoiceQuestion(castArt.CallOf(creature));
  question->text = fmt::format("<color=#054A7A>Who is </color>{}?", asked);

  // Works on a copy so that optionList stays whole. With 10 names and 4 answers, 9 are left after
  // the erase, 3 after the resize and 4 with the asked one; the second shuffle moves it from the
  // last place.
  std::vector<std::string> options = optionList;
  options.erase(std::ranges::find(options, asked));
  Random::Shuffle(options);
  options.resize(answers.size() - 1);
  options.push_back(asked);
  Random::Shuffle(options);
  for (size_t i = 0; i < answers.size(); ++i) {
    BrainrotAnswerOption& answer = *answers[i];
    const Creature& shown = *Find(options[i]);
    answer.SetUpAnswerImage(shown, castArt.SpriteOf(shown));
    if (options[i] == asked) {
      correctOptionIndex = static_cast<int>(i);
      answer.SetUpAnswerEvent([this] { CorrectAnswer(); });
    } else {
      answer.SetUpAnswerEvent([this, &answer] { LoseGame(&answer.Owner()); });
    }
    Animate(answer.Owner()).Scale(0.8f, 0.2f).From().Eased(Ease::OutBack).Delay(0.05f * i);
  }
  tickEffect->SetActive(false);
}

void BrainrotMemeTestManager::CorrectAnswer() {
  // A second tap during the pause must not advance the index twice.
  if (kit->isDoneGame || currentGameState != Answering) return;
  currentGameState = Waiting;
  ++currentQuizIndex;
  // The last answer came in time, whatever the clock does in the pause.
  if (currentQuizIndex >= quizQuanlity) countingDown_ = false;
  sound->PlayCorrectSound();
  Pelquin::GameManager::Instance()->uiController->UIEmoji->PlayFxConfetti1();
  Object& right = answers.at(correctOptionIndex)->Owner();
  tickEffect->SetActive(true);
  tickEffect->SetWorldPosition(right.WorldPosition());
  Animate(*tickEffect).Scale(0, 0.3f).From().Eased(Ease::OutBack);
  After(1, [this] {
    // The clock runs on through the pause between questions, so the game may have been lost by
    // now.
    if (kit->isDoneGame) return;
    currentGameState = Answering;
    LoadQuestion();
  });
}

void BrainrotMemeTestManager::LoseGame(Object* tapped) {
  Vibration::Vibrate(80);
  const bool timeUp = playTime <= 0;
  // A wrong tap in the pause after a right one counts for nothing; the end of the time counts always.
  if (currentGameState != Answering && !(timeUp && currentGameState == Waiting)) return;
  if (!kit->Decide()) return;
  currentGameState = Waiting;
  countingDown_ = false;
  sound->PlayLoseSound();
  if (!timeUp && tapped) {
    wrongEffect->SetActive(true);
    wrongEffect->SetWorldPosition(tapped->WorldPosition());
    Animate(*wrongEffect).Scale(0, 0.3f).From().Eased(Ease::OutBack);
    Animate(*tapped).Shake(Vec2(24, 0), 0.4f);
  }
  kit->ShowLose(1.5f);
}

void BrainrotMemeTestManager::WinGame() {
  currentGameState = Waiting;
  countingDown_ = false;
  if (!kit->Win(1.5f)) return;
  // Only a win that the kit accepts moves the stored level on.
  SetCurrentLevelIndex(CurrentLevelIndex() + 1);
}

void BrainrotMemeTestManager::UpdateTimerDisplay(float seconds) {
  // With 7.5 of 30 seconds left the bar is at 0.25. The clamp covers the last frame, where the
  // time can fall below zero.
  fillBar->fill = levelTime > 0 ? Clamp01(seconds / levelTime) : 0;
}

void BrainrotMemeTestManager::OnFrame() {
  if (!countingDown_ || kit->isDoneGame) return;
  playTime -= Time::Delta();
  UpdateTimerDisplay(playTime);
  if (playTime <= 0) LoseGame();
}

const Creature* BrainrotMemeTestManager::Find(const std::string& name) const {
  const auto& all = brainRotCharacterData->creatures;
  const auto found = std::ranges::find(all, name, &Creature::name);
  // Points into the cast's own list, so it is valid only while that list is unchanged.
  return found == all.end() ? nullptr : &*found;
}

const Creature& BrainrotMemeTestManager::GetRandomCreature() const {
  return Random::Pick(brainRotCharacterData->creatures);
}

}  // namespace Minigame::Ostravel
