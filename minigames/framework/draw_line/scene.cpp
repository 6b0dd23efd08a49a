/*
 * Builds the ribbon game from its JSON tuning: the kit, the backdrop, the manager and one template
 * for each level. BuildLevel makes a canvas, puts on it the controller that suits the level's
 * kind, then lets AddPresent and AddRibbon create the objects and hand them to the controller's
 * and the present's references. The geometry here and the winding in the controller rely on each
 * other: where an outline begins and which way it runs must match the point at which the ribbon
 * crosses over.
 */
#include "minigames/framework/draw_line/draw_line.h"
#include "shell_ui/style.h"

namespace Pelquin::DrawLine {
namespace {

enum class Kind { Circle, HalfCircle, TwoCircles };
JSON_ENUM(Kind, Circle, HalfCircle, TwoCircles)

// Lengths are in pixels.
struct Round {
  Sprite sprite;
  float drawn = 0;     // its diameter in the sheet
  float diameter = 0;  // and in this level
  JSON_FIELDS(sprite, drawn, diameter)
};

// A second diameter of 0 means that there is no second circle. It has to agree with the kind:
// TwoCircles needs a second circle, since its controller measures imgLine2.
struct LevelData {
  Kind kind = Kind::Circle;
  Round first;
  Round second;  // sits on the first
  JSON_FIELDS(kind, first, second)
};

struct DrawLineTuning {
  KitSetup kit;
  Backdrop backdrop;
  float speedFillBall = 0;
  std::vector<LevelData> levels;
  JSON_FIELDS(kit, backdrop, speedFillBall, levels)
};

constexpr Vec2 kMiddle{-130, 110};  // of the present
constexpr Vec2 kFoot{380, -620};

// The ribbon round a circle, on a faint track that shows where it has to go. `start` is the angle, from the
// top, at which it begins.
Image& AddOutline(Object& parent, std::string name, Vec2 at, float diameter, float start, Image::FillFrom way,
                  float share) {
  // Takes the ring picture whose nominal size is nearest to the wanted diameter. For 300 the
  // distances are 150, 80, 20 and 260, so it is ring_320.
  const int size =
      std::ranges::min({150, 220, 320, 560}, {}, [&](int each) { return std::abs(each - diameter); });
  const Sprite ring = fmt::format("draw_line/ring_{}", size);
  const auto add = [&](std::string ringName, float fill) -> Image& {
    // The box is the circle; the scale gives the ribbon room to lie astride it.
    Object& object = parent.Add(std::move(ringName)).At(at).Size(Vec2(diameter)).SetAngle(start);
    // The picture is wider than the circle it stands for. If ring_320 were 360 pixels wide, the
    // scale would be 1.125; the box's own width stays the diameter, which CalculateCircumference
    // reads.
    auto& image = object.SetScale(ring.PixelBounds().Size().x / size).With<Image>(ring);
    image.fillFrom = way;
    image.fill = fill;
    return image;
  };
  // Index 0 puts the track behind everything already in the outlines, so the second circle's track
  // does not cover the first one's ribbon.
  add("track", share).Tint(kWhite.WithAlpha(0.22f)).Owner().SetSiblingIndex(0);
  // The returned image starts empty; the controller's tweens fill it.
  return add(std::move(name), 0);
}

void AddPicture(Object& parent, const Round& round, Vec2 at) {
  // Brings the sheet's drawing to this level's size: one drawn 400 wide and wanted at 300 is
  // scaled by 0.75.
  parent.Add("picture").At(at).SetScale(round.diameter / round.drawn).With<Image>(round.sprite);
}

Present& AddPresent(LevelController& level, const LevelData& data) {
  using enum Image::FillFrom;
  const float first = data.first.diameter;
  const float second = data.second.diameter;
  const bool isHalf = data.kind == Kind::HalfCircle;
  // The two circles touch, and the pair is centred on the present. Diameters 300 and 200 put the
  // centres at -100 and 150, which is 250 apart, the sum of the radii.
  const Vec2 centre1{0, isHalf ? -first / 6 : -second / 2};
  const Vec2 centre2{0, first / 2};

  Object& root = level.Owner().Add("present").At(kMiddle);
  auto& present = root.With<Present>();
  present.level = level;
  AddPicture(root, data.first, centre1);
  if (second > 0) AddPicture(root, data.second, centre2);
  Object& face = root.Add("face").At(second > 0 ? centre2
                                     : isHalf   ? centre1 + Vec2(0, first * 0.13f)
                                                : centre1);
  present.face = face.SetScale(second > 0 ? second / 230 : 1).With<Image>("draw_line/face");

  Object& outlines = root.Add("outlines");
  // A whole first circle begins at its right side and runs clockwise, so three quarters of a turn
  // end at its top. There the second outline begins, at its own bottom, and runs the other way
  // round; this is the crossing at kCrossing.
  level.imgLine1 = AddOutline(outlines, "imgLine1", centre1, first, -90, isHalf ? Anticlockwise : Clockwise,
                              isHalf ? 0.5f : 1);
  if (second > 0) level.imgLine2 = AddOutline(outlines, "imgLine2", centre2, second, 180, Anticlockwise, 1);
  // The bow sits on top of the first circle, which is also where two circles touch, and stays
  // hidden until the present is found to fit.
  present.bow = root.Add("bow").At(centre1 + Vec2(0, first / 2)).SetScale(second > 0 ? 0.6f : 1).Hidden();
  present.bow->With<Image>("draw_line/bow");
  return present;
}

void AddRibbon(LevelController& level) {
  Object& canvas = level.Owner();
  canvas.Add("ruler")
      .At(kFoot + Vec2(62, 0))
      .Pivot(kBottom)
      .Size(44, 1300)
      .With<Image>("draw_line/ruler", Image::Fit::Tile);
  level.transParentBar = canvas.Add("transParentBar").At(kFoot);
  level.bar = level.transParentBar->Add("bar").Pivot(kBottom).Size(42, 1).With<Image>("draw_line/ribbon");
  // Filling from the bottom makes the draining ribbon sink towards the spool.
  level.bar->fillFrom = Image::FillFrom::Bottom;
  level.transParentBar->Add("spool").At(0, -8).With<Image>("draw_line/spool");

  level.transFinger = canvas.Add("transFinger").At(kFoot + Vec2(0, 30));
  level.transFinger->Add("tab").With<Image>("draw_line/tab");
  Object& hand = level.transFinger->Add("hand").At(6, 22).With<Image>("ui/hand").Owner();
  level.grabbed.Add(hand, [&hand] { hand.Hidden(); });
  // The handle bobs 380 units up and back. The bar stretches along with it, since the controller
  // measures it to the handle on each lobby frame.
  level.animationFinger = level.transFinger->With<TweenPlayer>(
      [](Tweener it) { return it.MoveY(380, 0.9f).Relative().Eased(Ease::InOutSine).Yoyo(); });
}

LevelController& AddController(Object& canvas, Kind kind) {
  // The component chosen here settles which Init and MathfFillBall run; the other builders see
  // only the base class.
  if (kind == Kind::Circle) return canvas.With<LevelDraw1Circle>();
  if (kind == Kind::HalfCircle) return canvas.With<LevelDrawHalfCircle>();
  return canvas.With<LevelController>();
}

LevelController& BuildLevel(Object& parent, const LevelData& data, float speedFillBall) {
  Object& canvas = parent.Add("currentLevel").With<Canvas>(0, Canvas::Mode::Camera).Owner();
  LevelController& level = AddController(canvas, data.kind);
  // The controller exists before the builders run because they fill in its references, which its
  // OnStart and OnFrame use without checks.
  level.speedFillBall = speedFillBall;
  Present& present = AddPresent(level, data);
  AddRibbon(level);

  Object& card = Panel(canvas.Add("score").At(kMiddle.x, -400), {560, 240}).Owner();
  level.txtPercent = card.Add("txtPercent").At(0, 36).With<Label>("", Plain(124));
  present.txtVerdict = card.Add("txtVerdict").At(0, -60).With<Label>("Aim for 100%", Plain(52));
  return level;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<DrawLineTuning>("draw_line");
  LevelKit& kit = AddKit(scene, tuning.kit);
  AddBackdrop(AddStage(scene, "stage"), tuning.backdrop, Pixels{});

  auto& game = scene.Add("LevelManagerDraw").With<LevelManagerDraw>();
  game.kit = kit;
  for (const LevelData& level : tuning.levels) {
    // The order of the tuning is the order of play: stored level 1 is entry 0. The manager spawns
    // just the one it needs.
    game.listLevels.push_back(MakeTemplate(BuildLevel, level, tuning.speedFillBall));
  }
}

}  // namespace Pelquin::DrawLine
