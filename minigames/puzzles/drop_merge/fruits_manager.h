#pragma once

#include <vector>

#include "minigames/puzzles/drop_merge/fruit_circle.h"
#include "minigames/puzzles/drop_merge/theme.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::Merge {

class UIContinue;

void BuildFruitScene(Scene& scene);
void BuildKitchenScene(Scene& scene);
void BuildAtticScene(Scene& scene);

// Marks the panel that the challenge shows in place of the score and the boosters.
class UIModeNormal : public Component {};

// Drop and merge: two touching pieces of a type become one of the next, and a piece that rests above the top
// line ends the game. The challenge is a race to a score; free play is one endless game, kept between visits.
class FruitsManager : public Component {
 public:
  static constexpr int kDroppedTypes = 5;  // the larger ones only come of merging

  static Ref<FruitsManager> Ins() { return PerRun<Ref<FruitsManager>>(); }

  Merge::ThemeMerge ThemeMerge = Merge::ThemeMerge::Fruit_0;
  Ref<LevelKit> kit;
  Ref<SoundAll> soundBrainrot;  // the character themes' calls, by the type that merges

  // The board. Lists are by template index, which is the type less one.
  Ref<Object> pointScaleDad;  // the parent of every piece and effect
  Ref<Object> pointBorn;
  Rect jar;           // where a piece can be, in pointScaleDad's space
  float jarRoom = 0;  // the most that pieces can cover below the rim, in the same space's square units
  float gravityScale = 1;
  std::vector<Template<FruitCircle>> fruitCircle;
  std::vector<Template<>> fxSpawn;
  Template<> fxSpawnDelete;
  Ref<Object> objTopCheck;
  Ref<SpriteView> spriteVach;  // the top line's red warning
  Ref<TweenPlayer> warningFade;
  Ref<Object> objBoard;  // the chart of what merges into what
  Ref<TweenPlayer> objKnife;
  std::vector<Ref<TweenPlayer>> doRotateVibra;

  // The HUD.
  std::vector<Sprite> spriteFruits;
  Ref<Image> imgFruit;
  Ref<Label> txtScore;
  Ref<Label> txtHighscore;
  Ref<TweenPlayer> doScaleNormal;
  Ref<Object> objFreePlay;  // holds the four above
  Ref<Image> imgFruitChallenge;
  Ref<Label> txtScoreNormal;
  Ref<Label> txtTarget;
  Ref<Image> imgTargetFill;
  Ref<TweenPlayer> doScaleTarget;
  Ref<UIModeNormal> uIModeNormal;  // holds the five above
  Ref<Object> objUIBooster;
  Ref<Object> objTut;  // says what a booster waits for
  Ref<Label> txtTut;
  Ref<UIContinue> uIContinue;
  std::array<Ref<Object>, 2> tutorialPath;

  float numScreen = 1;  // the board's scale: more than 1 on a screen taller than 16:9
  int numFruitNext = 0;
  Ref<FruitCircle> fruitReady;               // empty from a drop until the next piece comes
  std::vector<Ref<FruitCircle>> listFruits;  // the ready piece too, and some that are gone
  int numFruits = 0;                         // besides the ready piece
  int scoreNow = 0;
  int numTarget = 0;
  bool isDoneGame = false;          // the pieces are frozen; a time-out leaves them moving
  bool isCheckContinue = false;     // a revive is clearing the top of the jar
  bool isStopSelectFruits = false;  // a booster waits for a piece to be tapped:
  bool isUpSize = false;            // to upgrade it, or else to remove it

  const ThemeNames& Names() const { return NamesOf(ThemeMerge); }
  std::vector<Ref<FruitCircle>> BoardPieces() const;  // all but the ready piece
  bool HasUpgradable() const;                         // a board piece that is not of the largest type
  int GetNumScore() const;                            // the best
  // The scale of an effect at that piece.
  static float GetRadius(const FruitCircle& piece) { return 2 * piece.WorldRadius(); }

  // What the pieces report.
  void OnDropped();
  void OnLanded(FruitCircle& piece, float speed);
  void CombineFruit(Vec2 currentPos, Vec2 collisionPos, FruitType currentType);
  void WarnOfTopLine();
  void SetIsPlayFade() { isPlayFade = false; }
  void ShowEndGame();
  Routine ChangeNoMerge(Ref<FruitCircle> piece);

  // After a game over in free play.
  void Continue();
  void DestoryFruits(FruitCircle& piece);
  void GiveUp();

  // The stored game (stored_game.cpp).
  void SavePostion();
  void ResetData();
  void ResetLevel();

  // The boosters (boosters.cpp), and the moments of the knife's and the hammer's tweens.
  void DeleteAllFruitSizeSmall();
  void ChangeSelectMode(bool isDeleteMode);
  void DeleteSelectMode(FruitCircle& piece);
  void UpSizeSelectMode(FruitCircle& piece);
  void RotateVibra();
  void SetUpKnifeFollowFruit();
  void DeleteOnCompleteKnifeMove();
  void DeleteOnCompleteKnifeFade();
  void OnCompleteMoveHammer();
  void OnCompleteVibra();

  void OnCreate() override;
  void OnStart() override;

 private:
  // The kit's clips, as merge.json lists them. kNote is the first of ten, one for each type that merges.
  enum Sound { kMerge, kDrop, kUpgrade, kKnife, kHammer, kRemove, kRevive, kLand, kWarning, kNote };

  void FitScreen();
  void StartGame();
  void CreateFruit();
  void InvokeCreateFruit();
  void ChangeFruitNext();
  void ShowReadyPiece(bool isShown);
  FruitCircle& AddPiece(int index, Vec2 position);
  FruitCircle& Promote(FruitType type, Vec2 position);
  void SpawnEffect(const Template<>& effect, Vec2 position, float scale);
  void CheckTxtScore();
  void WinGame();
  void ShowGameOverView();
  void Revive();
  void EndBooster();
  void CancelUpgrade();

  void SetNewLevel();
  Routine TakeSave();

  bool isChallenge = false;
  bool isRevive = false;      // this visit's one revive has been offered
  bool isPlayFade = false;    // the warning is running
  bool isReadyShown_ = true;  // also holds for a ready piece that is yet to come
  Ref<FruitCircle> fruitChoose;
  Task save_;
};

}  // namespace Pelquin::Merge
