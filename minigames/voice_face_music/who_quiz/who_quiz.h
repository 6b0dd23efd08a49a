#pragma once

#include <string>
#include <vector>

#include "minigames/cast/cast.h"
#include "minigames/cast/cast_art.h"
#include "shell_ui/kit/level_kit.h"

// Who is it? A voice asks for a creature of the cast by name, and the player taps its picture among four.
// A level is a list of names and a time for all of them; a wrong tap or the end of the time loses it.
namespace Minigame::Ostravel {

void BuildScene(Scene& scene);

// A level as made by hand: the names asked, in order, and the seconds for them all.
struct BrainrotMemeQuizLevel {
  std::vector<std::string> levelKeyName;
  int timePlay = 30;
  JSON_FIELDS(levelKeyName, timePlay)
};

struct BrainrotMemeLevelData {
  std::vector<BrainrotMemeQuizLevel> brainrotMemeQuizzes;
  JSON_FIELDS(brainrotMemeQuizzes)
};

// Throws a Baked::Error that names the level when a level asks for nobody, gives no time, or names a
// creature that the cast does not have, or when the cast is too small for four choices.
void Validate(const BrainrotMemeLevelData& levels, const Pelquin::Cast& cast, const std::string& fileName);

class BrainrotAnswerOption : public Component {
 public:
  Ref<Image> characterImage;
  Ref<Button> button;
  std::string creature;  // the id of the one shown, which also names `characterImage`'s object

  void SetUpAnswerImage(const Pelquin::Creature& shown, const Sprite& sprite);
  // Replaces what a click did before.
  void SetUpAnswerEvent(std::function<void()> action);
};

// The question's voice, then the creature's own call, on one source.
class SoundController : public Component {
 public:
  Ref<AudioSource> audioSource;
  Clip whoIsAudioClip, correctAnswerClip, loseSoundClip;

  void PlayVoiceQuestion(const Clip& call);
  void StopCharacterSound();
  void PlayCorrectSound();
  void PlayLoseSound();
};

// Shows random creatures in its slots, a new one every `interval` seconds.
class Lobby : public Component {
 public:
  std::vector<Ref<Image>> imageSlots;
  float interval = 2;

  void OnStart() override;

 private:
  void Shuffle();
};

class BrainrotMemeTestManager : public Component {
 public:
  static constexpr const char* kLevelKey = "BrainrotQuizMemeLvl";
  static constexpr int kRandomNames = 5;       // in each level past the hand-made ones
  static constexpr float kRandomSeconds = 30;  // for those

  enum State { Lobby = 0, Answering = 1, Waiting = 2 };

  Ref<Pelquin::LevelKit> kit;
  const Pelquin::Cast* brainRotCharacterData = nullptr;
  Pelquin::CastArt castArt;  // the pictures and calls of brainRotCharacterData
  const BrainrotMemeLevelData* brainrotLevelData = nullptr;
  Ref<SoundController> sound;
  std::vector<Ref<BrainrotAnswerOption>> answers;
  Ref<Label> question;
  Ref<Image> fillBar;
  Ref<Label> levelText;
  Ref<Object> lobbyPanel, gameplayPanel;
  Ref<Object> tickEffect, wrongEffect;
  Ref<Button> tapToPlayButton;

  int currentGameState = Lobby;
  std::vector<std::string> keyQuizList;
  int quizQuanlity = 0;
  int currentQuizIndex = 0;
  float playTime = 30;
  float levelTime = 30;  // what the bar is measured against
  std::vector<std::string> optionList;
  int correctOptionIndex = 0;

  // From 1. A stored number below 1 reads as 1.
  int CurrentLevelIndex() const;
  void SetCurrentLevelIndex(int level);

  void CheckGameStart();
  void LoadLevelData();
  void LoadQuestion();
  void CorrectAnswer();
  void LoseGame(Object* tapped = nullptr);
  void WinGame();
  void UpdateTimerDisplay(float seconds);

  const Pelquin::Creature* Find(const std::string& name) const;
  const Pelquin::Creature& GetRandomCreature() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  bool countingDown_ = false;
};

}  // namespace Minigame::Ostravel
