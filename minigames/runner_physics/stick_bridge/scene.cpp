#include "core/camera_components.h"
#include "engine/physics/collider.h"
#include "minigames/runner_physics/stick_bridge/stick_bridge.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::StickBridge {
namespace {

using namespace Pelquin;

struct BridgeSetup {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Prop> hills;  // a nearer layer that slides by at a share of the camera's pace
  float hillsShare = 0.5f;
  float top = -420;           // of the platforms, in pixels from the middle of the screen
  float dieLine = -1300;      // in pixels too
  float reach = 4.8f;         // the most that a gap and the platform after it may span
  float cameraOffset = 1.6f;  // from the standing platform's right edge
  float smoothFactor = 5;
  float crossBridgeSpeed = 2.2f;
  float buildSpeed = 2;
  float minJumpPower = 0.6f;
  float maxJumpPower = 1;
  Vec2 body{0.5f, 0.9f};          // the hero's width and height
  float stick = 0.13f;            // the stick's thickness
  std::vector<SBridge_Row> rows;  // the first step's gap is not used
  JSON_FIELDS(kit, backdrop, hills, hillsShare, top, dieLine, reach, cameraOffset, smoothFactor,
              crossBridgeSpeed, buildSpeed, minJumpPower, maxJumpPower, body, stick, rows)
};

constexpr const char* kFile = "stick_bridge.json";
constexpr const char* kRowKey = "StickBridgeRow";  // the row played next, from 1
constexpr float kPillarDepth = 14;
constexpr int kPlatformOrder = 10;
constexpr int kHeroOrder = 20;

// Draws the stick at the length that its visual holds, and keeps its collider as long.
class StickLook : public Component {
 public:
  Ref<SBridge_Bridge> bridge;
  Ref<Object> stick;
  Ref<Object> solid;
  float thickness = 0.1f;

