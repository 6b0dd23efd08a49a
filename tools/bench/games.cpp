/*
 * Measures the frame times of two staged moments of play. Each bench boots the game, opens a level
 * and brings it to the state to be measured. It then calls `TakeStats` once to drop what loading
 * cost, and again after the work for the figures it reports.
 */
#include "tools/bench/games.h"

#include "engine/engine.h"
#include "engine/storage/files.h"
#include "minigames/casual/connect_dots/dot_drawing.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "tools/playtest/game_driver.h"

namespace {

Json Result(const Driver::Stats& stats) {
  return Json::Object({{"frames", stats.frames}, {"cpu_ms_p99", stats.cpuMsP99}});
}

}  // namespace

Json BenchBoard() {
  using namespace Pelquin::Merge;
  constexpr int kPieces = 100;
  GameDriver game;
  game.Boot();
  Json::Array points;
  for (int i = 0; i < kPieces; ++i) {
    // Nine to a row: piece 99 lands in column 0 of row 11. Types 1 and 2 alternate like a
    // chessboard, so neighbours along a row or column differ.
    const int column = i % 9, row = i / 9;
    points.push_back(Json::Object(
        {{"x", -5.7f + column * 1.42f}, {"y", -7 + row * 1.25f}, {"TypeFruits", 1 + (column + row) % 2}}));
  }
  const auto& names = NamesOf(ThemeMerge{});
  // The saved board and its count go in before the level opens, since it is from them that the
  // level sets out its pieces.
  WriteFileSafely(App::DataFolder() / names.boardFile, Json::Object({{"points", points}}).Dump());
  Store::SetInt(names.countKey, kPieces);

  // A piece that is marked as merging merges with nothing more, so the hundred stay a hundred.
  Subscription marking = App::FrameBegan().Add(Scenes::Persistent(), [] {
    for (FruitCircle* piece : Scenes::FindAll<FruitCircle>()) piece->isMerge = true;
  });
  game.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  // The search for pieces would otherwise run in every measured frame.
  marking.End();

  const FruitsManager& board = Driver::The<FruitsManager>();
  game.TakeStats();
  // Forty shakes of half a second make 20 seconds of play.
  for (int shake = 0; shake < 40; ++shake) {
    for (const FruitCircle& piece : board.BoardPieces())
      piece.rgBody->SetVelocity(Random::Play().InCircle() * 4.0f);
    game.Wait(0.5f);
  }
  // With pieces merged or the game over, the figures would describe a lighter board.
  if (Count(board.BoardPieces()) != kPieces || board.isDoneGame)
    throw std::runtime_error("the board did not last");
  return Result(game.TakeStats());
}

Json BenchLine() {
  using namespace ConnectDots;
  constexpr int kPoints = 2000;
  GameDriver game;
  game.Boot();
  game.Level(LVL_CONNECT_DOT, TypeLevelPlay::NORMAL);
  const auto& pen = Driver::The<MG_PhysicsDraw2D::PD2_DrawingManager>();
  const Vec2 middle = ScreenPosition(Driver::The<LinkDotGameplayController>().levelClone->Owner());

  // From the first board's top left dot, round and round between the two pairs, to its partner.
  game.Down(middle + Vec2(-250, 220));
  game.TakeStats();
  // The count of points ends the loop, not the frames. The two rates differ, about 126 frames to a
  // sweep across and 46 to one up and down, so the path keeps shifting.
  for (int frame = 0; pen.currentDrawing->PointsCount() < kPoints; ++frame) {
    game.Move(middle + Vec2(330 * std::sin(frame * 0.05f), 110 * std::cos(frame * 0.137f)));
  }
  // Taken before the line is finished, so that the cost of finishing stays out of these figures.
  Json result = Result(game.TakeStats());
  game.Glide(middle + Vec2(250, 220), 0.3f);
  game.Up();
  result.Set("finish_ms", game.TakeStats().cpuMsP99);  // of so few frames, the slowest
  return result;
}
