/*
 * Builds the screen of one game as a tree of objects and ties its components together. AddGamePlay
 * creates the GamePlay component first, gives it its mode, limits and sounds, and passes it
 * through the builders of the header, the board, the tray and the effects, which store what they
 * make back in it. The order of those calls counts: the tray reads the block spacing of the
 * generator that the board step made, and the effects complete the ScoreManager that the header
 * step made. Sizes and limits come from Tuning, and the mode picks the instruction and the shape
 * list.
 */
#include "engine/engine.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/game_play.h"
#include "minigames/puzzles/block_puzzle/help.h"
#include "minigames/puzzles/block_puzzle/stack_manager.h"
#include "minigames/puzzles/block_puzzle/theme.h"
#include "minigames/puzzles/block_puzzle/tuning.h"
#include "minigames/puzzles/block_puzzle/widgets.h"
#include "shell_ui/decor.h"

namespace BlockPuzzle {
namespace {

void AddHeader(GamePlay& game, const Tuning& tuning) {
  Object& header = game.Owner().Add("header").Anchor(kTop);
  auto& score = game.Owner().With<ScoreManager>();
  game.scoreManager = score;
  score.txtScore = header.Add("txtScore").At(20, -105).Size(420, 160).With<Label>("", Outlined(132));
  header.Add("crown").At(-60, -216).SetScale(0.4f).With<Image>("blocks/mode_challenge");
  TextStyle best = Outlined(60, kYellow);
  best.align = kLeft;
  score.txtBestScore = header.Add("txtBestScore").At(125, -220).Size(280, 80).With<Label>("", best);

  OnTap(RoundButton(header.Add("btnPause").At(-426, -290).SetScale(0.85f), "ui/pause", Hue::Blue),
        [] { ExtentionMethods::Activate(StackManager::Instance()->pauseSceen); });

  // The bar is built whatever the mode and starts hidden, so timeSlider is set even in a game
  // without a countdown. GamePlay's PauseTimer relies on that, for it uses the reference without a
  // test.
  Object& bar = header.Add("timeSlider").At(20, -304).Hidden();
  // A canvas of its own, so that the hand's hint can raise it in front of its shade.
  bar.With<Canvas>(Depth::kShape - 1);
  game.timeSlider = bar.With<Timer>();
  game.timeSlider->imageProgress = ProgressBar(bar, 540);
  game.timeSlider->MaxTimeCounter = tuning.MaxTimeCounter;
  // The time starts equal to the limit set just above, so the countdown begins full.
  game.timeSlider->SetTime(tuning.MaxTimeCounter);
  bar.Add("watch").At(-275, 4).SetScale(0.56f).With<Image>("blocks/mode_timed");
}

void AddBoard(GamePlay& game, const Tuning& tuning) {
  Object& content = game.Owner().Add("Game-Content").SetY(72);
  content.Add("frame")
      .SetY(-6)
      .Size(944, 956)
      .With<Image>("blocks/frame")
      .Owner()
      .With<UIImageColor>("Board");
  auto& generator = game.Owner().With<GameBoardGenerator>();
  game.generator = generator;
  generator.gamePlay = game;
  generator.BoardContent = content.Add("BoardContent");
  generator.TotalRows = tuning.TotalRows;
  generator.TotalColumns = tuning.TotalColumns;
  // One length serves as width and height, which keeps the cells square.
  generator.blockWidth = generator.blockHeight = tuning.blockSide;
  PopIn(content);

  // With a countdown the line sits 28 units lower and in smaller type, which leaves room for the
  // bar above it.
  Object& line = game.Owner().Add("txtInstruction").SetY(HasTimer(game.mode) ? 582 : 610).Size(700, 80);
  line.With<Label>(tuning.CardOf(game.mode).instruction, Outlined(HasTimer(game.mode) ? 48 : 58));
}

void AddTray(GamePlay& game, const Tuning& tuning) {
  Object& tray = game.Owner().Add("tray").SetY(-614).Size(1070, 378);
  tray.With<Image>("blocks/frame").borderScale = 0.7f;
  tray.With<UIImageColor>("Tray");
  auto& spawner = game.Owner().With<BlockShapeSpawner>();
  game.spawner = spawner;
  spawner.gamePlay = game;
  // The spawner points at the scene's own list and holds no copy, so that list has to outlive the
  // game.
  spawner.ActiveShapeBlockModule =
      &tray.GetScene().Data<ShapeBlockList>(HasPlusShapes(game.mode) ? "block_shapes_plus" : "block_shapes");
  spawner.blockSize = Vec2(tuning.blockSide);
  // Pitch is the block's side plus the board's gap, the same step that separates two cells, so the
  // blocks of a full-size shape fall on neighbouring cells. The generator must exist by now.
  spawner.blockPitch = Vec2(tuning.blockSide + game.generator->blockSpace);
  // The containers are 344 wide and 344 apart, so they touch without overlapping and span 1032 of
  // the tray's 1070. Index 0 is the left one, from which the help's hand sets out.
  for (const float x : {-344, 0, 344})
    spawner.ShapeContainers.emplace_back(tray.Add("container").At(x, 4).Size(344, 366));
}

void AddEffects(GamePlay& game) {
  Object& front = game.Owner().Add("effects").Stretch();
  front.With<Canvas>(Depth::kEffects);
  game.fxClear = front.Add("fxClear").With<Particles>("blocks/clear");

  // Made by AddHeader; the score's animated text belongs here because it has to appear in front of
  // the board.
  ScoreManager& score = game.scoreManager;
  score.scoreAnimator = front.Add("scoreAnimator").Hidden();
  score.txtAnimatedText = score.scoreAnimator->Add("txtAnimatedText").With<Label>("", Outlined(84, kYellow));

  auto& ui = game.Owner().With<GamePlayUI>();
  game.gamePlayUI = ui;
  ui.alertWindow = front.Add("alertWindow").SetY(72).Hidden();
  ui.txtAlertText = Ribbon(ui.alertWindow, "", 1000);
  ui.alertSound = "blocks/alert";
}

// The town is left undrawn where the board and the tray stand over it.
void HideTown(const Object& screen, const Object& canvas) {
  // A canvas without a town is left as it is. Past this test the paths are followed unchecked, so
  // they must match the names given in AddBoard, AddTray and the scene's AddTown.
  const Object* town = canvas.Find("town");
  if (!town) return;
  Image& frame = *screen.Find("Game-Content/frame")->Get<Image>();
  Image& tray = *screen.Find("tray")->Get<Image>();
  HideUnder(frame, *town->Find("sky")->Get<Drawable>());
  for (const char* behind : {"ground/skyline", "ground/houses"})
    HideUnder(tray, *town->Find(behind)->Get<Drawable>());
}

}  // namespace

Object& AddGamePlay(Object& canvas) {
  const Tuning& tuning = TuningOf(canvas);
  Object& screen = canvas.Add("GamePlay").Stretch();
  // First of the screen's components, so that the board is there when the others start.
  auto& game = screen.With<GamePlay>();
  // Set ahead of the builders, which ask the mode for its timer, its instruction and its shapes.
  game.mode = GameController::gameMode();
  game.MaxAllowedRescuePerGame = tuning.MaxAllowedRescuePerGame;
  game.BombSprite = "blocks/bomb";
  game.blockSelectSound = "blocks/select";
  game.blockPlaceSound = "blocks/place";
  game.blockNotPlacedSound = "blocks/refuse";
  game.bombSound = "blocks/fuse";
  game.blastSound = "blocks/blast";
  game.lineClear = {"blocks/clear_1", "blocks/clear_2", "blocks/clear_3", "blocks/clear_4"};
  game.progress = screen.With<GameProgressManager>();
  game.progress->gamePlay = game;
  game.help = screen.With<InGameHelp>();
  game.help->gamePlay = game;

  AddHeader(game, tuning);
  AddBoard(game, tuning);
  AddTray(game, tuning);
  AddEffects(game);
  // Comes last because it looks up the frame and the tray by name among the objects just added.
  HideTown(screen, canvas);
  return screen;
}

}  // namespace BlockPuzzle
