#include "minigames/casual/pin_wood/pin_wood.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::PinWoodGame {
namespace {

struct PinTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Sprite> pins;
  std::vector<Sprite> cats;
  float offsetY = 0.25f;
  float catMass = 3;
  JSON_FIELDS(kit, backdrop, pins, cats, offsetY, catMass)
};

// World units, for a camera of size 7. A taller screen sees more above and below, at the same scale.
constexpr Pixels px{7};
constexpr float kGround = -3.6f;           // the cats' floor
constexpr float kFlight = kGround + 2.1f;  // the height that pins fly at
constexpr float kStartX = 2.6f;            // the waiting pin's tip
constexpr float kLogX = -2.5f;             // its face is at -1.75, so that a pin's tip goes in a little
constexpr float kLogWidth = 1.5f;
constexpr float kLogAbove = 1.3f;  // of the flight line at first; it climbs a pin's offset with each
constexpr float kLogBelow = 8.5f;  // enough for the most pins that a target asks for
constexpr float kPinLength = 1.15f;
constexpr float kPinThickness = 0.2f;
constexpr Vec2 kCatSize(0.9f, 1.4f);
constexpr float kCatsX[] = {-0.2f, 0.85f, 1.9f};  // clear of the stuck pins and of the waiting one

Pin& BuildPin(Object& parent, std::vector<Sprite> pictures) {
  Object& object = parent.Add("pin").Tagged("Player");
  object.With<Body>(Body::Type::Kinematic);
  object.With<BoxCollider>(Vec2(kPinLength, kPinThickness), Vec2(kPinLength / 2, 0));
  auto& pin = object.With<Pin>();
  pin.listSpr = std::move(pictures);
  pin.spriteRenderer = object.Add("spriteRenderer")
                           .With<SpriteView>(pin.listSpr.front())
                           .Order(3);  // its tip goes behind the bark
  return pin;
}

Wood& AddLog(Object& stage, float offsetY) {
  Object& log = stage.Add("wood").At(kLogX, kFlight);
  const float length = kLogAbove + kLogBelow;
  Object& bark = log.Add("bark").At(0, kLogAbove - length / 2).Size(kLogWidth, length);
  bark.With<SpriteView>("pin/bark").Order(4).tiled = true;
  log.Add("top").At(0, kLogAbove).With<SpriteView>("pin/log_top").Order(5);
  log.Add("face").At(0, kLogAbove - px(150)).With<SpriteView>("pin/log_face").Order(5);
  auto& wood = log.With<Wood>();
  wood.offsetY = offsetY;
  return wood;
}

Cat& AddCat(Object& stage, float x, const PinTuning& tuning) {
  Object& object = stage.Add("cat").At(x, kGround + kCatSize.y / 2 + 0.05f);
  auto& cat = object.With<Cat>();
  cat.rigi = object.With<Body>();
  cat.rigi->SetMass(tuning.catMass).Freeze(true, false, true);
  cat.boxCollider = object.With<BoxCollider>(kCatSize);
  cat.boxCollider->SetMaterial(0.4f, 0);
  cat.listSprites = tuning.cats;
  cat.spriteRenderer = object.Add("spriteRenderer").With<SpriteView>(tuning.cats.front()).Order(8);
  return cat;
}

void AddGround(Object& stage) {
  Object& ground = stage.Add("ground").At(0, kGround);
  ground.With<BoxCollider>(Vec2(12, 4), Vec2(0, -2));
  ground.Add("soil").With<SpriteView>("pin/ground").Order(10);
  // The line that pins fly along, so that a player sees where a cat is in danger.
  Object& guide = stage.Add("guide").At((kStartX - 1.75f) / 2, kFlight).Size(kStartX + 1.75f, px(12));
  guide.With<SpriteView>("pin/guide").Order(2).tiled = true;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<PinTuning>("pin");
  if (tuning.pins.empty() || tuning.cats.empty()) throw std::runtime_error("pin: no pins or no cats");
  auto [kit, stage, game] =
      AddGameStage<LevelPinWoodController>(scene, "LevelPinWoodController", tuning.kit, tuning.backdrop, px);
  AddGround(stage);

  auto& sounds = stage.With<SoundManager>();
  sounds.audioCat = "pin/meow";
  sounds.audioHit = "pin/yowl";
  sounds.audioPinHit = "pin/thunk";
  sounds.audioSource = kit.soundAll;

  game.pin = MakeTemplate(BuildPin, tuning.pins);
  game.posStart = stage.Add("posStart").At(kStartX, kFlight);
  game.wood = AddLog(stage, tuning.offsetY);
  for (const float x : kCatsX) game.listCats.emplace_back(AddCat(stage, x, tuning));
  game.finger = kit.tutorial;
  game.pointTut = stage.Add("pointTut").At(0.6f, 2.2f);
}

}  // namespace Pelquin::PinWoodGame
