#pragma once

#include "engine/audio/clip.h"
#include "engine/render/particles.h"
#include "minigames/puzzles/block_puzzle/board_generator.h"
#include "minigames/puzzles/block_puzzle/counters.h"
#include "minigames/puzzles/block_puzzle/shape_spawner.h"
#include "minigames/puzzles/block_puzzle/timer.h"

namespace BlockPuzzle {

class GamePlayUI;
class InGameHelp;

// The Dice of a real game.
int RollDice(int count);

// One game, from the first shape to game over: the drag, what follows a move, and the ways it ends.
//
// The Board changes at once and the Blocks catch up, so no rule ever waits for an animation.
class GamePlay : public Singleton<GamePlay> {
 public:
  GameMode mode = GameMode::CLASSIC;
  Board board{0, 0};
  std::vector<Ref<Block>> blockGrid;  // in the Board's order
  Ref<ShapeInfo> currentShape;        // in the hand
  int MoveCount = 0;
  int MaxAllowedRescuePerGame = 1;  // negative for no limit
  int TotalRescueDone = 0;
  int TotalFreeRescueDone = 0;
  bool isHelpOnScreen = false;  // the hand

  Ref<GameBoardGenerator> generator;
  Ref<GameProgressManager> progress;
  Ref<BlockShapeSpawner> spawner;
  Ref<ScoreManager> scoreManager;
  Ref<Timer> timeSlider;
  Ref<GamePlayUI> gamePlayUI;
  Ref<InGameHelp> help;
  Ref<Particles> fxClear;
  Sprite BombSprite;
  Clip blockPlaceSound, blockSelectSound, blockNotPlacedSound, bombSound, blastSound;
  std::vector<Clip> lineClear;  // for one line, two, and so on

  Block& BlockOf(Place place) const { return blockGrid[board.IndexOf(place)]; }
  bool CheckShapeCanPlace(Place at, const ShapeInfo* shape) const;
  bool CanExistingBlocksPlaced(const std::vector<ShapeInfo*>& shapes) const;

  // Lets the player drag the shape.
  void Offer(ShapeInfo& shape);
  // Scores the move that is waiting for it, if there is one, and clears its lines.
  void CheckBoardStatus();
  // From a placement until the containers have been refilled.
  bool IsSettling() const { return unsettled_ > 0; }
  // From an ending until its rescue has been carried out.
  bool IsEnding() const { return ending_; }

  // The timer runs on unless an ending, the pause screen or a help screen still holds it.
  void PauseTimer() { timeSlider->PauseTimer(); }
  void ResumeTimer();

  void OnUnableToPlaceShape() { End(GameOverReason::OUT_OF_MOVES); }
  void OnBombCounterOver() { End(GameOverReason::BOMB_COUNTER_ZERO); }
  void OnRescueDone(bool isFreeRescue);
  // Carries out at once a rescue that has been taken, if one waits for its turn.
  void FinishRescue();
  void OnGameOver();

  void CheckForHelp();
  void ShowBasicHelp();
  void OnHelpPopupClosed();

  void OnStart() override;

 private:
  void PickUp(ShapeInfo& shape);
  void Drag(const PointerEvent& event);
  void Drop();
  void PutBack();
  bool CanPlaceShape(Block& block);
  void StopHighlighting();
  void RefreshPreview();

  Routine BreakAllCompletedLines(Lines lines, int placedBlocks);
  Routine BreakThisLine(std::vector<Place> line);
  void Refill();
  void UpdateBlockCount(int move);
  void ShowCounters();

  void End(GameOverReason reason);
  void ExecuteRescue();
  void SetMood(Mood mood);

  Ref<Block> hittingBlock;                // under the first block of the shape in the hand
  std::vector<Place> highlightingBlocks;  // where that shape would land
  std::vector<Place> placedBlocks_;       // of the move that awaits its board check
  int unsettled_ = 0;
  bool dragging_ = false;
  bool ending_ = false;
  bool rescueDue_ = false;  // taken, and still to be carried out
};

// Says why the game has stopped, and then offers the rescue.
class GamePlayUI : public Component {
 public:
  Ref<Object> alertWindow;
  Ref<Label> txtAlertText;
  Clip alertSound;
  GameOverReason currentGameOverReson = GameOverReason::OUT_OF_MOVES;

  void ShowRescue(GameOverReason reason);

 private:
  Routine DisplayRescue();
};

// The template of the gameplay screen, in the mode chosen last.
Object& AddGamePlay(Object& canvas);

}  // namespace BlockPuzzle
