/*
 * Checks the board's rules, the dealing of shapes and the saved-game format against small worked
 * cases. Boards are written as text: BoardOf turns a picture into a Board and PictureOf turns it
 * back, so an expectation shows the grid itself. Rolls are passed in as functions, so the results
 * are fixed. The saved-game tests share kGame, kTemplate and kShapes, and Reread sends kGame
 * through writing, one text edit and reading.
 */
#include <gmock/gmock.h>

#include "minigames/puzzles/block_puzzle/saved_game.h"

namespace BlockPuzzle {
namespace {

using Picture = std::vector<std::string>;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// '#' is a block, a digit a bomb with that counter.
Board BoardOf(const Picture& picture) {
  // The first row sets the width, so a picture needs at least one row and no later row may be
  // shorter.
  Board board(Count(picture), Count(picture[0]));
  for (int row = 0; row < board.Rows(); ++row) {
    for (const Place place : board.Row(row)) {
      const char mark = picture[row][place.columnID];
      if (mark == '#') board.Fill(place, 0);
      if (std::isdigit(mark)) board.PutBomb(place, mark - '0');
    }
  }
  return board;
}

Picture PictureOf(const Board& board) {
  Picture picture(board.Rows());
  for (int row = 0; row < board.Rows(); ++row) {
    for (const Place place : board.Row(row)) {
      const Cell& cell = board[place];
      // The bomb is tested first, so its counter shows even if the cell also counts as filled.
      // Only counters 0 to 9 come out as digits.
      picture[row] += cell.isBomb ? '0' + cell.bombCounter : cell.isFilled ? '#' : '.';
    }
  }
  return picture;
}

std::vector<Place> ShapeOf(Picture picture) { return ShapeBlockSpawn{.shapeBlock = picture}.Blocks(); }

TEST(BlockBoard, AShapeLandsWithItsFirstBlockOnTheCell) {
  const Board board = BoardOf({"...", "...", "5.#"});
  const auto corner = ShapeOf({".#", "##"});
  EXPECT_THAT(board.Targets(corner, {0, 1}), ElementsAre(Place{0, 1}, Place{1, 0}, Place{1, 1}));
  // From (0, 0) the lower left block would fall in column -1, from (1, 1) it meets the bomb, from
  // (1, 2) the last block meets the '#', and from (2, 1) the shape runs off the bottom.
  for (const Place refused : {Place{0, 0}, {1, 1}, {1, 2}, {2, 1}}) {
    EXPECT_TRUE(board.Targets(corner, refused).empty()) << refused.rowID << "," << refused.columnID;
  }
  // Only column 1 is free from top to bottom, so a bar one wide fits and one two wide does not.
  EXPECT_TRUE(board.FitsAnywhere(ShapeOf({"#", "#", "#"})));
  EXPECT_FALSE(board.FitsAnywhere(ShapeOf({"##", "##", "##"})));
}

TEST(BlockBoard, OnlyFullLinesThroughThePlacedCellsClear) {
  const struct {
    Picture before;
    std::vector<Place> placed;
    int lines;
    Picture after;
  } cases[] = {
      {{"##.", "...", "..."}, {{0, 0}, {0, 1}}, 0, {"##.", "...", "..."}},
      {{"#3#", "#..", "..."}, {{0, 0}, {0, 2}}, 1, {"...", "#..", "..."}},
      {{"###", "###", ".#."}, {{0, 1}, {1, 1}}, 3, {"...", "...", "..."}},
      {{"#..", "##9", "..."}, {{0, 0}}, 0, {"#..", "##9", "..."}},
      {{"#..", "##9", "#.."}, {{0, 0}}, 1, {"...", ".#9", "..."}},
  };
  for (const auto& c : cases) {
    Board board = BoardOf(c.before);
    // Lines are gathered before anything is cleared, so crossing lines all count: in the third
    // case rows 0 and 1 and column 1 make 3. A bomb helps to fill a line. In the last case row 1
    // is full but holds no placed cell, so it loses only the cell it shares with column 0.
    const Lines lines = board.FullLinesThrough(c.placed);
    board.Clear(lines);
    EXPECT_EQ(lines.Total(), c.lines);
    EXPECT_EQ(PictureOf(board), c.after);
  }
}

TEST(BlockBoard, Points) {
  // Each block gives 10, and n lines give 100 * n * (n + 1) / 2: 4 blocks with 3 lines make 40 +
  // 600 = 640.
  const int cases[][3] = {{3, 0, 30}, {3, 1, 130}, {2, 2, 320}, {4, 3, 640}, {4, 4, 1040}, {5, 5, 1550}};
  for (const auto [blocks, lines, points] : cases) EXPECT_EQ(PointsFor(blocks, lines), points);
}

TEST(BlockBoard, BombsComeEverCloserAndPreferABegunRowTheyCannotFill) {
  std::vector<int> moves;
  for (int move = 1; move <= 54; ++move) {
    if (IsBombDue(move)) moves.push_back(move);
  }
  // The gap between bombs is 5 moves up to move 10, 4 up to 30, 3 up to 48, and then 2.
  EXPECT_THAT(moves, ElementsAre(5, 10, 14, 18, 22, 26, 30, 33, 36, 39, 42, 45, 48, 50, 52, 54));

  // A roll lies from 0 to count - 1, so these two dice reach both ends of the choices.
  const Dice first = [](int) { return 0; };
  const Dice last = [](int count) { return count - 1; };
  // Row 0 is not begun and a bomb would fill row 2, which leaves the two free cells of row 1.
  const Board begun = BoardOf({"...", ".#.", "##."});
  EXPECT_EQ(begun.PickBombCell(first), (Place{1, 0}));
  EXPECT_EQ(begun.PickBombCell(last), (Place{1, 2}));
  const Board none = BoardOf({"###", "...", "#.#"});
  // With no such row the pick may come back empty although the board has free cells.
  EXPECT_EQ(none.PickBombCell(first), std::nullopt);
  EXPECT_EQ(none.PickBombCell(last), (Place{2, 1}));
}

TEST(BlockBoard, Rescues) {
  Board board = BoardOf({"237"});
  EXPECT_FALSE(board.CountDownBombs());
  EXPECT_TRUE(board.CountDownBombs());
  board.DelayBombs();
  EXPECT_EQ(PictureOf(board), Picture{"344"});

  // Three middle lines each way: 8 rows start at (8 - 3) / 2 = 2, rounded down, and 9 columns at
  // 3.
  const Lines lines = Board(8, 9).RescueLines();
  EXPECT_THAT(lines.rows, ElementsAre(2, 3, 4));
  EXPECT_THAT(lines.columns, ElementsAre(3, 4, 5));
}

// The positive weights add up to 6, the length of one pass. Shape 5 has a negative weight and is
// never dealt.
const ShapeBlockList kShapes{{{.BlockID = 0, .spawnProbability = 3},
                              {.BlockID = 3, .spawnProbability = 1},
                              {.BlockID = 5, .spawnProbability = -1},
                              {.BlockID = 7, .spawnProbability = 2}}};

TEST(BlockShapes, EachPassThroughTheBagDealsEveryShapeByItsWeight) {
  ShapeBag bag;
  int rolls = 0;
  std::vector<int> passes[2];
  for (auto& pass : passes) {
    while (Count(pass) < 6) pass.push_back(bag.Deal(kShapes, [&](int count) { return ++rolls % count; }));
    EXPECT_THAT(pass, UnorderedElementsAre(0, 0, 0, 3, 7, 7));
  }
  // The roll counter runs on from the first pass, so the second comes out in another order.
  EXPECT_NE(passes[0], passes[1]);
}

constexpr std::string_view kTemplate =
    "<G><ModeName/><BlockData/><ShapeInfo/><Score/><TotalRescueDone/><TotalFreeRescueDone/><PlacedBombs/>"
    "<RemainingTime/><MovesCount/></G>";

const PreviousSessionData kGame{.currentMode = GameMode::CHALLENGE,
                                .board = BoardOf({"#..", ".4.", "..#"}),
                                .shapeInfo = {3, -1, 7},
                                .score = 120,
                                .totalRescueDone = 1,
                                .remainingTime = 17,
                                .movesCount = 6};

// kGame, stored, edited and read again.
std::optional<PreviousSessionData> Reread(std::string_view from, std::string_view to) {
  std::string document = WriteSavedGame(kGame, kTemplate).value();
  // Only the first match is edited. Text that is not found makes replace throw, so an outdated
  // edit cannot pass unnoticed, and an empty one leaves the document as it was.
  document.replace(document.find(from), from.size(), to);
  return ReadSavedGame(document, GameMode::CHALLENGE, kShapes);
}

TEST(BlockSavedGame, ComesBackAsItWas) {
  // The bomb's cell is -1 in BlockData, like an empty one; the bomb is stored only under
  // PlacedBombs.
  EXPECT_EQ(WriteSavedGame(kGame, kTemplate), R"(<G>
  <ModeName>CHALLENGE</ModeName>
  <BlockData>
    <Row>0,-1,-1</Row>
    <Row>-1,-1,-1</Row>
    <Row>-1,-1,0</Row>
  </BlockData>
  <ShapeInfo>3,-1,7</ShapeInfo>
  <Score>120</Score>
  <TotalRescueDone>1</TotalRescueDone>
  <TotalFreeRescueDone>0</TotalFreeRescueDone>
  <PlacedBombs>
    <Bomb rowID="1" columnID="1" bombCounter="4" />
  </PlacedBombs>
  <RemainingTime>17</RemainingTime>
  <MovesCount>6</MovesCount>
</G>
)");
  EXPECT_EQ(WriteSavedGame(Reread("", "").value(), kTemplate), WriteSavedGame(kGame, kTemplate));
  // A template that lacks elements gives no document, not a partial one.
  EXPECT_FALSE(WriteSavedGame(kGame, "<G><ModeName/></G>"));
}

TEST(BlockSavedGame, SmallDamageFallsBack) {
  EXPECT_EQ(Reread(">17<", ">soon<").value().remainingTime, 60);
  // A score that is too large falls back to 0 and is not cut to a limit.
  EXPECT_EQ(Reread(">120<", ">2147483647<").value().score, 0);
  EXPECT_THAT(Reread("3,-1,7", "x,0").value().shapeInfo, ElementsAre(-1, 0));
  // An unreadable cell is read as a block, whereas an unreadable shape becomes -1.
  EXPECT_EQ(PictureOf(Reread("0,-1,-1", "0,x,-1").value().board)[0], "##.");
  // Row 3 is off a board of three rows, so the bomb is dropped; a counter of 0 is raised to 1
  // instead.
  EXPECT_EQ(PictureOf(Reread("rowID=\"1\"", "rowID=\"3\"").value().board)[1], "...");
  EXPECT_EQ(PictureOf(Reread("\"4\"", "\"0\"").value().board)[1], ".1.");
}

TEST(BlockSavedGame, ADocumentThatCannotBePlayedIsNoSavedGame) {
  std::string manyRows;
  // These rows have the right width, so only their number, 53 in all, rules the document out.
  for (int i = 0; i < 50; ++i) manyRows += "<Row>0,0,0</Row>";
  const std::pair<std::string, std::string> edits[] = {
      {"</G>", ""},           {"CHALLENGE", "EASY"},         {"0,-1,-1", "99,-1,-1"},
      {"3,-1,7", "3,99,7"},   {"-1,-1,0", "-1,-1,0,0"},      {"<Row>0,-1,-1</Row>", ""},
      {"CHALLENGE", "TIMED"}, {"<Row>", manyRows + "<Row>"},
  };
  for (const auto& [from, to] : edits) EXPECT_FALSE(Reread(from, to)) << from << " -> " << to;
}

}  // namespace
}  // namespace BlockPuzzle
