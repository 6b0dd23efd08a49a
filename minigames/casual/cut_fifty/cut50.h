#pragma once

#include <vector>

#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/movers.h"
#include "shell_ui/kit/slicer.h"

namespace Pelquin::Cut50 {

void BuildHalfScene(Scene& scene);
void BuildWeightScene(Scene& scene);

// Both levels: the knife is dragged over the item and the first release cuts it along a straight line through
// the knife. In half and half the cut is upright and the two sides' shares of the mass count up in per cent,
// 48 to 52 winning; in cut to weight it is level, the lower side drops onto the scale, and its whole
// kilograms must be the target.
class Cut50Manager : public Component {
 public:
  static constexpr int kLeastShare = 48;  // per cent, both included
  static constexpr int kMostShare = 52;
  static constexpr int kLeastTarget = 1;  // kilograms, both included
  static constexpr int kMostTarget = 5;
  static constexpr float kScaleY = -8.1f;  // the scale's pan, in world units
  static constexpr float kPart = 2.5f;     // how far each side of a halved item moves away

  Ref<LevelKit> kit;
  Ref<MoveUpDown> moveUpDown;        // the knife's, in cut to weight
  Ref<MoveLeftRight> moveLeftRight;  // and in half and half
  bool isCutMeat = false;
  Ref<Label> txt1;  // the left side's share, or the weight on the scale
  Ref<Label> txt2;  // the right side's share
  // The two sides of the cut: left and right of an upright cut, above and below a level one. Several
  // pieces can make a side, where the outline is hollow.
  std::vector<SlicePiece> objAll1;
  std::vector<SlicePiece> objAll2;
  Ref<Object> objDash;      // the guide under the knife
  bool isCutDone = false;   // the first release has cut, and decided the level
  bool isGameDone = false;  // its result is shown
  Ref<Sliceable> objCut;
  std::vector<Template<Sliceable>> objCutOrigins;
  Ref<Object> itemHolder;  // where items are placed
  int numTarget = 0;
  Ref<Label> txtTarget;
  Ref<Face> aniButcher;
  Ref<Object> pointKnife;  // the tip of the blade
  Ref<Object> knife;       // what moves
  Ref<Object> pointHint;   // where the hint drags the knife to
  Ref<Object> scalePan;    // cut to weight: what the lower side lands on
  float strikeReach = 0;   // how far the knife goes to cut right through, in world units
  std::vector<int> listLevelCurrentNormal;
  int indexLevelCurrent = 0;

  void ChangeItem(int numChange);
  void ChangeItemChoose();
  void StartCut();
  // Cuts along the endless line through two world points, and shows the result.
  void Cut(Vec2 from, Vec2 to);
  void TurnOffTut();
  // The knife's line as it stands: upright through its tip, or level.
  std::pair<Vec2, Vec2> KnifeLine() const;
  Vec2 KnifeTip() const { return pointKnife->WorldPosition(); }

  void OnStart() override;

 private:
  void StartHalf();
  void StartWeight();
  void ListFreeItems();
  void Endgame();
  void EndHalf();
  void EndWeight();
  Object& Gather(const std::vector<SlicePiece>& side);
  void SetPercentReward(int percent, Label& label);
  void SetPercentReward2(int kilograms, Label& label);
  void CountUp(Label& label, int to, const char* format, std::function<void()> then);
  void WinGame();
  void LoseGame();
};

// Turns the pointer into cuts: a press that begins off the UI takes hold of the knife, and its release cuts.
class LinearSliceController : public Component {
 public:
  Ref<Cut50Manager> manager;

  void OnFrame() override;

 private:
  // The line that the release will cut along, in the world; empty while nothing is held.
  std::optional<std::pair<Vec2, Vec2>> segment_;
};

}  // namespace Pelquin::Cut50
