#include "engine/render/line.h"
#include "minigames/casual/spring_push/spring_push.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::SpringPush {
namespace {

// A board that the ball may land on or bounce off, in pixels.
struct Board {
  Vec2 from{0};
  Vec2 to{0};
  float bounce = 0;
  JSON_FIELDS(from, to, bounce)
};

// A layout, in pixels from the middle of a 1080 x 1920 screen, y up. The ball leaves the end of the pier and
// flies over the sea, past the fish and off the boards.
struct Layout {
  float edge = 0;  // where the pier ends
  std::vector<Board> boards;
  std::vector<Vec2> bumpers;  // buoys that the ball bounces off
  std::vector<Vec2> fish;
  JSON_FIELDS(edge, boards, bumpers, fish)
};

struct PushTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Layout> layouts;
  std::vector<Sprite> fish;
  Color deck;
  Color post;
  Color board;
  float ballMass = 12;  // kilograms: a push of 3635 newtons for one step sends it off at 6 units a second
  JSON_FIELDS(kit, backdrop, layouts, fish, deck, post, board, ballMass)
};

constexpr Pixels px;
constexpr float kFloor = 250;      // the pier's deck, below the instruction
constexpr float kBallRadius = 38;  // pixels, as drawn
constexpr float kFishRadius = 24;  // the eating volume, inside the drawn fish
constexpr float kBumperRadius = 40;
constexpr float kSpringX = -500;  // the coil's fixed end
constexpr float kSpringLength = 170;
constexpr float kSpringY = kFloor + 44;
// At rest the plate stops short of the ball; the overshoot of a release reaches it.
constexpr float kBallX = kSpringX + kSpringLength + 68;
constexpr float kPlateWidth = 20;
constexpr float kGroundBottom = -1400;  // below the tallest screen

// The pier that the spring stands on. Only its deck is solid: the ball may fly on under it, between the
// posts.
void AddPier(Object& part, float edge, const PushTuning& tuning) {
  Object& pier = part.Add("pier");
  const std::vector deck{px(-700, kFloor), px(edge, kFloor)};
  pier.With<LineCollider>(deck, 0).SetMaterial(0, 0);
  pier.Add("deck").At(0, px(-18)).With<Line>(px(36), deck).Outline(px(6), kInk).Tint(tuning.deck).Order(5);
  for (float x = edge - 40; x > -560; x -= 260) {
    const std::vector post{px(x, kFloor - 30), px(x, kGroundBottom)};
    pier.Add("post").With<Line>(px(30), post).Outline(px(6), kInk).Tint(tuning.post).Order(0);
  }
}

void AddBoard(Object& part, const Board& board, const PushTuning& tuning) {
  Object& object = part.Add("board");
  object.With<LineCollider>(std::vector{px(board.from), px(board.to)}, px(24)).SetMaterial(0, board.bounce);
  auto& plank = object.With<Line>(px(24), std::vector{px(board.from), px(board.to)});
  plank.Outline(px(6), kInk).Tint(tuning.board).Order(2);
}

BallMove& AddBall(Object& part, float mass) {
  Object& ball = part.Add("ballMove").At(px(kBallX, kFloor + kBallRadius));
  auto& move = ball.With<BallMove>();
  move.rbBall = ball.With<Body>();
  move.rbBall->SetMass(mass).Freeze(false, false, true).SetContinuous(true);
  ball.With<CircleCollider>(px(kBallRadius)).SetMaterial(0, 0);
  move.look = ball.Add("look");
  move.look->With<SpriteView>("spring_push/ball").Order(6);
  return move;
}

BGPart& BuildLayout(Object& parent, Layout layout, PushTuning tuning) {
  Object& root = parent.Add("BGPart");
  auto& part = root.With<BGPart>();
  AddPier(root, layout.edge, tuning);
  for (const Board& board : layout.boards) AddBoard(root, board, tuning);
  for (const Vec2 at : layout.bumpers) {
    Object& buoy = root.Add("bumper").At(px(at)).Tagged(std::string(kBuoyTag));
    buoy.With<CircleCollider>(px(kBumperRadius)).SetMaterial(0, 0.9f);
    buoy.Add("look").With<SpriteView>("spring_push/buoy").Order(3);
  }
  for (int i = 0; i < Count(layout.fish); ++i) {
    Object& one = root.Add("fish").At(px(layout.fish[i])).Tagged(std::string(kFishTag));
    one.With<CircleCollider>(px(kFishRadius)).SetTrigger();
    Object& look = one.Add("look");
    look.With<SpriteView>(tuning.fish[i % Count(tuning.fish)]).Order(4);
    look.With<Idle>(Idle::Motion{.sway = 8, .seconds = 1.4f, .phase = 0.17f * i});
  }
  part.numFish = Count(layout.fish);
  part.ballMove = AddBall(root, tuning.ballMass);
  return part;
}

void AddSpring(Object& stage, ScaleController& game) {
  Object& wall = stage.Add("wall").At(px(kSpringX - 40, kFloor + 90));
  wall.With<BoxCollider>(px(80, 180)).SetMaterial(0, 0);
  wall.Add("look").With<SpriteView>("spring_push/base").Order(5);
  game.targetObject = stage.Add("targetObject").At(px(kSpringX, kSpringY));
  game.targetObject->Add("look").With<SpriteView>("spring_push/coil").Order(3);
  game.springLength = px(kSpringLength);
  game.plate = stage.Add("plate").At(px(kSpringX + kSpringLength, kSpringY)).Tagged(std::string(kPlateTag));
  game.plate->With<BoxCollider>(px(kPlateWidth, 120)).SetTrigger();
  game.plate->Add("look").With<SpriteView>("spring_push/plate").Order(5);
  game.pointTutFrom = stage.Add("pointTutFrom").At(px(kSpringX + kSpringLength, kSpringY));
  game.pointTutTo = stage.Add("pointTutTo").At(px(kSpringX + kSpringLength - 150, kSpringY));
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<PushTuning>("spring_push");
  if (tuning.layouts.empty() || tuning.fish.empty())
    throw std::runtime_error("spring_push: no layouts or no fish");
  for (const Layout& layout : tuning.layouts) {
    if (layout.fish.empty() || layout.edge <= kBallX)
      throw std::runtime_error("spring_push: a layout without fish or room");
  }
  auto [kit, stage, game] =
      AddGameStage<ScaleController>(scene, "ScaleController", tuning.kit, tuning.backdrop, px);
  for (const Layout& layout : tuning.layouts)
    game.BGPartOrigins.push_back(MakeTemplate(BuildLayout, layout, tuning));
  AddSpring(stage, game);
}

}  // namespace Pelquin::SpringPush
