#include "minigames/puzzles/block_puzzle/board_generator.h"

#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/game_play.h"

namespace BlockPuzzle {
namespace {

std::string ProgressKey() { return GameController::ModeKey("GameProgress"); }

}  // namespace

void GameBoardGenerator::GenerateBoard() {
  previousSessionData = gamePlay->progress->GetPreviousSessionData();
  const bool hasSavedBoard = previousSessionData && previousSessionData->board.Rows() > 0;
  gamePlay->board = hasSavedBoard ? previousSessionData->board : Board(TotalRows, TotalColumns);

  // A saved board of another size still has to fill the frame.
  const float framed = std::max(TotalRows, TotalColumns);
  TotalRows = gamePlay->board.Rows();
  TotalColumns = gamePlay->board.Columns();
  BlockSize *= framed / std::max(TotalRows, TotalColumns);
  blockWidth = static_cast<int>(BlockSize * blockWidth);
  blockHeight = static_cast<int>(BlockSize * blockHeight);
  startPosx = -((TotalColumns - 1) * Pitch().x) / 2;
  startPosy = (TotalRows - 1) * Pitch().y / 2;

  for (int row = 0; row < TotalRows; ++row) {
    for (const Place place : gamePlay->board.Row(row)) {
      Block& block = AddBlock(BoardContent, place, Vec2(blockWidth, blockHeight), HasBombs(gamePlay->mode));
      block.Owner().At(startPosx + place.columnID * Pitch().x, startPosy - row * Pitch().y);
      gamePlay->blockGrid.emplace_back(block);
    }
  }
  if (previousSessionData) Restore(*previousSessionData);
  GameProgressManager::ClearProgress();
}

void GameBoardGenerator::Restore(const PreviousSessionData& saved) {
  for (Block& block : gamePlay->blockGrid) {
    const Cell& cell = gamePlay->board[block.place];
    if (cell.isBomb) {
      block.ConvertToBomb(gamePlay->BombSprite, cell.bombCounter);
    } else if (cell.isFilled) {
      block.ConvertToFilledBlock(*gamePlay->spawner->ActiveShapeBlockModule, cell.blockID);
    }
  }
  gamePlay->scoreManager->AddScore(saved.score, false);
  gamePlay->MoveCount = saved.movesCount;
  // A game that is closed and opened again has no more rescues than it had.
  gamePlay->TotalRescueDone = saved.totalRescueDone;
  gamePlay->TotalFreeRescueDone = saved.totalFreeRescueDone;
  if (HasTimer(gamePlay->mode)) gamePlay->timeSlider->SetTime(saved.remainingTime);
}

Block* GameBoardGenerator::BlockAt(Vec2 worldPoint) const {
  const Vec2i steps =
      glm::round((BoardContent->ToLocal(worldPoint) - Vec2(startPosx, startPosy)) / Vec2(Pitch()));
  const Place place{-steps.y, steps.x};
  return gamePlay->board.Contains(place) ? &gamePlay->BlockOf(place) : nullptr;
}

void GameProgressManager::OnPause(bool paused) {
  // Leaving the game brings an ad, and so a pause, while the screen is still waiting to be destroyed.
  if (Owner().IsDoomed() || gamePlay->board.Rows() == 0) return;
  if (paused) {
    // The rescue's own ad comes before the rescue. Should the game be closed under it, the rescue taken must
    // be what is stored, not the ending, which would offer it again.
    gamePlay->FinishRescue();
    return SaveGame();
  }
  // A pause at an ending stores it. Left stored, that would end the next game at once.
  if (gamePlay->IsEnding()) ClearProgress();
}

void GameProgressManager::SaveGame() {
  gamePlay->CheckBoardStatus();
  const PreviousSessionData game{.currentMode = gamePlay->mode,
                                 .board = gamePlay->board,
                                 .shapeInfo = gamePlay->spawner->GetAllOnBoardShapeNames(),
                                 .score = gamePlay->scoreManager->GetScore(),
                                 .totalRescueDone = gamePlay->TotalRescueDone,
                                 .totalFreeRescueDone = gamePlay->TotalFreeRescueDone,
                                 .remainingTime = gamePlay->timeSlider->GetRemainingTime(),
                                 .movesCount = gamePlay->MoveCount};
  if (auto document = WriteSavedGame(game, Baked::Read("BoardTemplate.xml"))) {
    Store::SetString(ProgressKey(), std::move(*document));
  }
}

std::optional<PreviousSessionData> GameProgressManager::GetPreviousSessionData() const {
  return ReadSavedGame(Store::GetString(ProgressKey()), gamePlay->mode,
                       *gamePlay->spawner->ActiveShapeBlockModule);
}

void GameProgressManager::ClearProgress() { Store::Erase(ProgressKey()); }

}  // namespace BlockPuzzle
