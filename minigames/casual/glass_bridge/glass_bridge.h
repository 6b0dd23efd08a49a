#pragma once

#include <array>
#include <vector>

#include "minigames/shared/squid_kit/squid_kit.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::GlassBridge {

void BuildScene(Scene& scene);

// The kit's clips, as glass_bridge.json lists them.
enum Sound { kJump, kBreak, kReveal, kTimeOut, kSplash };

// One pane of a step. The unsafe one shatters under the player.
class GlassSquid : public Component {
 public:
  Ref<Object> objGreen;      // lit while the reveal points this pane out
  Ref<SpriteView> objGlass;  // the whole pane; a figure falling through it is drawn at its order
  Ref<Object> objBreak;      // what is left of it
  Ref<Particles> fxShatter;

  void Break();
};

class UIChooseSkinGlass : public SkinOfferPopup {};

// Four steps of two panes each, one of which breaks. The safe ones light up in turn, and the player then
// taps the left or the right half of the screen to jump to that pane of the next step.
class GlassDownManager : public Component {
 public:
  static constexpr int kSteps = 4;

  static Ref<GlassDownManager> Ins();

  Ref<LevelKit> kit;
  std::array<Ref<GlassSquid>, kSteps> glassSquidLeft;  // step 0 nearest
  std::array<Ref<GlassSquid>, kSteps> glassSquidRight;
  std::array<std::array<Ref<GlassSquid>, kSteps>, 2> glassSquids;  // 0: left, 1: right
  std::array<int, kSteps> numChooses{};   // 1: the left pane breaks, 0: the right one
  std::array<float, kSteps> numScales{};  // the figure's scale on each step
  float scaleEnd = 1;                     // and on the far platform
  float scaleStart = 1;                   // and where it begins

  int numNow = -1;         // the step stood on
  bool isStopGame = true;  // taps count for nothing: the reveal, a jump, the skin popup
  bool isLeft = false;     // the side of the last jump
  bool isChallenge = false;

  Ref<Object> pointPlayer;
  Ref<Object> pointSkeleton;
  Ref<Skeleton> skeleton;
  Ref<Object> pointEnd;
  Ref<AniSquid> aniSquid;
  Ref<Object> objTxtYou;  // stands over the figure's head, at its scale
  Ref<Object> objLeftRight;
  Ref<Particles> fxDead;
  Ref<Particles> fxWater1;
  Ref<SkinManagerSquid> skinManager;
  Ref<UIChooseSkinGlass> uIChooseSkinGlass;

  void Init();  // a new safe path
  void StartGameNormal();
  Routine DelayShowRoad(float timeDelay);
  void JumpDone();
  void SetUpWin();
  void SetUpLose();
  void WinGame();
  void LoseGame();
  void TimeOverLose();

  bool IsDone() const { return kit->isDoneGame; }
  // The row of the safe pane of a step.
  int SafeSide(int step) const { return numChooses.at(step) == 1 ? 1 : 0; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void Play(Sound sound) { kit->soundAll->PlayFxSound(sound); }
  void Face(float yaw) { pointSkeleton->SetRotation({0, yaw, 0}); }
  Routine FallDown();

  bool isWaitingSkin_ = false;  // the popup holds the start up
  Vec3 youAt_{0};               // where the marker stands at the starting scale
};

}  // namespace Pelquin::GlassBridge