  void OnLateFrame() override {
    const float length = bridge->visualBridge->Scale().y;
    stick->SetActive(length > thickness / 4);
    stick->Size(thickness, length);
    solid->SetScale(1, std::max(length, 0.02f));
  }
};

SBridge_Bridge& AddBridge(Object& platform, const BridgeSetup& setup) {
  Object& root = platform.Add("childBridge");
  auto& bridge = root.With<SBridge_Bridge>();
  bridge.startPoint = root.Add("startPoint");
  bridge.visualBridge = root.Add("visualBridge").SetScale(1, 0);
  bridge.endPoint = bridge.visualBridge->Add("endPoint").At(0, 1);
  // Drawn on the platform's side of its foot, so that once fallen it rests on the tops.
  Object& stick = root.Add("stick").At(-setup.stick / 2, 0).Pivot({0.5f, 0}).Hidden();
  stick.With<SpriteView>("stick_bridge/stick").Order(kPlatformOrder + 2);
  Object& solid = root.Add("collider");
  bridge.collider2D = solid.With<BoxCollider>(Vec2(setup.stick, 1), Vec2(0, 0.5f));
  auto& look = root.With<StickLook>();
  look.bridge = bridge;
  look.stick = stick;
  look.solid = solid;
  look.thickness = setup.stick;
  return bridge;
}

SBridge_Platform& AddPlatform(Object& map, const BridgeSetup& setup, float right, float width) {
  const Pixels px{setup.kit.cameraSize};
  Object& root = map.Add("platform").At(right, px(setup.top)).Hidden();
  auto& platform = root.With<SBridge_Platform>();
  platform.startPoint = root.Add("startPoint").At(-width, 0);
  platform.endPoint = root.Add("endPoint");
  root.With<BoxCollider>(Vec2(width, kPillarDepth), Vec2(-width / 2, -kPillarDepth / 2));
  root.Add("pillar")
      .At(-width / 2, 0)
      .Pivot({0.5f, 1})
      .Size(width, kPillarDepth)
      .With<SpriteView>("stick_bridge/pillar")
      .Order(kPlatformOrder);
  root.Add("grass")
      .At(-width / 2, 0)
      .Pivot({0.5f, 0.7f})
      .Size(width + 0.12f, 0.36f)
      .With<SpriteView>("stick_bridge/grass")
      .Order(kPlatformOrder + 1);

  Object& flag = root.Add("finishFlag").At(-0.16f, 0).Hidden();  // clear of the hero, who stops midway
  flag.Add("pole").With<SpriteView>("stick_bridge/flag").Order(kPlatformOrder + 3);
  flag.With<Idle>(Idle::Motion{.sway = 5, .seconds = 1.1f});
  platform.finishFlag = flag;
  platform.childBridge = AddBridge(root, setup);
  return platform;
}

SBridge_LevelMap& AddMap(Object& stage, const BridgeSetup& setup, const SBridge_Row& steps) {
  Object& root = stage.Add("levelMap");
  auto& map = root.With<SBridge_LevelMap>();
  // The first platform's edge stands where the camera, at its offset, looks straight ahead.
  float right = -setup.cameraOffset;
  for (int i = 0; i < Count(steps); ++i) {
    if (i > 0) right += steps[i].gap + steps[i].width;
    map.arrPlatforms.push_back(AddPlatform(root, setup, right, steps[i].width));
  }
  return map;
}

SBridge_Player& AddHero(Object& stage, const BridgeSetup& setup) {
  Object& root = stage.Add("player");
  auto& player = root.With<SBridge_Player>();
  const float w = setup.body.x / 2;
  const float h = setup.body.y;
  const float r = w * 0.7f;  // the rounding of a capsule
  player.collider2D = root.With<PolygonCollider>(std::vector<Vec2>{
      {-w + r, 0}, {w - r, 0}, {w, r}, {w, h - r}, {w - r, h}, {-w + r, h}, {-w, h - r}, {-w, r}});
  player.bodyHoriSize = setup.body.x;
  player.crossBridgeSpeed = setup.crossBridgeSpeed;
  player.buildSpeed = setup.buildSpeed;
  player.minJumpPower = setup.minJumpPower;
  player.maxJumpPower = setup.maxJumpPower;
  player.inputHandler = root.With<SBridge_InputHandler>();

  Object& figure = root.Add("look");
  auto& look = figure.With<SBridge_Look>();
  look.body = figure.With<SpriteView>("stick_bridge/hero_idle1").Order(kHeroOrder);
  look.idle = {"stick_bridge/hero_idle1", "stick_bridge/hero_idle2"};
  look.walk = {"stick_bridge/hero_walk1", "stick_bridge/hero_walk2"};
  look.jump = "stick_bridge/hero_jump";
  look.fall = "stick_bridge/hero_fall";
  player.look = look;
  return player;
}

UiRevive& AddRevive(Object& canvas) {
  auto& popup = AddScreen(canvas, "UiRevive").With<UiRevive>();
  popup.Build("Oops!", "Try this gap again?", "stick_bridge/hero_fall");
  return popup;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<BridgeSetup>("stick_bridge");
  CheckRows(setup.rows, setup.body.x, setup.reach, kFile);
  const Pixels px{setup.kit.cameraSize};
  LevelKit& kit = AddKit(scene, setup.kit);
  kit.losesAsInFreePlay = true;  // the lose screen is free play's in either mode
  Object& stage = AddStage(scene, "SBridge_LevelManager");
  Object& camera = Camera::Main()->Owner();

  Object& backdrop = AddBackdrop(stage, setup.backdrop, px);
  auto& still = backdrop.With<Parallaxing>();
  still.cam = camera;
  still.parallaxEffectMultiplier = 1;  // the far scenery stays put on the screen
  Object& hills = stage.Add("hills");
  for (const Prop& prop : setup.hills) AddProp(hills, prop, px);
  auto& slide = hills.With<Parallaxing>();
  slide.cam = camera;
  slide.parallaxEffectMultiplier = setup.hillsShare;

  auto& game = stage.With<SBridge_LevelManager>();
  game.kit = kit;
  const int row = kit.CountedVariant(kRowKey, Count(setup.rows));
  game.levelMap = AddMap(stage, setup, setup.rows[row]);
  game.player = AddHero(stage, setup);
  game.dieLine = stage.Add("dieLine").At(0, px(setup.dieLine)).With<SBridge_DieLine>();

  auto& follow = stage.Add("cameraFollow").With<SBridge_CameraFollow>();
  follow.cam = camera;
  follow.offset = {setup.cameraOffset, 0, 0};
  follow.smoothFactor = setup.smoothFactor;
  game.cameraFollow = follow;

  game.txtProgress =
      kit.hud->Add("txtProgress").Anchor(kTop).At(0, -520).Size(600, 110).With<Label>("", Outlined(96));
  game.uiRevive = AddRevive(kit.hud);
}

}  // namespace Glimer::Minigame::StickBridge
