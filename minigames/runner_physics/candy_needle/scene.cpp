/*
 * Builds the candy carving scene from its baked data. BuildScene checks the layout, sets up
 * CheckLine and the needle, and leaves one template per candy; BuildCandy runs when CheckLine
 * spawns from such a template. One outline, scaled to world units, gives the rim pieces, the inner
 * fans, the band and the checkpoints, so they fit each other point for point. Piece k begins at
 * checkpoint k, the pairing that CheckLine::CheckTouch relies on.
 */
#include "engine/content/baked.h"
#include "engine/physics/body.h"
#include "minigames/runner_physics/candy_needle/candy_needle.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Tobrask::Game2 {
namespace {

using namespace Pelquin;

struct Candy {
  std::string name;
  CandyShape shape;
  JSON_FIELDS(name, shape)
};

struct CandyLayout {
  float size = 250;      // pixels from the middle to the shape's farthest point
  float rim = 400;       // the candy's own radius
  float band = 34;       // what is drawn of the band, pixels wide
  float tolerance = 50;  // what the needle may stray across, pixels wide
  int checkpoints = 8;
  int points = 160;  // along the outline
  Vec2 at{0, -40};
  JSON_FIELDS(size, rim, band, tolerance, checkpoints, points, at)
};

struct NeedleSetup {
  KitSetup kit;
  Backdrop backdrop;
  CandyLayout layout;
  std::vector<Candy> candies;
  Clip crack, breakClip;
  JSON_FIELDS(kit, backdrop, layout, candies, crack, breakClip)
};

constexpr Pixels px;
constexpr Color kBand = Color::Hex(0xb86a2a);

Vec2 AtAngle(float radius, float angle) { return radius * Vec2(std::cos(angle), std::sin(angle)); }
float AngleOf(Vec2 point) { return std::atan2(point.y, point.x); }

// The rim's piece from outline point `from` to `to`, counter-clockwise: out along the rim, back along the
// outline.
std::vector<Vec2> RimPiece(const std::vector<Vec2>& outline, int from, int to, float rim) {
  std::vector<Vec2> points;
  const int count = Count(outline);
  const float begin = AngleOf(outline[from]);
  // atan2 jumps from 180° to -180°, so the end is turned on until it lies past the beginning: 170°
  // to -145° becomes 170° to 215°. This counts on an outline that runs counter-clockwise about the
  // middle.
  float end = AngleOf(outline[to % count]);
  while (end <= begin) end += 2 * kPi;
  // About one step per 6°, but at least 2: 45° gives 7 steps and so 8 points on the rim.
  const int arc = std::max(2, static_cast<int>((end - begin) / glm::radians(6.0f)));
  for (int i = 0; i <= arc; ++i) points.push_back(AtAngle(rim, begin + (end - begin) * i / arc));
  // `to` may equal the point count, which the remainder brings back to point 0.
  for (int i = to; i >= from; --i) points.push_back(outline[i % count]);
  return points;
}

CandyPrefab& BuildCandy(Object& parent, const Candy& candy, const CandyLayout& layout) {
  Object& root = parent.Add(candy.name).At(px(layout.at));
  auto& prefab = root.With<CandyPrefab>();
  std::vector<Vec2> outline = candy.shape.Outline(layout.points);
  for (Vec2& point : outline) point *= px(layout.size);
  prefab.outline = outline;
  const float rim = px(layout.rim);
  const Sprite disc = "candy_needle/disc";

  root.Add("shadow").At(0, -px(18)).With<SpriteView>("candy_needle/shadow").Order(-1);
  // Its edge, which fades as the first piece breaks away.
  std::vector<Vec2> edge;
  for (int i = 0; i <= 90; ++i) edge.push_back(AtAngle(rim, 2 * kPi * i / 90));
  Object& rimLine = root.Add("rim");
  rimLine.With<Line>(px(10), edge).Tint(kInk).Order(3);
  prefab.rimLine = rimLine.Get<Line>();
  // Divides without a rest, as BuildScene has checked: 160 points over 8 checkpoints make 20 per
  // piece.
  const int pieces = layout.checkpoints, perPiece = layout.points / pieces;
  for (int i = 0; i < pieces; ++i) {
    Object& piece = root.Add(fmt::format("fragmentOut{}", i));
    prefab.listFragmentOut.emplace_back(
        piece.With<Shape>(RimPiece(outline, i * perPiece, (i + 1) * perPiece, rim), disc));
    prefab.listFragmentOut.back()->Order(1);
  }
  for (int i = 0; i < 3; ++i) {
    std::vector<Vec2> fan{Vec2(0)};
    // Each fan starts on the point where the one before ended, so rounding leaves no gap: 160
    // points give 0 to 53, 53 to 106 and 106 to 160, the last being point 0 again.
    const int from = i * layout.points / 3, to = (i + 1) * layout.points / 3;
    for (int k = from; k <= to; ++k) fan.push_back(outline[k % layout.points]);
    Object& piece = root.Add(fmt::format("fragmentIn{}", i));
    prefab.listFragmentIn.emplace_back(piece.With<Shape>(fan, disc));
    prefab.listFragmentIn.back()->Order(1);
  }
  std::vector<Vec2> loop = outline;
  loop.push_back(outline.front());
  Object& band = root.Add("band");
  band.With<Line>(px(layout.band), loop).Tint(Color{kBand.r, kBand.g, kBand.b, 0.85f}).Order(2);
  band.Get<Line>()->closed = true;
  // Wider than the drawn band: with 50 against 34 pixels, the needle may leave the visible sugar
  // by 8 on either side before it counts as off.
  prefab.band = band.With<LineCollider>(loop, px(layout.tolerance));
  for (int k = 0; k < pieces; ++k) {
    Object& point = root.Add(fmt::format("checkPoint{}", k)).At(outline[k * perPiece]);
    auto& checkpoint = point.With<CircleCollider>(px(22));
    checkpoint.SetTrigger();
    prefab.fragmentCheckPoint.emplace_back(checkpoint);
  }
  prefab.centerPoint = root.Add("centerPoint");
  prefab.pointNeedle = root.Add("pointNeedle").At(outline.front());
  return prefab;
}

Object& BuildNeedle(Object& stage, CheckLine& game) {
  // Hidden until a candy has slid in. The large circle on the needle is there for the mouse
  // events, while the small one at the tip is the trigger that meets the checkpoints.
  Object& needle = stage.Add("needle").At(0, 0, -1).Hidden();
  game.renderNeedle = needle.With<SpriteView>("candy_needle/needle").Order(20);
  needle.With<CircleCollider>(px(75), px(30, 40));
  auto& movement = needle.With<NeedleMovement>();
  movement.checkLine = game;
  movement.mouseDownEvent = needle.With<Utils::MouseDownEvent>();
  movement.mouseDragEvent = needle.With<Utils::MouseDragEvent>();
  Object& tip = needle.Add("tip");
  tip.With<CircleCollider>(px(6)).SetTrigger();
  tip.With<Body>(Body::Type::Kinematic);
  game.needleTrigger = tip.With<Utils::TriggerEnter2DEvent>();
  return needle;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<NeedleSetup>("candy_needle");
  if (setup.candies.empty()) throw Baked::Error("candy_needle.json", "there are no candies");
  // The tutorial points at the second checkpoint, so there must be two. Testing that first also
  // keeps 0 out of the remainder. With 7 checkpoints, 160 points would leave 6 that no piece
  // covers.
  if (setup.layout.checkpoints < 2 || setup.layout.points % setup.layout.checkpoints != 0)
    throw Baked::Error("candy_needle.json",
                       "the outline's points must share out evenly among 2 or more checkpoints");
  auto [kit, stage, game] = AddGameStage<CheckLine>(scene, "CheckLine", setup.kit, setup.backdrop, px);
  game.offset = px(12);
  game.moveLength = px(260);
  game.crack = setup.crack;
  game.breakClip = setup.breakClip;
  // The candy and the layout are copied into the template, which is run again for later candies.
  for (const Candy& candy : setup.candies)
    game.candyOrigins.push_back([candy, layout = setup.layout](Object& parent) -> CandyPrefab& {
      return BuildCandy(parent, candy, layout);
    });
  game.dotPrefab = [](Object& parent) -> Object& {
    Object& dot = parent.Add("dot");
    dot.With<SpriteView>("candy_needle/dot").Order(10);
    return dot;
  };
  game.needleTransform = BuildNeedle(stage, game);
}

}  // namespace Tobrask::Game2
