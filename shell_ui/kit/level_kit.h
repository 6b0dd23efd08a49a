#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/vibration.h"
#include "engine/engine.h"
#include "shell_ui/kit/choose_item.h"
#include "shell_ui/kit/mission.h"
#include "shell_ui/kit/side_menu.h"
#include "shell_ui/kit/sound_all.h"
#include "shell_ui/kit/stage.h"
#include "shell_ui/kit/tutorial.h"

class UIGameWin;

namespace Pelquin {

// The frame that levels share: the HUD, the set-up for either mode, and the ways to an ending. A game builds
// it with AddKit, calls Begin once, and later Win or Lose.
class LevelKit : public Component {
 public:
  // What a game does differently. Each may be left out.
  struct Handlers {
    std::function<void()> onChoice;          // free play: a pick in the chooser
    std::function<void()> onVerticalChoice;  // and in the second one
    std::function<void()> onGoal;            // the counter has reached its target; in place of Win
    // By then the level is decided, unless the timer leaves the ending to the game (SetNotOnly5s,
    // SetNoPopup). The kit opens the mode's lose popup a second later, unless this has opened an ending.
    std::function<void()> onTimeOut;
  };

  Ref<Object> hud;  // the level's canvas, under the shell's overlays
  Ref<Label> txtInstruction;
  Ref<SoundAll> soundAll;
  Ref<Tutorial> tutorial;
  Ref<UIGameWin> uIGameWin;
  Ref<UIGameLose> uIGameLose;
  Ref<UILoseNormal> uILoseNormal;

  // Empty where the game has none.
  Ref<MissionTime> missionTime;
  Ref<MissionCount> missionCount;
  Ref<UILeftMove> uILeftMove;
  Ref<UIChooseItem> chooser;
  Ref<UIChooseItem> verticalChooser;

  bool isDoneGame = false;  // the result is decided: input and later results count for nothing
  bool tucksMenuOnPlay = true;
  bool sameInBothModes = false;  // free play keeps the challenge's countdown and target
  bool losesAsInFreePlay =
      false;         // a loss in the challenge opens free play's lose screen, to replay the step
  Event<> winShown;  // the challenge has moved on to its next step by then

  static bool IsChallenge();
  // A press in this frame, off the UI, while the level is undecided.
  bool Tapped() const { return !isDoneGame && Ui::PressedOutside(); }

  // The challenge gets its timer and goal; free play gets the choosers and a plain count, or the timer and
  // the goal too when they are the same in both modes.
  void Begin(Handlers handlers = {});

  // Which of `count` variants this challenge step plays: the scripted one, or else the next by the game's own
  // counter, which is stored under `key` and moves on when the level is won.
  int ChallengeVariant(std::string key, int count);
  // That in the challenge, and the chooser's choice in free play.
  int Variant(std::string key, int count);
  // For a game whose counter moves on at every win that used it, whatever step comes next.
  int CountedVariant(std::string key, int count);
  static bool IsScripted();
  static int ScriptedVariant(int count);

  // The first result counts: these do nothing, and give false, once the level is decided.
  bool Win(float delay = 1.5f);
  bool Lose(float delay = 1, bool isNewBest = false);

  // Their steps, for an ending that has something to show in between.
  bool Decide();     // sets isDoneGame and stops the timer
  void Celebrate();  // confetti and praise; the timer, the instruction and the challenge overlay go
  // A level shows one end screen: once either is on its way, these do nothing.
  void ShowWin(float delay);
  void ShowLose(float delay, bool isNewBest = false);
  bool IsEnding() const { return isEnding_; }

  // Stores `score` if it beats what is under `key`, and says whether it did.
  static bool SubmitBest(std::string_view key, int score);
  // Between two pieces of free play: the in-play interstitial, if one is due.
  static void OfferBreak();

  void OnLateFrame() override;

 private:
  struct Counter {
    std::string key;
    int count;
    int indexLvl;  // from 1; 0 when this step did not use it
    bool heedsScript;
  };

  void Track(Counter counter);
  void TimeOut(const std::function<void()>& onTimeOut);
  Routine DelayWinGame(float delay);
  Routine DelayLoseGame(float delay, bool isNewBest);

  std::vector<Counter> counters_;
  bool isEnding_ = false;
};

// How a game's kit differs from an empty one. It is usually the "kit" member of the game's data.
struct KitSetup {
  std::string instruction;      // the line that says what to do
  std::string freeInstruction;  // in free play, if it differs
  float cameraSize = CameraSize::kShell;
  Vec2 cameraAt{0};              // in world units; the game may move the camera from there
  float seconds = 0;             // 0: no timer
  Vec2i goal{0};                 // the target is drawn from [x, y); zero: no counter
  bool sameInBothModes = false;  // free play is timed and has a target too
  ChooserData chooser;
  ChooserData verticalChooser;
  std::vector<Clip> clips;  // for soundAll, by index
  std::string tutorialKey;
  JSON_FIELDS(instruction, freeInstruction, cameraSize, cameraAt, seconds, goal, sameInBothModes, chooser,
              verticalChooser, clips, tutorialKey)
};

// Call it first in a scene builder. A scene that has no LevelManager of its own gets a plain one.
LevelKit& AddKit(Scene& scene, const KitSetup& setup);

}  // namespace Pelquin
