#include "minigames/framework/tap_correct/scene.h"

#include "minigames/framework/tap_correct/bomb.h"
#include "minigames/framework/tap_correct/drill.h"
#include "minigames/framework/tap_correct/part.h"
#include "minigames/framework/tap_correct/star.h"
#include "shell_ui/kit/face.h"
#include "shell_ui/style.h"

// The rules measure in world units, so these worlds are not scaled to the width: a taller screen widens the
// camera instead, and shows more above and below. All lengths in the data are pixels.
namespace Pelquin::TapCorrect {
namespace {

// Back to front. A figure's props give their own orders, from 0 for a piece and from 10 for a tool.
constexpr int kHintOrder = 8;
constexpr int kGuideOrder = 9;

// Props, and perhaps a face, that move as one. Places within it are measured from `at`.
struct Figure {
  Vec2 at{0};
  std::vector<Prop> props;
  std::optional<Prop> face;  // its sprite is the mood's
  JSON_FIELDS(at, props, face)
};

// The arm's way: there and back, or round and round.
struct Loop {
  Vec2 from{0};
  Vec2 to{0};
  Vec2 angles{0};
  float seconds = 1;  // one way
  bool circles = false;
  JSON_FIELDS(from, to, angles, seconds, circles)
};

// A tool, and the piece that it must hit.
struct Target {
  Loop loop;
  Figure tool;  // on the arm, where it rides
  Vec2 down{0};
  float downScale = 1;
  Vec2 check{0};  // the place on the tool's way that counts as a hit
  float tolerance = 0;

  Figure piece;
  Figure nail;
  Vec2 mark{0};  // where the tool lands on the piece
  Vec2 push{0};  // how far the nail then goes
  float pop = 0;
  std::string effect;
  JSON_FIELDS(loop, tool, down, downScale, check, tolerance, piece, nail, mark, push, pop, effect)
};

struct Gauge {
  float y = 0;
  float targetX = 0;
  float tolerance = 0;
  float seconds = 1;
  JSON_FIELDS(y, targetX, tolerance, seconds)
};

struct Level {
  KitSetup kit;
  Backdrop backdrop;
  Figure scenery;  // stays when the pieces change
  std::vector<Target> targets;
  std::vector<Gauge> gauges;
  std::string saveWin;
  bool isNeedle = false;
  JSON_FIELDS(kit, backdrop, scenery, targets, gauges, saveWin, isNeedle)
};

// Props this high up hang from the top edge, and keep to it on a taller screen, clear of the HUD.
constexpr float kHungAbove = 600;

Backdrop HungFromTheTop(Backdrop backdrop) {
  const float room = Screen::kShortest / 2 * (CameraSize::Stretch() - 1);
  for (Prop& prop : backdrop.props) {
    if (prop.at.y > kHungAbove) prop.at.y += room;
  }
  return backdrop;
}

// What every variant begins with.
struct Set {
  Set(Scene& scene, std::string_view name, std::string rootName)
      : level(scene.Data<Level>(name)),
        px{level.kit.cameraSize},
        kit(AddKit(scene, level.kit)),
        root(scene.Add(std::move(rootName))) {
    AddBackdrop(root, HungFromTheTop(level.backdrop), px);
  }

