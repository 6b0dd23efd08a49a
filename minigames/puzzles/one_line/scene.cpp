/*
 * Builds the one-line puzzle's scene: the board and its ready-made cells, the sound, and the five
 * windows of the canvas. BuildScene first reads the tuning and the baked levels into the
 * GameManager, which outlives a visit, and learns from the levels how many cells to prepare. It
 * then creates the objects and fills the reference fields of the components that run them, so a
 * field left out here is an empty one at play. The order matters: the board needs the largest
 * level's size, the hand and the backdrop's sky, and the play window needs the board. The windows
 * start hidden and nothing here opens one.
 */
#include "minigames/puzzles/one_line/scene.h"

#include "engine/content/baked.h"
#include "engine/content/data.h"
#include "minigames/puzzles/one_line/frame.h"
#include "minigames/puzzles/one_line/level_text.h"
#include "shell_ui/kit/stage.h"
#include "shell_ui/style.h"

namespace OnelineGame {
namespace {

using Type = GameElementColorType;

// A theme as the content holds it, with its slots keyed by text; ThemeOf turns it into the form
// with enum keys that GameColorManager uses.
struct ThemeData {
  std::string name;
  std::map<std::string, Color> colors;  // by slot name
  JSON_FIELDS(name, colors)
};

// The content's settings for this game. `gameName` is a key: it goes into the level files' names,
// so changing it alone loses the levels. `gameNameShow` is the text that the ribbons show.
struct OneLineTuning {
  std::string gameName;
  std::string gameNameShow;
  std::string instruction;
  Pelquin::Backdrop backdrop;
  std::vector<ThemeData> themes;
  Color levelButtonNormal;
  Color levelButtonPassed;
  std::vector<Clip> steps;
  Clip levelStart, levelSuccess;
  JSON_FIELDS(gameName, gameNameShow, instruction, backdrop, themes, levelButtonNormal, levelButtonPassed,
              steps, levelStart, levelSuccess)
};

// Turns pixels into the stage's world units. It is built from the same camera size that BuildScene
// gives the root, and the two must stay equal for pixel offsets to come out right. The canvas
// windows take plain pixels instead.
constexpr Pelquin::Pixels px{Pelquin::CameraSize::kShell};
// In the exact order of GameElementColorType, because ThemeOf casts an index here to the enum:
// "BEGINNER_COLOR" is entry 7 and so is its enum value. A slot added to one list and not at the
// same place in the other gives later slots the wrong colours.
constexpr const char* kSlotNames[] = {"TOP_BAR",
                                      "BOTTOM_BAR",
                                      "BACKGROUND",
                                      "MENU_USER_LEVEL_BG",
                                      "MENU_USER_LEVEL_VALUE",
                                      "TITLE_TEXT",
                                      "SELECT_PACK_GAME_NAME",
                                      "BEGINNER_COLOR",
                                      "MEDIUM_COLOR",
                                      "EXPERT_COLOR",
                                      "MASTER_COLOR",
                                      "LEVEL_BUTTON",
                                      "GP_USER_LEVEL_BG",
                                      "GP_USER_LEVEL_VALUE",
                                      "GP_BACK_BUTTON",
                                      "GP_GAME_NAME",
                                      "GP_GAME_PACK_LEVEL",
                                      "GP_CELL",
                                      "GP_BOTTOM_BUTTON_1",
                                      "GP_BOTTOM_BUTTON_2",
                                      "COLOR_1",
                                      "COLOR_2",
                                      "COLOR_3",
                                      "COLOR_4",
                                      "COLOR_5"};
// Indexed by a pack's place in kPackTypes, as kPackBlurbs is; a new pack type needs an entry in
// both, or AddPackSelect reads past their ends.
constexpr Type kPackColors[] = {Type::BEGINNER_COLOR, Type::MEDIUM_COLOR, Type::EXPERT_COLOR,
                                Type::MASTER_COLOR};
constexpr const char* kPackBlurbs[] = {"Small boards to warm up", "Longer roads, more turns",
                                       "Tight corners everywhere", "Only for true path masters"};

// Orders of the board's pieces, which each make one batch.
enum Order { kShadow = 1, kCell, kWall, kFillDark, kFill, kStroke = 8, kMarker = 10, kSpark, kHand = 20 };

// Goes through the known slots rather than the theme's own entries, so a misspelt name in the
// content is passed over without a word.
GameColorModeDefine ThemeOf(const ThemeData& data) {
  GameColorModeDefine theme{.colorModeName = data.name};
  for (int slot = 0; slot < Count(kSlotNames); ++slot) {
    // A slot that the theme lacks gets no entry at all, which is what lets GetColor fall back to
    // white.
    if (const auto found = data.colors.find(kSlotNames[slot]); found != data.colors.end())
      theme.listColorModule[static_cast<Type>(slot)] = found->second;
  }
  return theme;
}

// Adds a child that holds one sprite. `order` is a value of Order, whose gaps matter: the stroke
// at 8 lies over the fills at 4 and 5 and under the start and end markers at 10.
SpriteView& Piece(Object& parent, std::string name, Sprite sprite, int order) {
  return parent.Add(std::move(name)).With<SpriteView>(std::move(sprite)).Order(order);
}

// The art of a cell, found once for every cell that is built.
struct BlockArt {
  Sprite shadow{"one_stroke/cell_shadow"};
  Sprite cell{"one_stroke/cell"};
  Sprite wall{"one_stroke/wall"};
  Sprite fillShade{"one_stroke/fill_shade"};
  Sprite fill{"one_stroke/fill"};
  Sprite start{"one_stroke/start"};
  Sprite end{"one_stroke/end"};
  Sprite spark{"one_stroke/spark"};
  Sprite burst{"one_stroke/burst"};
};

// The spark is a thin four-pointed star, which fills a fifth of its box: it is drawn as its picture within
// an outline that keeps 7 sheet pixels clear of its ink all round, for what filtering reads, so that a board
// full of them fills little more than their ink.
Shape& Spark(Object& parent, const Sprite& sprite) {
  // Clockwise from the top point towards the right one, in sheet pixels; the other quarters mirror it.
  constexpr Vec2 kQuarter[] = {{0, 50}, {10, 44}, {14, 30}, {20.5f, 20.5f}, {30, 14}, {44, 10}};
  // In sheet pixels, like kQuarter, so that the two can be compared before the change to world
  // units.
  const Rect bounds = sprite.PixelBounds();
  std::vector<Vec2> points;
  // Right, down, left and up, each quarter from its first point; every other one is mirrored about a
  // diagonal, so that it too runs clockwise.
  for (const auto& [flip, sign] : {std::pair{false, Vec2(1, 1)}, std::pair{true, Vec2(1, -1)},
                                   std::pair{false, Vec2(-1, -1)}, std::pair{true, Vec2(-1, 1)}}) {
    for (const Vec2 corner : kQuarter) {
      // Six corners in each of four quarters make 24 points. The first quarter ends at (44, 10);
      // the second swaps x and y and negates y, so it begins at the right tip, (50, 0), and goes
      // on to (44, -10). No tip is listed twice, as each quarter stops short of the next one's
      // first point.
      const Vec2 point = (flip ? Vec2(corner.y, corner.x) : corner) * sign;
      // The clamp keeps the outline within the sprite's own pixels: with bounds that reached up to
      // 48, the tip (0, 50) would become (0, 48).
      points.push_back(glm::clamp(point, bounds.min, bounds.max) / sprite.PixelsPerUnit());
    }
  }
  return parent.Add("spark").With<Shape>(std::move(points), sprite).Order(kSpark);
}

// Makes one cell with the pieces for all its states and gives OneLineBlock a reference to each.
// Nothing is hidden here, so which pieces show is left to that component.
Object& BuildBlock(Object& parent, const BlockArt& art) {
  Object& root = parent.Add("block");
  auto& block = root.With<OneLineBlock>();
  block.blockShadow = Piece(root, "blockShadow", art.shadow, kShadow);
  block.cellDark = Piece(root, "cellDark", art.cell, kCell);
  block.wallRender = Piece(root, "wallRender", art.wall, kWall);
  // Parent of both fill sprites, so that showing, hiding or scaling this one object acts on the
  // pair.
  block.fillObj = root.Add("fillObj");
  block.blockDark = Piece(*block.fillObj, "blockDark", art.fillShade, kFillDark);
  block.blockSurface = Piece(*block.fillObj, "blockSurface", art.fill, kFill);
  block.startBlockDot = root.Add("startBlockDot");
  block.startBlockDotSprite = Piece(*block.startBlockDot, "ring", art.start, kMarker);
  block.objBlockEnd = root.Add("objBlockEnd");
  block.endBlockDotSprite = Piece(*block.objBlockEnd, "star", art.end, kMarker);
  block.objLineEnd = root.Add("objLineEnd");
  Spark(*block.objLineEnd, art.spark);
  // With From() the tween runs from scale 0 up to the object's own scale, and OutBack carries it a
  // little past that before it settles.
  block.objLineEnd->With<TweenPlayer>(
      [](Tweener it) { return it.Scale(0, 0.3f).From().Eased(Ease::OutBack); });
  block.objCircleEnd = root.Add("objCircleEnd");
  Piece(*block.objCircleEnd, "burst", art.burst, kSpark);
  block.objCircleEnd->With<TweenPlayer>(
      [](Tweener it) { return it.Scale(0, 0.5f).From().Eased(Ease::OutBack); });
  return root;
}

// The most cells of any board among `levels`; a level that can't be played is left out, as the board skips
// it.
int LargestBoard(const std::vector<std::string>& levels) {
  // Stays 0 when no level can be played. Walls count too, since the size is cols * rows: a 5 x 5
  // and a 4 x 6 level give 25. Parse refuses sides over 12, so the result is at most 144.
  int largest = 0;
  for (const std::string& level : levels) {
    if (const std::optional<LevelText> parsed = LevelText::Parse(level))
      largest = std::max(largest, parsed->CellCount());
  }
  return largest;
}

// The pointer and the board, which the play window shows.
// Every cell that the largest board needs is built now, as the level loads, rather than when a board opens.
OneLineGameplayControl& AddBoard(Object& stage, Object& hand, int cells) {
  // Hidden until the play window needs it.
  Object& board = stage.Add("OneLineGameplay").Hidden();
  board.With<InputOnlineController>();
  auto& control = board.With<OneLineGameplayControl>();
  // The art is held by value in the template, which is kept in the control and used after this
  // function has returned.
  control.blockPrefap = [art = BlockArt()](Object& parent) -> Object& { return BuildBlock(parent, art); };
  control.boardRoot = board.Add("cells");
  // Comes after the template and the cells' parent are set, since the cells are made from the one
  // and belong under the other.
  control.PrepareBlocks(cells);
  // A child of the cells' parent, so the stroke scales with the cells when a board is fitted to
  // the screen.
  control.pathLine = control.boardRoot->Add("whiteLine").At(0, 0, -0.1f).With<Line>(0.26f);
  control.pathLine->Outline(0.05f, kInk).Order(kStroke);
  control.pathLine->color = kWhite;
  control.finger = hand;
  // Finds the sky by its path in the stage, so the backdrop has to be built first. Without such an
  // object `sky` simply stays as it was.
  if (const Object* sky = stage.Find("backdrop/sky")) control.sky = sky->Get<Gradient>();
  // One order above the backdrop's sky, to be drawn over it.
  board.With<BoardSky>().Order(Pelquin::kSkyOrder + 1);
  return control;
}

Object& AddHand(Object& stage) {
  // The picture is a child with its own offset and scale, 62 pixels right and 82 down, so code
  // that moves or scales the finger object need not allow for either.
  Object& hand = stage.Add("finger").Hidden();
  hand.Add("picture").At(px(62, -82)).SetScale(1.1f).With<SpriteView>("ui/hand").Order(kHand);
  return hand;
}

Label& Text(Object& object, std::string text, TextStyle style) {
  return object.With<Label>(std::move(text), style);
}

// A window: a full-screen object of the canvas that the window manager shows and hides.
Object& AddWindow(Object& canvas, WindowManager& windows, WindowName name, std::string objectName) {
  Object& window = canvas.Add(std::move(objectName)).Stretch().Hidden();
  // Windows are looked up by this name. All are added while the scene is built: the list is a
  // vector, and one added later could move the entries that pointers such as openingWindow refer
  // to.
  windows.listWindows.push_back({name, window});
  return window;
}

void AddGameSelect(Object& canvas, WindowManager& windows, const OneLineTuning& tuning) {
  Object& window = AddWindow(canvas, windows, WindowName::GW_GAME_SELECT, "GW_GAME_SELECT");
  auto& select = window.With<GW_GAME_SELECT>();
  Ribbon(PopIn(window.Add("title").SetY(520)), tuning.gameNameShow, 820);
  Object& card = PopIn(window.Add("btnGame").SetY(100), 0.08f);
  Panel(card, {860, 420});
  auto& button = card.With<GameSelectButton>();
  // The texts below start empty and are filled in by GameSelectButton once it has its game type.
  button.iGameLogo =
      card.Add("iGameLogo").At(-250, 30).Size(260, 260).With<Image>("one_stroke/logo", Image::Fit::Contain);
  button.tGameName = Text(card.Add("tGameName").At(140, 90).Size(480, 100), "", Plain(76));
  button.iProgress = ProgressBar(card.Add("progress").At(140, -10), 440, kGreen);
  button.tLevelPassed = Text(card.Add("tLevelPassed").At(140, -90).Size(440, 70), "", Plain(52));
  Clickable(card).clicked.Add(button, &GameSelectButton::OnClick);
  select.listGameSelectButtons.emplace_back(button);
}

void AddPackSelect(Object& canvas, WindowManager& windows, const OneLineTuning& tuning) {
  Object& window = AddWindow(canvas, windows, WindowName::GW_LEVEL_PACK, "GW_LEVEL_PACK");
  auto& packs = window.With<GW_LEVEL_PACK_SELECT>();
  Object& title = PopIn(window.Add("title").Anchor(kTop).At(0, -400));
  Ribbon(title, tuning.gameNameShow, 820);
  Text(window.Add("txtPick").Anchor(kTop).At(0, -515).Size(900, 80), "Pick a pack", Outlined(64));
  for (int i = 0; i < Count(kPackTypes); ++i) {
    // The rows stand 250 apart and are 220 high, which leaves gaps of 30: the first four are at
    // 300, 50, -200 and -450.
    Object& row = PopIn(window.Add(fmt::format("btnPack{}", NameOf(kPackTypes[i]))).SetY(300 - 250 * i),
                        0.06f * (i + 1));
    row.Size(900, 220).With<Image>("ui/card");
    auto& item = row.With<LevelPackItem>();
    Object& tile = row.Add("tile").At(-330, 0).Size(170, 170);
    tile.With<Image>("one_stroke/pack_tile");
    // Tints the tile alone. The face is a separate child without a ColorUI, so its picture keeps
    // its own colours, and being 150 wide in a tile of 170 it leaves a coloured rim of 10.
    tile.With<ColorUI>(kPackColors[i]);
    tile.Add("face").Size(150, 150).With<Image>(fmt::format("one_stroke/pack_{}", i), Image::Fit::Contain);
    TextStyle name = Plain(70);
    name.align = kLeft;
    item.tPackName = Text(row.Add("tPackName").At(120, 52).Size(520, 80), "", name);
    TextStyle blurb = Plain(38, Color::Hex(0x7a6a92));
    blurb.align = kLeft;
    Text(row.Add("txtBlurb").At(120, -4).Size(520, 50), kPackBlurbs[i], blurb);
    item.iProgress = ProgressBar(row.Add("progress").At(60, -62).SetScale(0.8f), 500, kGreen);
    // Replaces the green given just above with the pack's colour, and follows later theme changes.
    item.iProgress->Owner().With<ColorUI>(kPackColors[i]);
    item.tPercentCompleted = Text(row.Add("tPercentCompleted").At(330, -62).Size(140, 60), "", Plain(46));
    Clickable(row).clicked.Add(item, &LevelPackItem::GotoSelectLevel);
    // In the order of kPackTypes, the same order in which ReadGameTypes lists the packs, so row i
    // and levelPacks[i] are one pack.
    packs.listLevelPackItem.emplace_back(item);
  }
}

// The grid's template for a level button. The root is what the grid places and what takes the
// click; the show and hide tweens scale the face within it, so they leave the root's scale alone.
Object& BuildLevelButton(Object& parent) {
  Object& root = parent.Add("btnLevel");
  auto& button = root.With<SelectLevelButton>();
  Object& face = root.Add("face").Size(170, 170);
  // The same picture as the surface but 14 pixels lower, and added first so that it lies beneath:
  // what sticks out reads as the button's thick lower edge.
  button.iDark = face.Add("iDark").At(0, -10).Size(170, 160).With<Image>("one_stroke/level_button");
  button.iSurface = face.Add("iSurface").At(0, 4).Size(170, 160).With<Image>("one_stroke/level_button");
  face.Add("shine").At(-40, 40).With<Image>("one_stroke/level_shine");
  button.tLevel = Text(face.Add("tLevel").At(0, 4).Size(150, 100), "1", Outlined(74));
  button.aniShow = face.With<TweenPlayer>(
      [](Tweener it) { return it.Scale(0, 0.25f).From().Eased(Ease::OutBack); }, false);
  button.aniHide =
      face.With<TweenPlayer>([](Tweener it) { return it.Scale(0, 0.2f).Eased(Ease::InBack); }, false);
  Clickable(root).clicked.Add(button, &SelectLevelButton::OnClick);
  return root;
}

void AddLevelSelect(Object& canvas, WindowManager& windows, const OneLineTuning& tuning) {
  Object& window = AddWindow(canvas, windows, WindowName::GW_LEVEL_SELECT, "GW_LEVEL_SELECT");
  auto& levels = window.With<GW_LEVEL_SELECT>();
  // The window keeps both colours for its buttons, to tell passed levels from the rest.
  levels.normalColor = tuning.levelButtonNormal;
  levels.passedColor = tuning.levelButtonPassed;
  Object& title = PopIn(window.Add("title").Anchor(kTop).At(0, -400));
  levels.tTitle = Ribbon(title, "", 700);
  Object& back = PopIn(window.Add("btnBack").Anchor(kTop).At(-440, -400).SetScale(0.85f));
  RoundButton(back, "ui/left", Hue::Blue).clicked.Add(levels, &GW_LEVEL_SELECT::GotoSelectLevelPack);
  // Between the title and the banner.
  Object& grid = window.Add("gridView").Anchor({0, 0}, {1, 1}).Pivot(kTop).At(0, -520).Size(-80, -520 - 190);
  // The grid is stretched over the window and then cut: 40 off each side, 520 off the top and 190
  // off the bottom. On a 1080 x 1920 screen that leaves 1000 x 1210, room for five cells across,
  // as 5 * 170 + 4 * 28 = 962.
  auto& view = grid.With<GridView>();
  view.cellSize = {170, 170};
  view.Spacing = {28, 28};
  view.contentPrefap = BuildLevelButton;
  // Last of the view's settings, because it builds from the cell size, the spacing and the
  // template set above.
  view.Build();  // with the scene, so that the list opens at once
  levels.gridView = view;
}

void AddPlay(Object& canvas, WindowManager& windows, const OneLineTuning& tuning, Object& board) {
  Object& window = AddWindow(canvas, windows, WindowName::GW_GAME_PLAY, "GW_GAME_PLAY");
  auto& play = window.With<GW_GAME_PLAY>();
  // The board lives in the stage and not under this window, so showing the window doesn't bring it
  // up; the window needs this reference to do so.
  play.OneLineGameplay = board;

  Object& bar = SlideIn(window.Add("topBar").Anchor(kTop).At(0, -400), {0, 300});
  play.bBack = RoundButton(bar.Add("bBack").SetX(-420).SetScale(0.85f), "ui/left", Hue::Blue);
  // The left arrow leads to SelectPack and the list button to BackToLevelSelect, so the arrow is
  // not the way back to the level list.
  play.bBack->clicked.Add(play, &GW_GAME_PLAY::SelectPack);
  play.bMenu = RoundButton(bar.Add("bLevels").SetX(420).SetScale(0.85f), "ui/list", Hue::Blue);
  play.bMenu->clicked.Add(play, &GW_GAME_PLAY::BackToLevelSelect);
  Object& plate = bar.Add("plate").Size(560, 130);
  plate.With<Image>("ui/pill");
  plate.With<ColorUI>(Type::GP_USER_LEVEL_BG);
  play.tGamePackAndLevel = Text(plate.Add("tGamePackAndLevel").Size(520, 100), "", Outlined(72));
  Text(window.Add("txtInstruction").Anchor(kTop).At(0, -520).Size(980, 80), tuning.instruction, Outlined(52));

  // The offset points down, and the top bar's points up, so each bar comes in from its own edge of
  // the screen.
  Object& bottom = SlideIn(window.Add("bottomBar").Anchor(kBottom).At(0, 310), {0, -400});
  play.bReplay = TextButton(bottom.Add("bReplay").SetX(-220), "RETRY", Hue::Blue, {380, 150}, "ui/replay");
  play.bReplay->clicked.Add(play, &GW_GAME_PLAY::Restart);
  Object& hint = bottom.Add("bHint").SetX(220);
  play.bHint = TextButton(hint, "HINT", Hue::Yellow, {380, 150}, "ui/hint");
  play.bHint->clicked.Add(play, &GW_GAME_PLAY::ShowHintPoupup);
  play.TweenHints = hint.With<TweenPlayer>(
      [](Tweener it) { return it.Scale(1.12f, 0.35f).Eased(Ease::InOutSine).Yoyo(); }, false);
  // The controller is looked up when the event comes rather than captured now, so a pass that
  // finds no controller does nothing.
  play.TweenHints->passed.Add(play, [] {
    if (const Ref<OneLineGameplayControl> control = OneLineGameplayControl::instance())
      control->OnStepCompleteScaleHints();
  });
  // A child of the hint button near its upper right corner, so it pulses along with the button.
  // The count and the video icon share this one spot and neither is hidden here, so the play
  // window has to choose between them.
  Object& badge = hint.Add("badge").At(165, 58);
  play.objAmountHint = badge.Add("objAmountHint");
  play.objAmountHint->Size(84, 84).With<Image>("ui/round_red");
  play.txtAmountHint = Text(play.objAmountHint->Add("txtAmountHint").Size(70, 60), "", Outlined(50));
  play.iconVideoHint = badge.Add("iconVideoHint").With<Image>("ui/video_badge").Owner();
}

void AddNextPuzzle(Object& canvas, WindowManager& windows) {
  Object& window = AddWindow(canvas, windows, WindowName::GW_NEXT_PUZZLE, "GW_NEXT_PUZZLE");
  auto& popup = window.With<PopupWin>();
  // Over the board's buttons, which wait meanwhile, and clear of the board itself.
  Object& banner = PopIn(window.Add("banner").Anchor(kBottom).At(0, 330));
  popup.canvasGroup = banner.With<Group>();
  // Lets presses through the banner to whatever lies under it.
  banner.Get<Group>()->blocksPointer = false;
  Panel(banner.Add("plate").SetY(-20), {1000, 300});
  Ribbon(banner.Add("ribbon").SetY(20), "SOLVED!", 640);
  for (const float side : {-1.0f, 1.0f}) {
    Object& star = PopIn(banner.Add("star").At(side * 400, 30), 0.2f);
    // PopIn works on the outer star and Idle on the picture inside, so the two don't fight over
    // one scale. The opposite phases, -0.25 and 0.25, keep the two stars from moving in step.
    star.Add("picture").Size(130, 130).With<Image>("ui/star").Owner().With<Idle>(
        Idle::Motion{.pulse = 0.08f, .sway = 10, .seconds = 1.2f, .phase = side * 0.25f});
  }
  Text(banner.Add("txtNext").SetY(-95).Size(800, 70), "Next puzzle coming...", Plain(48));
}

void AddAudio(Object& root, const OneLineTuning& tuning) {
  auto& audio = root.With<AudioManager>();
  audio.AS_SOUND = root.Add("AS_SOUND").With<AudioSource>();
  audio.AS_MUSIC = root.Add("AS_MUSIC").With<AudioSource>();
  // Several sources let quick steps sound over one another instead of cutting each other off.
  for (int i = 0; i < 4; ++i)
    audio.listAudioSourcePlacePipe.emplace_back(root.Add("AS_STEP").With<AudioSource>());
  audio.listAudioPlacePipe = tuning.steps;
  // Just these two clip types get an entry in the dictionary; the step sounds come from their own
  // list.
  audio.audioDic[AudioClipType::LevelStart] = tuning.levelStart;
  audio.audioDic[AudioClipType::LevelSuccess] = tuning.levelSuccess;
}

// With the most cells of any board of them in `largestBoard`.
GameTypeConfig ReadGameTypes(const OneLineTuning& tuning, int& largestBoard) {
  // The one game type of this scene; its packs are added below in the order of kPackTypes.
  GameTypeModule type{
      .gameLogo = "one_stroke/logo", .gameName = tuning.gameName, .gameNameShow = tuning.gameNameShow};
  for (const PackType pack : kPackTypes) {
    const std::string file = GameManager::LevelFileName(tuning.gameName, NameOf(pack));
    const std::vector<std::string> levels = SplitLines(Baked::Read(file));
    // Counts the lines of the file, whether or not they can be played, while LargestBoard skips
    // the bad ones: 50 lines with one that doesn't parse still make a pack of 50.
    type.levelPacks.push_back({pack, Count(levels)});
    // Keeps the larger of the old and new values, so the caller must start `largestBoard` at a
    // real number, here 0.
    largestBoard = std::max(largestBoard, LargestBoard(levels));
  }
  return {.listGames = {type}};
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<OneLineTuning>("one_stroke");
  GameManager& game = GameManager::Get();
  int largestBoard = 0;
  // Must come before AddBoard, which builds as many cells as this finds. From here on the config
  // has to stay put while the scene runs, since pointers such as currentPackModule refer into it.
  game.gameTypeConfig = ReadGameTypes(tuning, largestBoard);
  game.currentGameType = nullptr;  // they pointed into the last visit's types
  game.currentPackModule = nullptr;
  game.currentGameData = nullptr;
  // Data kept by the last visit goes as well, so this one starts from nothing loaded.
  game.GameData.clear();
  game.dataSaveDict.clear();

  Object& root = scene.Add("OneLine");
  root.With<Pelquin::CameraSize>(Pelquin::CameraSize::kShell);
  root.With<GameDefine>();
  auto& colors = root.With<GameColorManager>();
  for (const ThemeData& theme : tuning.themes) colors.listColorModeDefine.push_back(ThemeOf(theme));
  AddAudio(root, tuning);

  Object& stage = Pelquin::AddStage(root, "stage");
  // Before AddBoard, which looks for the sky that this makes.
  Pelquin::AddBackdrop(stage, tuning.backdrop, px);
  Object& hand = AddHand(stage);
  OneLineGameplayControl& board = AddBoard(stage, hand, largestBoard);

  Object& canvas = root.Add("UICanvas").With<Canvas>(CanvasOrder::kHud).Owner();
  auto& windows = canvas.With<WindowManager>();
  // Behind the windows, with the pack list: the painter who waits for a pick.
  windows.objBackgroundBegin = canvas.Add("objBackgroundBegin").Stretch().Hidden();
  Object& mascot = windows.objBackgroundBegin->Add("mascot").Anchor(kBottom).At(-380, 250).Size(190, 190);
  mascot.With<Image>("one_stroke/mascot", Image::Fit::Contain);
  mascot.With<Idle>(Idle::Motion{.bob = {0, 14}, .sway = 4, .seconds = 2.2f});
  // The banner of AddNextPuzzle is added last so that it lies over the play window, which stays up
  // behind it.
  AddGameSelect(canvas, windows, tuning);
  AddPackSelect(canvas, windows, tuning);
  AddLevelSelect(canvas, windows, tuning);
  AddPlay(canvas, windows, tuning, board.Owner());
  AddNextPuzzle(canvas, windows);
}

}  // namespace OnelineGame
