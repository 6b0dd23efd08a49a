#pragma once

#include <vector>

#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::ChopScrew {

void BuildScene(Scene& scene);

class ChopScrewManager;

// The plank and the nails that stand in it, in the order they reach the hammer.
class DadNails : public Component {
 public:
  static constexpr int kHidden = 4;  // nails pulled at random before play

  std::vector<Ref<Object>> pointNails;
  Ref<ChopScrewManager> chopScrewManager;

  void Init(ChopScrewManager& manager);
  // Drives in the first standing nail under the hammer, if there is one.
  void CheckNails();
  bool IsDriven(const Object& nail) const;

 private:
  std::vector<const Object*> driven_;  // each nail counts once
};

// A plank slides under a fixed hammer: tap as a nail passes beneath it to drive the nail in. Enough nails
// before the time runs out win, in either mode.
class ChopScrewManager : public Component {
 public:
  static constexpr float kReach = 0.75f;    // from the check point, in x and y
  static constexpr float kLoseSeconds = 9;  // the plank is still sliding then
  static constexpr float kSlideSeconds = 10;
  static constexpr float kSlideTo = -40;     // the plank's x at the end of its slide
  static constexpr float kSwingAngle = -42;  // degrees, at the strike
  static constexpr float kSink = 2.6f;       // how far a nail goes in

  Ref<LevelKit> kit;
  Ref<Object> pointHammer;
  Ref<DadNails> dadNails;
  Ref<Object> pointCheckNails;
  Ref<Particles> fxMetal;
  Ref<Face> face;  // the machine's
  bool isGameDone = false;

  // A nail has been driven in.
  void Hit(Object& nail);
  void WinGame();

  void OnStart() override;
  void OnFrame() override;

 private:
  Routine DelayCheckLose();
};

}  // namespace Pelquin::ChopScrew
