#include "minigames/framework/striking_tiger/striking_tiger.h"
#include "shell_ui/kit/score_line.h"
#include "shell_ui/style.h"

namespace Pelquin::StrikingTiger {
namespace {

struct Row {
  Sprite wall;
  Sprite pest;  // optional
  // Below 0, since a row is taken away as soon as its walls leave the screen.
  float pestY = 0;
  JSON_FIELDS(wall, pest, pestY)
};

// Lengths are in world units.
struct TigerTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Sprite> animals;
  std::vector<Row> rows;
  Vec2 force{0};
  float gravityScale = 1;
  JSON_FIELDS(kit, backdrop, animals, rows, force, gravityScale)
};

// The climb is not fitted to the screen's width, so a hop and a gap are the same on every screen.
constexpr Pixels px{6};
constexpr float kRockTop = -3;
constexpr float kWaterLine = -4.6f;  // from the middle of the view
constexpr float kGorgeWidth = 1080;  // in pixels

// Slides its tiled sprite down as the camera rises, slowly enough to look far away.
class Parallax : public Component {
  void OnLateFrame() override {
    constexpr float kTilesPerUnit = 0.07f;
    Owner().Get<SpriteView>()->scroll.y = Camera::Main()->Owner().Position().y * kTilesPerUnit;
  }
};

Object& AddWall(Object& row, std::string name, const Sprite& look) {
  Object& wall = row.Add(std::move(name)).Tagged(kObstacleTag);
  wall.With<SpriteView>(look).Order(2);
  // The gap is the rows' spacing of the walls less their two tips: 580 px, five times the animal's width.
  wall.With<BoxCollider>(Rect{px(-380, -36), px(190, 36)});
  return wall;
}

Object& BuildRow(Object& parent, const Row& kind) {
  Object& root = parent.Add("obstacle");
  auto& row = root.With<Obstacle>();
  row.objObstcle1 = AddWall(root, "objObstcle1", kind.wall);
  row.objObstcle2 = AddWall(root, "objObstcle2", kind.wall).SetScale(-1, 1);
  if (kind.pest) {
    row.objObstcle3 = root.Add("objObstcle3").At(0, kind.pestY).Tagged(kObstacleTag);
    row.objObstcle3->With<CircleCollider>(px(38));
    Object& look = row.objObstcle3->Add("look");
    look.With<SpriteView>(kind.pest).Order(3);
    look.With<Idle>(Idle::Motion{.bob = px(0, 6), .sway = 10, .seconds = 0.8f});
  }
  row.objCheckPoint = root.Add("objCheckPoint").Tagged(kCheckPointTag);
  row.objCheckPoint->With<BoxCollider>(Vec2(3, 0.1f)).SetTrigger();
  Object& star = row.objCheckPoint->Add("star");
  star.With<SpriteView>("tiger/star").Order(3);
  star.With<Idle>(Idle::Motion{.pulse = 0.1f, .sway = 12});
  return root;
}

void AddAnimal(LevelController& level, const TigerTuning& tuning) {
  Object& rock = level.Owner().Add("rock").At(0, kRockTop);
  rock.With<SpriteView>("tiger/rock").Order(1);
  rock.With<BoxCollider>(Rect{px(-200, -400), px(200, 18)});

  Object& root = level.Owner().Add("playerController").At(0, kRockTop + px(78));
  auto& animal = root.With<PlayerController>();
  animal.rigiBody = root.With<Body>(Body::Type::Kinematic);
  animal.rigiBody->SetGravityScale(tuning.gravityScale).Freeze(false, false, true);
  root.With<CircleCollider>(px(58));
  animal.forceX = tuning.force.x;
  animal.forceY = tuning.force.y;
  animal.look = root.Add("spriteAnimal");
  animal.face = AddFace(animal.look, "tiger/eyesOpen", Vec2(0), 11);
  level.spriteAnimal = animal.look->With<SpriteView>().Order(10);
  level.playerController = animal;
}

// The backdrop and the flood, which both stay with the view.
void AddView(Scene& scene, const Backdrop& backdrop, Object& animal) {
  Object& view = scene.Add("cameraController");
  view.With<CameraController>().player = animal;
  Object& stage = AddStage(view, "stage");
  AddBackdrop(stage, backdrop, px);
  Object& gorge = AddProp(stage, {.sprite = "tiger/gorge", .size = {kGorgeWidth, 2520}, .tiled = true}, px);
  gorge.With<Parallax>();
  // The walls and their fronds keep to the sides, 275 px or more from the middle: the clear gorge between
  // them is left undrawn.
  constexpr float kClearHalfWidth = 260;
  const Rect box = gorge.Box();
  gorge.Get<SpriteView>()->hole = Rect{{-kClearHalfWidth / kGorgeWidth * box.Size().x, box.min.y},
                                       {kClearHalfWidth / kGorgeWidth * box.Size().x, box.max.y}};

  Object& flood = view.Add("flood").At(0, kWaterLine).Tagged(kFinishTag);
  flood.With<BoxCollider>(Rect{{-6, -3}, {6, -0.6f}}).SetTrigger();
  AddProp(flood, {.sprite = "tiger/water", .at = {-45, 0}, .order = 20, .drift = {90, -8}, .seconds = 1.8f},
          px);
}

Object& AddHintPicture(Object& hint, std::string name, float side) {
  Object& picture = hint.Add(std::move(name));
  picture.Add("arrow").At(side * 130, -230).SetScale(side * 1.2f, 1.2f).With<Image>("tiger/arrow");
  Object& spot = picture.Add("spot").At(side * 250, -540);
  spot.Add("ring").Size(150, 150).With<Image>("ui/ring");
  Object& hand = spot.Add("hand");
  hand.With<Image>("ui/hand");
  hand.With<Idle>(Idle::Motion{.pulse = 0.1f, .seconds = TutStriking::kTurnSeconds / 2});
  return picture;
}

void AddTexts(LevelController& level) {
  Object& hud = level.kit->hud;
  // The treetops close the gorge above, so the rows climb out of sight behind the title and the buttons.
  hud.Add("canopy")
      .Anchor(kTopLeft, kTopRight)
      .Pivot(kTop)
      .Size(0, 320)
      .SetSiblingIndex(0)
      .With<Image>("tiger/canopy");
  // Its usual place is where the first row lies.
  level.kit->txtInstruction->Owner().Anchor(kCentre).At(0, 170).Size(560, 200);
  level.txtHighScores = AddBestLine(level.kit, "txtHighScores");

  level.objTut = hud.Add("objTut");
  auto& hint = level.objTut->With<TutStriking>();
  hint.objTut1 = AddHintPicture(level.objTut, "objTut1", 1);
  hint.objTut2 = AddHintPicture(level.objTut, "objTut2", -1).Hidden();

  const ScoreLine score = AddScoreLine(level.kit);
  level.txtTextScore = score.caption;
  level.txtHighScoresLose = score.number;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<TigerTuning>("tiger");
  LevelKit& kit = AddKit(scene, tuning.kit);
  auto& level = scene.Add("StrikingTiger").With<LevelController>();
  level.kit = kit;
  level.spriteOrigins = tuning.animals;
  for (const Row& row : tuning.rows) {
    level.listPrefabObstacles.emplace_back(level.Owner().Add("rows").With<Pool>(MakeTemplate(BuildRow, row)));
  }
  AddAnimal(level, tuning);
  AddView(scene, tuning.backdrop, level.playerController->Owner());
  AddTexts(level);
}

}  // namespace Pelquin::StrikingTiger
