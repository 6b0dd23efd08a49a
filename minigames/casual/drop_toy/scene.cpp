/*
 * Checks the tuning, then builds the claw game: sounds, a toy template, the sliding chute, the
 * fixed floor and side walls, and the claw on its rail. The game component receives references to
 * these and runs the play, spawning a toy from the template at the grip's place on each drop. The
 * chute's tagged floor is what a toy's collision handler looks for, which ties the colliders made
 * here to the count of landed toys.
 */
#include "engine/content/baked.h"
#include "minigames/casual/drop_toy/drop_toy.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::DropToy {
namespace {

// Pixels of a 1080 x 1920 screen from its middle, y up. A taller screen sees more above and below.
constexpr Pixels px;
constexpr float kRailY = 380;      // under the instruction and the lights
constexpr float kClawBelow = 190;  // the claw's head, under the rail
constexpr float kGripBelow = 300;  // the toy in its grip
constexpr float kChuteY = -600;    // the top of the chute's floor
constexpr float kChuteWall = 34;
constexpr float kChuteHigh = 230;
constexpr float kFloorY = -700;  // where missed toys land, clear of the banner

// Toys at 5 pass between the chute's back at 2 and its front at 8, so they seem to fall inside it.
// The gripped toy at 11 sits behind the claw at 12.
enum Order { kChuteBack = 2, kToy = 5, kChuteFront = 8, kGrip = 11, kClaw = 12, kRail = 14 };

// The sprite starts empty because Toy::Setup fills it in after each spawn.
Toy& BuildToy(Object& parent, float radius, float gravityScale, Ref<SoundManager> sound) {
  Object& root = parent.Add("toy");
  root.With<Body>(Body::Type::Dynamic).SetGravityScale(gravityScale).SetContinuous(true);
  root.With<CircleCollider>(px(radius)).SetMaterial(0.6f, 0.35f);
  auto& toy = root.With<Toy>();
  toy.sound = std::move(sound);
  toy.sprRenderer = root.Add("sprRenderer").With<SpriteView>(Sprite()).Order(kToy);
  return toy;
}

Object& AddWall(Object& parent, std::string name, Vec2 at, Vec2 size) {
  Object& wall = parent.Add(std::move(name)).At(px(at));
  wall.With<BoxCollider>(px(size));
  return wall;
}

// The body is kinematic because the game slides the chute by animation, and landing toys must not
// push it. The walls and goal are its children and travel with it.
Object& AddChute(Object& stage) {
  Object& ground = stage.Add("objGround").At(px(0, kChuteY));
  ground.With<Body>(Body::Type::Kinematic);
  ground.Add("back").With<SpriteView>("drop_toy/chute_back").Order(kChuteBack);
  ground.Add("front").With<SpriteView>("drop_toy/chute_front").Order(kChuteFront);
  // Half the inside plus half a wall gives 150 + 17 = 167, which leaves the inner faces 300 apart.
  const float wallX = kChuteInside / 2 + kChuteWall / 2;
  AddWall(ground, "left", {-wallX, kChuteHigh / 2 - 40}, {kChuteWall, kChuteHigh + 80});
  AddWall(ground, "right", {wallX, kChuteHigh / 2 - 40}, {kChuteWall, kChuteHigh + 80});
  // Only this piece carries the tag, so touching a side wall does not count. Its top is level with
  // the chute's origin, since the centre is at -40 and the height is 80.
  AddWall(ground, "goal", {0, -40}, {kChuteInside, 80}).Tagged(std::string(kGoalTag));
  return ground;
}

// Boxes are placed by their centres: the floor's is at -800 and half its height is 100, so its top
// is at kFloorY, -700. The side walls' inner faces are at 590 - 50 = 540, the edge of a 1080 wide
// screen.
void AddFloor(Object& stage) {
  AddWall(stage, "floor", {0, kFloorY - 100}, {1400, 200});
  AddWall(stage, "wallLeft", {-590, 0}, {100, 3000});
  AddWall(stage, "wallRight", {590, 0}, {100, 3000});
}

Object& AddClaw(Object& stage, const DropTuning& tuning, DropToyContrller& game) {
  Object& carriage = stage.Add("claw").At(px(0, kRailY));
  auto& rail = carriage.With<ClawRail>();
  rail.halfWidth = px(tuning.clawReach);
  rail.seconds = tuning.clawSeconds;
  carriage.Add("carriage").With<SpriteView>("drop_toy/carriage").Order(kRail);
  carriage.Add("cable")
      .At(px(0, -kClawBelow / 2))
      .Size(px(18, kClawBelow))
      .With<SpriteView>("drop_toy/cable")
      .Order(kClaw - 1)
      .tiled = true;
  Object& head = carriage.Add("head").At(px(0, -kClawBelow));
  head.With<Idle>(Idle::Motion{.sway = 3, .seconds = 1.2f});
  // SetStateOpenClaw picks by index, so closed must be added before open.
  game.listObjClaws.push_back(
      head.Add("clawClosed").With<SpriteView>("drop_toy/claw_closed").Order(kClaw).Owner());
  game.listObjClaws.push_back(
      head.Add("clawOpen").Hidden().With<SpriteView>("drop_toy/claw_open").Order(kClaw).Owner());
  // Both distances are measured from the rail, but the parent is the head, hence 190 - 300 = -110.
  game.sprSpawnToy =
      head.Add("sprSpawnToy").At(px(0, kClawBelow - kGripBelow)).With<SpriteView>(Sprite()).Order(kGrip);
  return carriage;
}

}  // namespace

