#include "minigames/casual/flower/flower.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::Flower {
namespace {

// Lengths are in pixels of a 1080 x 1920 screen.
struct FlowerLook {
  Sprite petal;              // drawn pointing up, about its middle
  std::vector<Color> tints;  // taken in turn by the petals; none: as drawn
  Sprite centre;
  int petals = 10;
  float reach = 270;   // from the middle of the flower to the middle of a petal
  Vec2 hit{110, 220};  // the part of a petal that a finger can take
  float turn = 0;      // where the first petal points, in degrees from straight up
  JSON_FIELDS(petal, tints, centre, petals, reach, hit, turn)
};

struct FlowerTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<FlowerLook> flowers;
  float spin = 100;  // the fastest that a falling petal turns, in degrees a second
  JSON_FIELDS(kit, backdrop, flowers, spin)
};

constexpr Pixels px;
constexpr Vec2 kRoot{0, -560};  // the top of the pot, where the stem sways from
constexpr float kStem = 600;    // from there up to the middle of the flower

FlowerPart& BuildFlower(Object& parent, FlowerLook look, float spin) {
  Object& root = parent.Add("flowerNow").At(px(kRoot));
  root.With<Idle>(Idle::Motion{.sway = 2.5f, .seconds = 3.2f});
  auto& flower = root.With<FlowerPart>();
  root.Add("stem").With<SpriteView>("flower/stem").Order(2);

  Object& head = root.Add("head").At(px(0, kStem));
  for (int i = 0; i < look.petals; ++i) {
    const float angle = look.turn + 360.0f * i / look.petals;
    const Vec2 along = Rotated(Vec2(0, 1), angle);
    // Each lies a little nearer than the last, as it is drawn over it, so that a tap takes the one it sees.
    Object& petal = head.Add("petal").At(Vec3(px(along * look.reach), -0.01f * (i + 1))).SetAngle(angle);
    auto& view = petal.With<SpriteView>(look.petal).Order(10 + i);
    if (!look.tints.empty()) view.Tint(look.tints[i % look.tints.size()]);
    petal.With<BoxCollider>(px(look.hit));
    auto& fall = petal.With<FlowerFall>();
    fall.rb2D = petal.With<Body>(Body::Type::Kinematic);
    fall.angularVelocity = spin;
    flower.flowerFalls.emplace_back(fall);
  }
  Object& centre = head.Add("centre").At(Vec3(0, 0, -1));
  centre.With<SpriteView>(look.centre).Order(40);
  centre.With<Idle>(Idle::Motion{.pulse = 0.025f, .seconds = 1.4f});
  flower.faceIdle = "flower/face";
  flower.face = centre.Add("face").With<SpriteView>(flower.faceIdle).Order(41);
  return flower;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<FlowerTuning>("flower");
  auto [kit, stage, game] =
      AddGameStage<FlowerManager>(scene, "FlowerManager", tuning.kit, tuning.backdrop, px);
  for (const FlowerLook& look : tuning.flowers)
    game.flowerOrigins.push_back(MakeTemplate(BuildFlower, look, tuning.spin));
  game.fxTouch = "flower/puff";
  game.faceTickled = "flower/face_tickled";
}

}  // namespace Pelquin::Flower
