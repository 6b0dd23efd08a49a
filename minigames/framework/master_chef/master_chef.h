#pragma once

#include <vector>

#include "shell_ui/kit/face.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::MasterChef {

void BuildKitchen(Scene& scene);
void BuildBakery(Scene& scene);

// The food on the board.
class RadishTopTop : public Component {
 public:
  Ref<Face> face;
  Sprite slice;  // what flies off at a cut
  Color flesh;
};

// A knife glides along the food by itself, and each tap cuts where it stands.
class MasterChefManager : public Component {
 public:
  Ref<LevelKit> kit;
  bool isLevelCut1 = true;  // each of the two levels has its own keys for free play
  Ref<TweenPlayer> knifeMove;
  Ref<Object> knifePostion;
  Ref<Object> pointUp;
  Ref<Object> pointDown;
  Template<SpriteView> objCut;
  std::vector<Template<RadishTopTop>> radishOrigin;
  Ref<Label> txtHighscore;
  Ref<Face> cook;
  Ref<Object> dish;  // where the slices land

  Ref<RadishTopTop> radishTopTop;

  // Ends free play with a win, keeping the best count and lining up the next food.
  void ResetNormal();

  void OnStart() override;
  void OnFrame() override;

 private:
  void SetUpChallenge();
  void SetUpNormal();
  void ChangeRadish(int index);
  void ChooseRadish();
  void ShowBest();
  void Cut();
  void Serve(Vec2 from);
  void WinGame();

  const char* IndexKey() const { return isLevelCut1 ? "index_cut_1" : "index_cut_2"; }
  const char* BestKey() const { return isLevelCut1 ? "highscoreCut1" : "highscoreCut2"; }

  std::vector<int> listLevelCurrentNormal;  // the foods that need no video
  int indexLevelCurrent = 0;                // a position in that list
};

}  // namespace Pelquin::MasterChef