// A claw game that cannot be played is a fault of its file, not of the player's run.
void Check(const DropTuning& tuning) {
  const auto fault = [](std::string_view problem) { throw Baked::Error("drop_toy.json", problem); };
  if (tuning.toys.empty()) fault("there are no toys");
  if (tuning.kit.seconds <= 0) fault("the game needs a countdown");
  // A target of nothing would be won before the first drop, and the first game's target lies below 3.
  if (tuning.kit.goal.x < 1 || tuning.kit.goal.x >= DropToyContrller::kFirstMostTarget ||
      tuning.kit.goal.y <= tuning.kit.goal.x)
    fault("the goal must be drawn from [1 or 2, more)");
  // A toy's width times 1.6 must fit: a radius of 70 needs 224 of the 300 pixels and passes, while
  // 100 needs 320 and fails.
  if (tuning.toyRadius * 2 * 1.6f > kChuteInside) fault("the toys are too big for the chute");
  // ClawRail divides by this time, so zero must not get through.
  if (tuning.clawSeconds <= 0 || tuning.gravityScale <= 0) fault("the claw and the fall need a pace");
}

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<DropTuning>("drop_toy");
  Check(tuning);
  auto [kit, stage, game] =
      AddGameStage<DropToyContrller>(scene, "DropToyContrller", tuning.kit, tuning.backdrop, px);

  auto& sound = stage.Add("SoundManager").With<SoundManager>();
  sound.audioSource = sound.Owner().With<AudioSource>();
  sound.audioDrop = "drop_toy/drop";
  sound.audioHit = "drop_toy/hit";
  sound.audioExit = "drop_toy/exit";

  game.missionTime = kit.missionTime;
  game.missionCount = kit.missionCount;
  game.sound = sound;
  game.listSprToys = tuning.toys;
  game.toy = MakeTemplate(BuildToy, tuning.toyRadius, tuning.gravityScale, Ref<SoundManager>(sound));
  game.objGround = AddChute(stage);
  AddFloor(stage);
  stage.Add("rail").At(px(0, kRailY)).With<SpriteView>("drop_toy/rail").Order(kRail - 1);
  AddClaw(stage, tuning, game);
}

}  // namespace Pelquin::DropToy