  const Level& level;
  Pixels px;
  LevelKit& kit;
  Object& root;
};

Object& AddFigure(Object& parent, std::string name, const Figure& figure, Pixels px) {
  Object& root = parent.Add(std::move(name)).At(px(figure.at));
  for (const Prop& prop : figure.props) AddProp(root, prop, px);
  if (figure.face) {
    const Sprite calm = FaceFor(Mood::Calm);
    Face& face = AddFace(root, calm, px(figure.face->at), figure.face->order);
    face.Owner().SetScale(figure.face->scale * px(calm.PixelsPerUnit()));
  }
  return root;
}

TweenPlayer& AddLoop(Object& arm, const Loop& loop, Pixels px) {
  const auto place = [&arm, loop, px](float t) {
    arm.At(px(Lerp(loop.from, loop.to, t))).SetAngle(Lerp(loop.angles.x, loop.angles.y, t));
  };
  place(0);
  return arm.With<TweenPlayer>([place, loop](Tweener it) {
    Tween way = it.Value(0, 1, loop.seconds, place);
    return loop.circles ? way.Linear().Repeat() : way.Eased(Ease::InOutSine).Yoyo();
  });
}

Object& AddGuide(Object& arm, Vec2 from, Vec2 to, Pixels px) {
  constexpr float kSpacing = 36;
  Object& guide = arm.Add("guide");
  for (float along = kSpacing; along <= glm::distance(from, to); along += kSpacing) {
    AddProp(guide, {.sprite = "tap_common/dot", .at = MoveTowards(from, to, along), .order = kGuideOrder},
            px);
  }
  return guide;
}

Rider& AddRider(const Set& set, Object& parent, const Target& target) {
  const Pixels px = set.px;
  Object& arm = parent.Add("rider");
  auto& rider = arm.With<Rider>();
  rider.kit = set.kit;
  rider.doMoveLoop = AddLoop(arm, target.loop, px);
  rider.pointDrill = AddFigure(arm, "pointDrill", target.tool, px);
  rider.pointMoveUp = arm.Add("pointMoveUp").At(px(target.tool.at));
  rider.pointMoveDown = arm.Add("pointMoveDown").At(px(target.down)).SetScale(target.downScale);
  rider.pointCheck = parent.Add("pointCheck").At(px(target.check));
  rider.disCheck = px(target.tolerance);
  rider.guide = AddGuide(arm, target.tool.at, target.down, px);
  rider.audience = parent;
  return rider;
}

// A lane as wide as the tolerance, from where the tool should stop to where it would land.
Object& AddHint(Object& parent, const Target& target, Pixels px) {
  Object& hint = parent.Add("objFakeSelect");
  const Sprite lane = "tap_common/lane";
  const Vec2 way = target.mark - target.check;
  const float width = 2 * target.tolerance;
  // Sized in the sheet's pixels, so that its rounded ends and outline keep the width they were drawn at.
  const float sheetScale = px(lane.PixelsPerUnit());
  hint.Add("lane")
      .At(px(target.check + way / 2.0f))
      .SetAngle(glm::degrees(std::atan2(way.y, way.x)) + 90)
      .SetScale(sheetScale)
      .Size(Vec2(width, glm::length(way) + width) * px(1) / sheetScale)
      .With<SpriteView>(lane)
      .Order(-1);
  AddProp(hint, {.sprite = "tap_common/hint", .at = target.mark, .order = kHintOrder}, px)
      .With<Idle>(Idle::Motion{.pulse = 0.08f, .spin = -40, .seconds = 0.8f});
  return hint;
}

// The piece stands at `home`, in world units, and its parts are where the data puts them on the screen.
NailWood& BuildPiece(Object& parent, const Target& target, Pixels px, Vec2 home) {
  auto& piece = parent.Add("nailWood").At(home).With<NailWood>();
  Object& parts = piece.Owner().Add("parts").At(-home);
  const Ref<Object> body = AddFigure(parts, "body", target.piece, px);
  piece.pointNail = AddFigure(parts, "pointNail", target.nail, px).Hidden();
  piece.objFakeSelect = AddHint(parts, target, px);
  piece.actionMove = body->With<TweenPlayer>(
      [nail = piece.pointNail, push = px(target.push), pop = target.pop](Tweener it) {
        Tween action = it.Sequence().Then(it.Punch({0.07f, -0.05f}, 0.45f));
        if (push != Vec2(0)) action.Along(Animate(nail).Move(push, 0.3f).Relative());
        return action.Along(Animate(nail).Punch(Vec2(pop), 0.45f));
      },
      false);
  return piece;
}

// Its screw is there from the start.
NailWood& BuildPlank(Object& parent, const Target& target, Pixels px) {
  using Drill = TapCorrectManagerDrill;
  NailWood& plank = BuildPiece(parent, target, px, Drill::kPlankEntry + Drill::kPlankSlide);
  plank.pointNail->SetActive(true);
  return plank;
}

Particles& AddEffect(Object& parent, std::string name, const Target& target, Pixels px) {
  return parent.Add(std::move(name)).At(px(target.mark)).With<Particles>(target.effect);
}

void BuildStar(Scene& scene, std::string_view name) {
  using Star = TapCorrectStarManager;
  const Set set(scene, name, "TapCorrectStarManager");
  const Target& target = set.level.targets.at(0);
  AddFigure(set.root, "scenery", set.level.scenery, set.px);

  auto& game = set.root.With<Star>();
  game.kit = set.kit;
  game.isNeedle = set.level.isNeedle;
  game.saveWin = set.level.saveWin;
  game.rider = AddRider(set, set.root, target);
  const Vec2 home =
      game.isNeedle ? Star::kNeedleEntry + Star::kNeedleSlide : Star::kPieceEntry + Star::kPieceSlide;
  game.nailWoodOrigin = MakeTemplate(BuildPiece, target, set.px, home);
  game.nailWoodNow = game.nailWoodOrigin(set.root);
  game.vfxBuff = AddEffect(set.root, "vfxBuff", target, set.px);
}

TapBomb& AddGauge(Object& bomb, const Gauge& gauge, Pixels px) {
  constexpr float kReach = 186;  // of the pointer, to either side
  Object& root = bomb.Add("tapBomb").At(px(-30, gauge.y));
  root.With<SpriteView>("tap_bomb/gauge").Order(2);
  auto& point = root.With<TapBomb>();
  point.numCheck = px(gauge.tolerance);
  point.pointCheck = root.Add("pointCheck").At(px(gauge.targetX, 0)).Size(px(2 * gauge.tolerance + 8, 68));
  point.pointCheck->With<SpriteView>("tap_bomb/zone").Order(3);
  point.objTurnOn = root.Add("objTurnOn").Hidden().With<SpriteView>("tap_bomb/gauge_done").Order(3).Owner();
  point.fxMetal = root.Add("fxMetal").At(px(gauge.targetX, 0)).With<Particles>("tap_common/metal");

  // It sets off from the end that is further from the target.
  const Vec2 start{gauge.targetX > 0 ? -kReach : kReach, 0};
  Object& pointer = root.Add("doMovePointer").Hidden();
  pointer.With<SpriteView>("tap_bomb/pointer").Order(4);
  point.doMovePointer = AddLoop(pointer, {.from = start, .to = -start, .seconds = gauge.seconds}, px);
  return point;
}

}  // namespace

void BuildBoba(Scene& scene) { BuildStar(scene, "tap_boba"); }
void BuildPencil(Scene& scene) { BuildStar(scene, "tap_pencil"); }
void BuildCookie(Scene& scene) { BuildStar(scene, "tap_cookie"); }
void BuildNeedle(Scene& scene) { BuildStar(scene, "tap_needle"); }

void BuildDrill(Scene& scene) {
  const Set set(scene, "tap_drill", "TapCorrectManagerDrill");
  const Target& target = set.level.targets.at(0);

  auto& game = set.root.With<TapCorrectManagerDrill>();
  game.kit = set.kit;
  game.rider = AddRider(set, set.root, target);
  game.rider->disCheck = TapCorrectManagerDrill::kTolerance;
  game.pointMoveDownTrue = game.rider->Owner().Add("pointMoveDownTrue").At(set.px(target.mark));
  game.doVibraDrill = game.rider->pointDrill->With<TweenPlayer>(
      [reach = set.px(9, 4)](Tweener it) { return it.Shake(reach, 1.5f, 28); }, false);
  game.nailWoodOrigin = MakeTemplate(BuildPlank, target, set.px);
  game.nailWoodNow = game.nailWoodOrigin(set.root);
  game.fxKhoan = set.root.Add("fxKhoan").At(set.px(target.down)).With<Particles>(target.effect);
}

void BuildRing(Scene& scene) {
  constexpr float kTickSpacing = 116;
  const Set set(scene, "tap_ring", "TapCorrectPart");
  AddFigure(set.root, "scenery", set.level.scenery, set.px);

  auto& game = set.root.With<TapCorrectPart>();
  game.kit = set.kit;
  game.spriteTickOn = "tap_common/tick_on";
  for (const Target& target : set.level.targets) {
    auto& part = set.root.Add("tapPart").With<TapPart>();
    part.rider = AddRider(set, part.Owner(), target);
    part.rider->SetActive(false);
    part.nailWoodNow = BuildPiece(part.Owner(), target, set.px, set.px(target.mark));
    part.nailWoodNow->objFakeSelect->Hidden();
    part.vfxBuff = AddEffect(part.Owner(), "vfxBuff", target, set.px);

    const float x = (Count(game.tapParts) - (Count(set.level.targets) - 1) / 2.0f) * kTickSpacing;
    Object& tick = set.kit.hud->Add("imgTick").Anchor(kTop).At(x, -250);
    game.imgTick.emplace_back(tick.With<Image>("tap_common/tick_off"));
    game.tapParts.emplace_back(part);
  }
}

void BuildBomb(Scene& scene) {
  const Set set(scene, "tap_bomb", "TapCorrectBombManager");
  const Pixels px = set.px;

  auto& game = set.root.With<TapCorrectBombManager>();
  game.kit = set.kit;
  game.objBomb = AddFigure(set.root, "objBomb", set.level.scenery, px);
  game.objFlame = game.objBomb->Add("objFlame").At(px(156, 526));
  game.objFlame->With<Particles>("tap_common/fuse").playOnEnable = true;
  AddProp(game.objFlame, {.sprite = "tap_bomb/flame", .order = 2}, px)
      .With<Idle>(Idle::Motion{.pulse = 0.2f, .spin = 200, .seconds = 0.25f});
  game.objCrater =
      AddProp(set.root, {.sprite = "tap_bomb/crater", .at = {0, -620}, .order = -1}, px).Hidden();
  game.vfxBomb = set.root.Add("vfxBomb").At(game.objBomb->Position()).With<Particles>("tap_common/boom");
  for (const Gauge& gauge : set.level.gauges) {
    TapBomb& point = AddGauge(game.objBomb, gauge, px);
    point.manager = game;
    game.tapBombs.emplace_back(point);
  }
}

}  // namespace Pelquin::TapCorrect
