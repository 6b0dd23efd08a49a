#pragma once

#include <vector>

#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/movers.h"

namespace Pelquin::XRay {

void BuildScene(Scene& scene);

// An object to scan: a cover, the inside that shows through the scanner, and its scan points, each with a
// ring that fills while the scanner stays on it. Index i of `pointCheck` and `imgXRay` is point i.
class XRayPart : public Component {
 public:
  std::vector<Ref<Object>> pointCheck;
  Ref<Object> objOut;
  Ref<SpriteView> spriteXRay;
  std::vector<Ref<Image>> imgXRay;

  // The inside shows whole, the cover goes, and so does point `index`'s ring.
  void ScanDone(int index);
  void ResetXRay(int index);
  Object& Ring(int index) const;
};

// The player drags the scanner over an object; every point that it stays on fills, and once all are full
// the inside is revealed and the level won. The challenge has a countdown and moves through the objects; free
// play picks among the free ones, and each win moves on to the next.
class XRayManager : public Component {
 public:
  // A point is under the scanner within these of its middle, in world units.
  static constexpr float kReachX = 3;
  static constexpr float kReachY = 0.75f;
  static constexpr float kFillPerSecond = 0.3f;

  Ref<LevelKit> kit;
  Ref<MoveAll> machineScan;
  std::vector<Template<XRayPart>> XRayOrigins;
  Ref<SpriteView> spriteXRay;  // the scanner's screen, behind every inside

  Ref<XRayPart> xRayPart;
  std::vector<int> listLevelCurrentNormal;  // the objects that free play can pick
  int indexLevelCurrent = 0;                // in that list
  std::vector<bool> isDonePoint;

  void ChangeXRay(int numChange);
  void ChangeXRayChoose();
  void CheckWinGame();
  void WinGame();

  void OnStart() override;
  void OnFrame() override;

 private:
  void ListFreeObjects();
  void Scan(int point);
  void NextNormal();
};

}  // namespace Pelquin::XRay
