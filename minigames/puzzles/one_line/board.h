#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/render/line.h"
#include "minigames/puzzles/one_line/services.h"

// The board: its cells, the path drawn through them and the pointer that draws it.
namespace OnelineGame {

class OneLineBlock : public Component {
 public:
  Ref<Object> startBlockDot;
  Ref<Object> objBlockEnd;
  Ref<Object> objLineEnd;
  Ref<Object> objCircleEnd;
  Ref<TweenPlayer> ani;  // on walls at a win
  Ref<SpriteView> wallRender;
  Ref<Object> fillObj;
  Ref<SpriteView> cellDark;
  Ref<SpriteView> blockSurface;
  Ref<SpriteView> blockDark;
  Ref<SpriteView> blockShadow;
  Ref<SpriteView> startBlockDotSprite;
  Ref<SpriteView> endBlockDotSprite;
  int id = 0;
  float _timePlaySound = 0.5f;  // the step sound's cool-down, in seconds

  bool isWall() const { return _isWall; }
  void setWall(bool isWall);
  bool isFiled() const { return _isFilled; }
  void setFiled(bool isFilled);
  OneLineBlock* nextBlock() const { return _nextBlock.Get(); }
  void setNextBlock(OneLineBlock* next);

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnFrame() override;
  void OnMouseEnter2();
  void PlaySOund();
  void PlayAniWin(float time);
  void PlayAniLineEnd();
  void Reset();
  void SetBlockColor();
  void ChangeCellColor();
  void ChangeShadowColor();

 private:
  void ShowCell();

  bool _isWall = false;
  bool _isFilled = false;
  Ref<OneLineBlock> _nextBlock;
};

// The uniform Catmull-Rom spline through p1 and p2 at t in 0..1.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

class OneLineGameplayControl : public Component {
 public:
  static Ref<OneLineGameplayControl> instance();

  std::vector<Ref<OneLineBlock>> listBlocks;  // row-major, so the index is the id
  std::vector<Ref<OneLineBlock>> listCurrentBlocks;
  Template<> blockPrefap;
  Ref<OneLineBlock> currentBlock;
  bool isDraging = false;
  Ref<Object> finger;
  Ref<Object> boardRoot;  // the cells' parent, scaled to fit the screen
  Ref<Line> pathLine;     // the stroke through the path
  Ref<Gradient> sky;      // the backdrop's, which leaves out the board's squares while it shows
  std::vector<GameElementColorType> listBlockColorType;
  GameElementColorType currentBlockColorType = GameElementColorType::BEGINNER_COLOR;
  bool isLevelEditor = false;
  int boardW = 5, boardH = 5;
  float timeShowHints = 0;
  bool isPlayingHints = false;
  bool isPauseHints = false;
  std::vector<Ref<OneLineBlock>> hintList;
  std::vector<int> levelEditListBlockID;
  int step = 0;
  int hintCount = 0;
  int hintStep = 3;
  // The room that a board may fill, in pixels of a 1080 x 1920 screen, and its middle's height.
  Vec2 boardRoom{980, 860};
  float boardMiddle = -95;
  int boardSerial = 0;  // counts the boards built, so that a late reward can tell its board

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // Where the board's squares lie in the sky's space, as the cells stand now: empty if there is no board.
  Rect SquaresInSky() const;

  // Adds `count` cells to those kept for the boards, built from `blockPrefap`; a board that needs more builds
  // them as it is laid.
  void PrepareBlocks(int count);
  void StartNewGame();
  void Hint();
  void CheckWin(const std::function<void()>& actWin = {});
  void ShowWinPopup();
  void CreateLevelEditorBoard(int w, int h);
  void CalcCamera(int cols, int rows);
  void ShowFinger();
  void HideFinger();
  void OnStepCompleteScaleHints();
  void BuildLevel(const std::string&) {}

  // Drawing, from the pointer: a press on a cell, and each cell that a held pointer enters in turn.
  void PressOn(OneLineBlock& block);
  void EnterBlock(OneLineBlock& block);
  OneLineBlock* BlockAt(Vec2 world) const;
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  void RedrawPath();

 private:
  Routine WinSweep();
  void ReturnBlocks();
  OneLineBlock& LayBlock(int row, int col, int cols, int rows);

  int cols_ = 0;
  int rows_ = 0;
  Ref<Pool> pool_;
};

// What the sky shows between the cells, where the sky itself leaves the board out: each cell's square less
// the middle that the cell hides whatever it shows (a wall, an empty cell or a filled one), as the cell is
// scaled, so that the sky is not drawn under the board.
class BoardSky : public DrawableOf<BoardSky> {
 public:
  // Of a cell's side, the half of the square in its middle that every look of it hides.
  static constexpr float kHidden = 0.39f;

  void Draw(Painter& painter) override;
};

// Follows the primary pointer over the board and tells the board of every cell it crosses, in order, however
// quick the stroke.
class InputOnlineController : public Component {
 public:
  Vec2 mousePosition{0};  // the pointer's last world position
  void OnFrame() override;

 private:
  bool tracking_ = false;
};

}  // namespace OnelineGame
