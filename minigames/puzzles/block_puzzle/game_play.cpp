/*
 * Runs a game from the first layout through drags, moves and bombs to a rescue or the end. A drag
 * previews its landing in highlightingBlocks, Drop turns that into a move, and CheckBoardStatus
 * settles the move by breaking lines, scoring and refilling. The board changes at once while the
 * pictures follow in routines and delays, so delayed steps look at the board again before they
 * touch a cell. End sets ending_, which blocks picking up shapes and the timer until ExecuteRescue
 * clears it.
 */
#include "minigames/puzzles/block_puzzle/game_play.h"

#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/audio.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/help.h"
#include "minigames/puzzles/block_puzzle/screens.h"
#include "minigames/puzzles/block_puzzle/stack_manager.h"
#include "minigames/puzzles/block_puzzle/widgets.h"

namespace BlockPuzzle {
namespace {

constexpr float kLift = 1;  // world units from the finger up to the shape, which it would otherwise hide
constexpr float kSecondsPerLine = 5;
constexpr float kRescueSeconds = 30;
constexpr int kCoinReward = 10;
// Once the first shapes have slid home, so that the still under a help popup shows them.
constexpr float kHelpSeconds = 0.9f;

void Play(const Clip& clip) { AudioManager::Instance()->PlaySound(clip); }

}  // namespace

int RollDice(int count) { return Random::Range(0, count); }

void GamePlay::OnStart() {
  // Comes first, as the blinking below picks from the blockGrid that this fills.
  generator->GenerateBoard();
  timeSlider->SetActive(HasTimer(mode));
  timeSlider->ranOut.Add(*this, [this] { End(GameOverReason::TIME_OVER); });
  After(kHelpSeconds, [this] { CheckForHelp(); });
  Every(0.2f, [this] { blockGrid[Random::Cosmetic().Range(0, Count(blockGrid))]->Blink(); });
}

bool GamePlay::CheckShapeCanPlace(Place at, const ShapeInfo* shape) const {
  return !shape || !board.Targets(shape->ShapeBlocks, at).empty();
}

bool GamePlay::CanExistingBlocksPlaced(const std::vector<ShapeInfo*>& shapes) const {
  return std::ranges::any_of(shapes,
                             [&](const ShapeInfo* shape) { return board.FitsAnywhere(shape->ShapeBlocks); });
}

// The drag.

void GamePlay::Offer(ShapeInfo& shape) {
  shape.pressed.Add(*this, [this, &shape] { PickUp(shape); });
  shape.dragged.Add(*this, &GamePlay::Drag);
  shape.released.Add(*this, &GamePlay::Drop);
}

void GamePlay::PickUp(ShapeInfo& shape) {
  if (ending_) return;
  if (isHelpOnScreen) help->StopHelp();
  currentShape = shape;
  dragging_ = false;
  // A glide home may still be running, and would pull the shape out of the hand.
  Animate(shape).Kill();
  shape.Owner().SetScale(generator->BlockSize).SetWorldPosition(PointerInWorld());
  shape.SetOrder(Depth::kHeldShape);
  shape.SetMood(Mood::happy);
  Play(blockSelectSound);
}

void GamePlay::Drag(const PointerEvent& event) {
  // A mere tap must not lift the shape onto the board's bottom rows.
  dragging_ |= glm::distance(event.position, event.pressPosition) >= Ui::kDragDistance;
  // End may have put the shape back while the pointer was still down.
  if (!currentShape || !dragging_) return;
  currentShape->Owner().SetWorldPosition(PointerInWorld() + Vec2(0, kLift));
  Block* block = generator->BlockAt(currentShape->firstBlock->WorldPosition());
  // Also true when both are null, so moving about off the board costs nothing more.
  if (hittingBlock == block) return;
  StopHighlighting();
  if (block) CanPlaceShape(*block);
}

bool GamePlay::CanPlaceShape(Block& block) {
  // Remembered even if the shape doesn't fit, so that Drag doesn't try the same cell again and
  // RefreshPreview can once the board has changed.
  hittingBlock = block;
  if (!CheckShapeCanPlace(block.place, currentShape.Get())) return false;
  highlightingBlocks = board.Targets(currentShape->ShapeBlocks, block.place);
  // The move is tried on a copy, since the real board changes only in Drop.
  Board after = board;
  for (const Place place : highlightingBlocks) {
    BlockOf(place).SetHighlightImage(currentShape->blockImage);
    after.Fill(place, currentShape->ShapeID);
  }
  // The blocks that the move would clear see it coming.
  const Lines lines = after.FullLinesThrough(highlightingBlocks);
  for (Block& other : blockGrid) {
    if (lines.Cover(other.place)) other.SetMood(Mood::wow);
  }
  return true;
}

void GamePlay::StopHighlighting() {
  if (!highlightingBlocks.empty()) SetMood(Mood::calm);
  for (const Place place : std::exchange(highlightingBlocks, {})) {
    // A bomb may have landed in a previewed cell, and its picture has to stay.
    if (!board[place].isFilled) BlockOf(place).StopHighlighting();
  }
  hittingBlock = {};
}

// For when the board has changed under a shape that is being held still.
void GamePlay::RefreshPreview() {
  // Read first, because StopHighlighting empties hittingBlock.
  Block* block = hittingBlock.Get();
  StopHighlighting();
  if (block) CanPlaceShape(*block);
}

void GamePlay::Drop() {
  if (!currentShape) return;
  // Settles the move before this one, if its delay is still running, before placedBlocks_ is
  // overwritten. This may clear lines and renew the preview, so highlightingBlocks is looked at
  // only afterwards.
  CheckBoardStatus();
  if (highlightingBlocks.empty()) {
    Play(blockNotPlacedSound);
    return PutBack();
  }
  placedBlocks_ = std::exchange(highlightingBlocks, {});
  hittingBlock = {};
  for (const Place place : placedBlocks_) {
    board.Fill(place, currentShape->ShapeID);
    BlockOf(place).SetBlockImage(currentShape->blockImage);
  }
  Play(blockPlaceSound);
  currentShape->Owner().DestroyNow();
  ++MoveCount;
  // Refill takes this off again once the move has been settled.
  ++unsettled_;
  After(0.1f, [this] { CheckBoardStatus(); });
}

void GamePlay::PutBack() {
  StopHighlighting();
  ShapeInfo& shape = std::exchange(currentShape, {});
  shape.SetOrder(Depth::kShape);
  shape.SetMood(Mood::calm);
  shape.GoHome(0.5f);
}

// After a move.

void GamePlay::CheckBoardStatus() {
  // Taking the cells out settles each move once, though the delay, the next Drop and a save may
  // all call this.
  const std::vector<Place> placed = std::exchange(placedBlocks_, {});
  if (placed.empty()) return;
  if (const Lines lines = board.FullLinesThrough(placed); lines.Total() > 0) {
    Start(BreakAllCompletedLines(lines, Count(placed)));
  } else {
    Refill();
    scoreManager->AddScore(PointsFor(Count(placed), 0));
  }
  // Passes the move's own number, as MoveCount may have grown by the time the delay is over.
  if (HasBombs(mode)) After(0.5f, [this, move = MoveCount] { UpdateBlockCount(move); });
}

// Takes the lines by value, because the caller's are gone after the first wait. What comes before
// that wait happens at once: the board, the score and the time are up to date while the blocks
// still vanish.
Routine GamePlay::BreakAllCompletedLines(Lines lines, int placedBlocks) {
  board.Clear(lines);
  RefreshPreview();
  // One line plays the first clip, and more lines than there are clips play the last. There must
  // be at least one line.
  Play(lineClear[std::min(lines.Total(), Count(lineClear)) - 1]);
  scoreManager->AddScore(PointsFor(placedBlocks, lines.Total()));
  // At once, as the score, so that a game saved while the lines vanish has its time.
  if (HasTimer(mode)) timeSlider->AddSeconds(lines.Total() * kSecondsPerLine);
  Animate(*generator->BoardContent->Parent()).Shake(Vec2(4.0f * std::min(lines.Total(), 4)), 0.3f);
  co_await NextFrame{};

  for (const int row : lines.rows) Start(BreakThisLine(board.Row(row)));
  if (!lines.rows.empty()) co_await Wait{0.1f};
  for (const int column : lines.columns) Start(BreakThisLine(board.Column(column)));
  // The lines have been started but may still be vanishing when the new shapes come.
  Refill();
}

Routine GamePlay::BreakThisLine(std::vector<Place> line) {
  for (const Place place : line) {
    // A quick player may have filled the cell again by now.
    Block& block = BlockOf(place);
    // ClearBlock is false where a crossing line came first, so the effect plays once for a cell.
    if (!board[place].isFilled && block.ClearBlock()) fxClear->PlayAt(block.Owner().WorldPosition());
    co_await Wait{0.02f};
  }
}

void GamePlay::Refill() {
  --unsettled_;
  spawner->FillShapeContainer();
}

void GamePlay::UpdateBlockCount(int move) {
  // Counts down before a new bomb is put, so that the new one starts with its full counter.
  const bool wentOff = board.CountDownBombs();
  ShowCounters();
  if (wentOff) OnBombCounterOver();

  const std::optional<Place> place = IsBombDue(move) ? board.PickBombCell(RollDice) : std::nullopt;
  if (!place) return;
  board.PutBomb(*place, kNewBombCounter);
  BlockOf(*place).ConvertToBomb(BombSprite, kNewBombCounter);
  Play(bombSound);
  RefreshPreview();
  // The bomb may have taken the last spot where anything fitted.
  spawner->CheckOnBoardShapeStatus();
}

void GamePlay::ShowCounters() {
  for (const Place place : board.Bombs()) {
    BlockOf(place).SetCounter(board[place].bombCounter);
    if (board[place].bombCounter != 0) continue;
    Particles::Burst(fxClear->Owner(), "ui/explosion", BlockOf(place).Owner().WorldPosition());
    Play(blastSound);
  }
}

// Endings.

void GamePlay::End(GameOverReason reason) {
  // The first reason wins. Should the time run out after a bomb has gone off, the second call does
  // nothing.
  if (std::exchange(ending_, true)) return;
  PauseTimer();
  if (currentShape) PutBack();
  SetMood(Mood::sad);
  for (ShapeInfo* shape : spawner->Shapes()) shape->SetMood(Mood::sad);

  // A negative maximum means no limit. Free rescues are counted apart and don't use it up.
  const bool hasRescue = MaxAllowedRescuePerGame < 0 || TotalRescueDone < MaxAllowedRescuePerGame;
  if (hasRescue || reason == GameOverReason::TIME_OVER) return gamePlayUI->ShowRescue(reason);
  Log::Info("GameOver Called..");
  OnGameOver();
}

void GamePlay::SetMood(Mood mood) {
  for (Block& block : blockGrid) block.SetMood(mood);
}

void GamePlay::OnRescueDone(bool isFreeRescue) {
  ++(isFreeRescue ? TotalFreeRescueDone : TotalRescueDone);
  // Either the delay or a pause of the app finishes the rescue, whichever comes first. The flag
  // keeps the other from doing it again.
  rescueDue_ = true;
  After(0.5f, [this] { FinishRescue(); });
}

void GamePlay::FinishRescue() {
  if (std::exchange(rescueDue_, false)) ExecuteRescue();
}

void GamePlay::ExecuteRescue() {
  const GameOverReason reason = gamePlayUI->currentGameOverReson;
  // Has to be cleared before ResumeTimer, which doesn't start the clock during an ending.
  ending_ = false;
  SetMood(Mood::calm);
  for (ShapeInfo* shape : spawner->Shapes()) shape->SetMood(Mood::calm);

  // Whatever the reason given, a bomb may have gone off as well, or the board be at a dead end.
  if (std::ranges::any_of(board.Bombs(), [this](Place place) { return board[place].bombCounter <= 0; })) {
    board.DelayBombs();
    ShowCounters();
  }
  if (reason == GameOverReason::TIME_OVER) timeSlider->AddSeconds(kRescueSeconds);
  ResumeTimer();
  if (reason != GameOverReason::OUT_OF_MOVES) return spawner->CheckOnBoardShapeStatus();
  // Balances the Refill at the end of the routine, as no shape was dropped here.
  ++unsettled_;
  // Six lines without placed blocks bring 1800 points and, in a mode with a timer, 30 seconds.
  // Bombs lose no move, since this doesn't pass through CheckBoardStatus.
  Start(BreakAllCompletedLines(board.RescueLines(), 0));
}

void GamePlay::OnGameOver() {
  StackManager& screens = StackManager::Instance();
  if (screens.pauseSceen->IsActive()) ExtentionMethods::Deactivate(screens.pauseSceen);
  ExtentionMethods::Activate(screens.gameOverScreen);
  screens.gameOverScreen->Get<GameOver>()->SetLevelScore(scoreManager->GetScore(), kCoinReward);
  // A finished game must not be restored as the next one.
  GameProgressManager::ClearProgress();
  screens.DeactivateGamePlay();
}

void GamePlay::ResumeTimer() {
  // Callers needn't check why the timer stands: it stays stopped while an ending, the pause screen
  // or the mode's help holds it.
  const bool held = ending_ || StackManager::Instance()->pauseSceen->IsActive() || help->IsExplainingMode();
  if (HasTimer(mode) && !held) timeSlider->ResumeTimer();
}

// Help.

void GamePlay::CheckForHelp() {
  const std::string key = GameController::ModeKey("isHelpShown_");
  // With the mode's help already seen, or none to show, the basic help comes at once. Otherwise it
  // waits for OnHelpPopupClosed.
  if (!InGameHelp::HasScreen(mode) || Store::GetInt(key) != 0) return ShowBasicHelp();
  help->StartHelp();
  Store::SetInt(key, 1);
}

void GamePlay::ShowBasicHelp() {
  if (Store::GetInt(InGameHelp::kBasicHelpKey) == 0) help->ShowBasicHelp();
}

void GamePlay::OnHelpPopupClosed() {
  ResumeTimer();
  ShowBasicHelp();
}

void GamePlayUI::ShowRescue(GameOverReason reason) {
  // Stored before the routine starts, which picks its text by it, and read again by ExecuteRescue.
  currentGameOverReson = reason;
  Start(DisplayRescue());
}

Routine GamePlayUI::DisplayRescue() {
  txtAlertText->text = currentGameOverReson == GameOverReason::TIME_OVER      ? "Time over"
                       : currentGameOverReson == GameOverReason::OUT_OF_MOVES ? "Out of moves"
                                                                              : "Bomb counter zero";
  co_await Wait{0.5f};
  alertWindow->SetActive(true).SetScale(0);
  Animate(alertWindow).Scale(1, 0.35f).Eased(Ease::OutBack);
  Play(alertSound);
  // The alert stands for 1.5 seconds, so the rescue screen opens 2 seconds after the ending.
  co_await Wait{1.5f};
  alertWindow->SetActive(false);
  ExtentionMethods::Activate(StackManager::Instance()->recueScreen);
}

}  // namespace BlockPuzzle
