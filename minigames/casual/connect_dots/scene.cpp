/*
 * Builds the dot-linking scene from two sets of data: the tuning, and the list of board plans.
 * Each plan yields two templates, a playable board with colliders and a solved picture for the
 * hint window, both laid out from the same pixel coordinates. The stage passes those through px,
 * while the UI takes them as they are. BuildScene makes the kit and stage first, since the
 * buttons, the hand and the pen are hung on them, and then wires these to the game controller.
 */
#include "engine/ui/layout.h"
#include "minigames/casual/connect_dots/dot_drawing.h"
#include "shell_ui/style.h"

namespace ConnectDots {
namespace {

namespace Draw = MG_PhysicsDraw2D;

struct DotsTuning {
  Pelquin::KitSetup kit;
  Pelquin::Backdrop backdrop;
  DataLinkDot dots;
  JSON_FIELDS(kit, backdrop, dots)
};

constexpr Pelquin::Pixels px{9.8f};

// In pixels.
constexpr Vec2 kBoardAt{0, -40};
constexpr Vec2 kFrameSize{960, 1116};  // with the shadow under it
constexpr Vec2 kFrameAt{0, -8};
constexpr float kDotRadius = 52;
constexpr float kRockRadius = 58;
constexpr float kPlankWidth = 44;
constexpr float kLineWidth = 22;
constexpr float kLineOutline = 5;

enum Order { kFrame = 1, kCloth, kLines, kObstacles, kDots, kNotice, kHand };

// Board and hint picture both choose by the rock's place in the plan, so the two agree: 0 is a
// rock, 1 a stump, 2 a rock.
Sprite RockSprite(int index) { return index % 2 ? "dots/stump" : "dots/rock"; }

// Lays the object along the plank, in units of `unit` to a pixel.
Object& Along(Object& object, const Plank& plank, float unit) {
  // The object is centred on the plank and turned to it, with its length along its own x axis. A
  // plank from (0, 0) to (300, 0) gets its centre at (150, 0) and a size of 300 by 44, times
  // `unit`.
  const Vec2 span = plank.to - plank.from;
  return object.At((plank.from + span / 2.0f) * unit)
      .SetAngle(AngleOf(span))
      .Size(Vec2(glm::length(span), kPlankWidth) * unit);
}

void AddDot(Object& board, TypeDot type, Vec2 at, const DataLinkDot& data) {
  Object& object = board.Add("dot").At(px(at)).SetLayer(Draw::Layer::kDot);
  object.With<CircleCollider>(px(kDotRadius)).SetTrigger();
  auto& dot = object.With<DotElement>();
  dot._typeDot = type;
  // Only the address is kept, so the data must outlive the dot.
  dot._dataLinkDot = &data;
  dot._iconDot = object.Add("icon").With<SpriteView>().Order(kDots);
  dot.doScaleIcon = dot._iconDot->Owner().With<TweenPlayer>([type](Tweener it) {
    // The type sets the pace: type 0 takes 0.5 seconds for one way, type 5 takes 0.7, so dots of
    // different types drift out of step.
    return it.Scale(1.1f, 0.5f + 0.04f * static_cast<int>(type)).Eased(Ease::InOutSine).Yoyo();
  });
}

// Rocks and planks end a line that runs into them. The frame is solid instead, so a line slides along it.
LevelLinkDotController& BuildBoard(Object& parent, const BoardPlan& plan, const DataLinkDot* data) {
  Object& board = parent.Add("levelClone").At(px(kBoardAt));
  board.Add("frame").At(px(kFrameAt)).Size(px(kFrameSize)).With<SpriteView>("dots/board").Order(kFrame);
  board.Add("cloth").Size(px(kBoardSize - 20.0f)).With<SpriteView>("dots/cloth").Order(kCloth).tiled = true;
  // Each wall is as large as the board and centred one board away, so its near edge falls on the
  // board's edge. For a board W wide, the right wall runs from W/2 to 3W/2. These colliders are
  // not triggers, unlike those of the dots, rocks and planks.
  for (const Vec2 side : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
    board.Add("wall").At(px(side * kBoardSize)).With<BoxCollider>(px(kBoardSize));
  }
  for (const DotPair& pair : plan.pairs) {
    for (const Vec2 at : {pair.route.front(), pair.route.back()}) AddDot(board, pair.type, at, *data);
  }
  for (int i = 0; i < Count(plan.rocks); ++i) {
    Object& rock = board.Add("rock").At(px(plan.rocks[i]));
    rock.With<SpriteView>(RockSprite(i)).Order(kObstacles);
    rock.With<CircleCollider>(px(kRockRadius)).SetTrigger();
  }
  for (const Plank& plank : plan.planks) {
    Object& object = Along(board.Add("plank"), plank, px(1));
    object.With<SpriteView>("dots/plank").Order(kObstacles);
    object.With<BoxCollider>(object.Box()).SetTrigger();
  }
  return board.With<LevelLinkDotController>();
}

// Replaces each inner corner with a curve of seven points that starts and ends up to 64 pixels
// from it. For a corner at (0, 0) entered from the left and left upwards, the curve runs from
// (-64, 0) through (-16, 16) to (0, 64). Two neighbouring corners need 128 pixels between them, or
// their curves overlap. The route must not be empty; one of two points comes back unchanged.
std::vector<Vec2> WithRoundCorners(const std::vector<Vec2>& route) {
  constexpr float kRadius = 64;
  constexpr int kSteps = 6;
  std::vector<Vec2> points{route.front()};
  for (int i = 1; i + 1 < Count(route); ++i) {
    const Vec2 in = MoveTowards(route[i], route[i - 1], kRadius);
    const Vec2 out = MoveTowards(route[i], route[i + 1], kRadius);
    for (int step = 0; step <= kSteps; ++step) {
      const float t = static_cast<float>(step) / kSteps;
      points.push_back(Lerp(Lerp(in, route[i], t), Lerp(route[i], out, t), t));
    }
  }
  points.push_back(route.back());
  return points;
}

// The board solved, for the UI.
Object& BuildHintPicture(Object& parent, const BoardPlan& plan, const DataLinkDot* data) {
  Object& picture = parent.Add("picture");
  picture.Add("frame").At(kFrameAt).Size(kFrameSize).With<Image>("dots/board");
  for (const DotPair& pair : plan.pairs) {
    // The record is used unchecked, so every type in a plan needs one in the data.
    const Color color = data->GetLinkDot(pair.type)->ColorLink;
    picture.Add("route")
        .With<Line>(kLineWidth, WithRoundCorners(pair.route))
        .Outline(kLineOutline, kInk)
        .Tint(color);
  }
  // These are added after the routes, and the friends last, to keep the same stacking as on the
  // board: lines, obstacles, dots.
  for (const Plank& plank : plan.planks) Along(picture.Add("plank"), plank, 1).With<Image>("dots/plank");
  for (int i = 0; i < Count(plan.rocks); ++i)
    picture.Add("rock").At(plan.rocks[i]).With<Image>(RockSprite(i));
  for (const DotPair& pair : plan.pairs) {
    for (const Vec2 at : {pair.route.front(), pair.route.back()}) {
      picture.Add("friend").At(at).With<Image>(data->GetLinkDot(pair.type)->iconDone);
    }
  }
  return picture;
}

UIConnectDot& AddButtons(Object& hud) {
  Object& root = hud.Add("UIConnectDot").Stretch();
  auto& ui = root.With<UIConnectDot>();
  Object& row = root.Add("buttons").SetY(-702);
  row.With<Layout>(Layout::kRow, 60);
  ui.btnRetry = TextButton(row.Add("btnRetry"), "RETRY", Hue::Blue, {380, 140}, "ui/replay");
  ui.btnHint = TextButton(row.Add("btnHint"), "HINT", Hue::Yellow, {380, 140}, "ui/hint");

  // Both badges are built in the same place, and neither is hidden here.
  Object& badge = ui.btnHint->Owner().Add("badge").At(165, 56).SetAngle(-10);
  ui.objVideo = badge.Add("objVideo").With<Image>("ui/video_badge").Owner();
  ui.objFree = badge.Add("objFree").Size(150, 68);
  ui.objFree->With<Image>("ui/button_red").borderScale = 0.48f;
  ui.objFree->Add("txtFree").SetY(4).With<Label>("FREE", Plain(42, kWhite));

  ui.objHint = root.Add("objHint").Stretch().Hidden();
  FadeIn(AddDimmer(ui.objHint).Owner());
  // The window has the same offset as the board, because the picture's parts are placed relative
  // to the board's middle.
  Object& window = PopIn(ui.objHint->Add("window").At(kBoardAt));
  ui.imgHint = window.Add("imgHint");
  Ribbon(window.Add("title").SetY(634), "Like this!", 960);
  ui.btnCloseHint = TextButton(window.Add("btnCloseHint").SetY(-660), "GOT IT", Hue::Green, {840, 140});
  return ui;
}

Draw::PD2_Drawing& BuildLine(Object& parent) {
  Draw::PD2_Drawing& drawing = Draw::AddDrawing(parent, px(kLineWidth));
  drawing.lineRenderer->Outline(px(kLineOutline), kInk).Order(kLines);
  // The collider may stray 3 pixels from the stroke, which is 22 wide; a larger value means fewer
  // corners but a looser fit.
  drawing.optimization = px(3);
  return drawing;
}

Object& BuildNotice(Object& parent) {
  Object& notice = parent.Add("notice");
  notice.With<SpriteView>("dots/oops").Order(kNotice);
  notice.With<Particles>("ui/puff").Order(kDots).playOnEnable = true;
  // The notice pops up in 0.25 seconds while it wobbles, and shrinks away from 0.6 to 0.75. Its
  // removal at 0.8 has to stay behind the end of the shrinking, or it would vanish midway.
  Animate(notice).Scale(0, 0.25f).From().Eased(Ease::OutBack, 4);
  Animate(notice).Wobble(18, 0.5f);
  Animate(notice).Scale(0, 0.15f).Delay(0.6f);
  notice.Destroy(0.8f);
  return notice;
}

Tut& AddHand(Object& stage) {
  auto& tut = stage.Add("objTut").Hidden().With<Tut>();
  tut._hand = Pelquin::AddProp(tut.Owner(), {.sprite = "ui/hand", .order = kHand}, px);
  tut._offSet = px(0, -30);
  return tut;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<DotsTuning>("dots");
  Pelquin::LevelKit& kit = Pelquin::AddKit(scene, tuning.kit);
  Object& stage = Pelquin::AddStage(scene, "ConnectDots");
  Pelquin::AddBackdrop(stage, tuning.backdrop, px);

  auto& game = stage.With<LinkDotGameplayController>();
  game.kit = kit;
  game.uIConnectDot = AddButtons(kit.hud);
  game.objTut = AddHand(stage);
  // Both lists grow by one in each round, so an index means the same board in either. The
  // templates hold the address of tuning.dots, which is why `tuning` has to be a reference to the
  // scene's data and not a local copy.
  for (const BoardPlan& plan : scene.Data<BoardPlans>("dot_boards").boards) {
    game.levelNew.push_back(MakeTemplate(BuildBoard, plan, &tuning.dots));
    game.uIConnectDot->spriteHint.push_back(MakeTemplate(BuildHintPicture, plan, &tuning.dots));
  }

  auto& pen = stage.Add("drawings").With<Draw::PD2_DrawingManager>();
  pen.controller = game;
  pen.drawingTemplate = BuildLine;
  pen.minPointsDistance = px(4);
  pen.FxDone = "dots/link";
  pen._notiPrefab = BuildNotice;
}

}  // namespace ConnectDots
