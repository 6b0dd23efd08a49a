/*
 * Builds the block tower's world: two cliffs with a river between them, a column of travel for
 * each block, the animal with the boot behind it, and the finish line. The tuning supplies the
 * blocks, their travel and the push, while the constants fix the layout. BuildScene then hands the
 * parts to LevelController, which hides the blocks, picks the finish line's height and plays the
 * game. Cue components add sounds and effects on the way and have no say in the result.
 */
#include "minigames/framework/block_tower/block_tower.h"
#include "shell_ui/style.h"

namespace Pelquin::Minecraft {
namespace {

struct Block {
  Color color;
  float speed = 0;
  JSON_FIELDS(color, speed)
};

struct TowerTuning {
  KitSetup kit;
  Backdrop backdrop;
  // Sheep looks up both its call and its icon by the animal's index, so this list needs an entry
  // for each chooser icon, in the same order.
  std::vector<Clip> calls;  // by animal
  float force = 0;
  float minY = 0, maxY = 0;
  std::vector<Block> blocks;
  JSON_FIELDS(kit, backdrop, calls, force, minY, maxY, blocks)
};

// World units. The camera keeps its width, and a taller screen sees more above and below.
constexpr Pixels px{7.05f};
// The gap between the brinks is 4 units wide, so five blocks fill it exactly.
constexpr float kBlockSide = 0.8f;
constexpr float kBrink = 2;  // of either cliff, from the middle
constexpr float kStartHeight = 2.7f;
constexpr float kFlagHeight = 1.3f;  // from the far cliff's top to the finish line's origin
constexpr float kAnimalRadius = px(64);
constexpr float kWaterLevel = -4.2f;

// Plays a sound and an effect, once, where the animal comes into its trigger.
class Cue : public Component {
 public:
  Cue(Clip clip, std::string effect, Color tint)
      : clip_(std::move(clip)), effect_(std::move(effect)), tint_(tint) {}

  void OnTriggerEnter(Collider& animal) override {
    SoundManager::Instance()->Play(clip_);
    Particles::Burst(Owner(), effect_, animal.Owner().WorldPosition(), tint_);
    // Removing itself is what makes the cue play once; the collider stays.
    Remove();
  }

 private:
  Clip clip_;
  std::string effect_;
  Color tint_;
};

// `side` is -1 for the near cliff and 1 for the far one.
Object& AddCliff(Object& parent, Vec2 brink, float side) {
  Object& cliff = parent.Add("cliff").At(brink);
  cliff.With<SpriteView>("block_tower/cliff").Order(1).flipX = side > 0;
  // Far deeper than it looks: an animal that has fallen must not drift in under the flag.
  constexpr Vec2 kSize(4, 300);
  // The offset puts the box's upper inner corner on the brink. For the far cliff it is (2, -150),
  // so the box reaches from 0 to 4 across and from 0 down to -300.
  cliff.With<BoxCollider>(kSize, kSize * Vec2(side, -1) / 2.0f);
  return cliff;
}

Object& AddFinishLine(Object& stage) {
  // The whole far bank hangs under this object, so the height LevelController picks moves cliff,
  // flag, hay and trigger together. At -0.5 to 2.5 the cliff's top lies at -1.8 to 1.2, always
  // below the near one at 2.7.
  Object& finish = stage.Add("objFinishLine").SetX(kBrink);
  Object& cliff = AddCliff(finish, {0, -kFlagHeight}, 1);
  Object& pole = cliff.Add("pole").SetX(0.2f);
  pole.With<SpriteView>("block_tower/pole");
  Object& flag = pole.Add("flag").At(px(6, 186));
  flag.With<SpriteView>("block_tower/flag").Order(-1);
  flag.With<Idle>(Idle::Motion{.pulse = 0.04f, .sway = 5, .seconds = 0.9f});

  Object& hay = cliff.Add("hay").SetX(1.02f);
  hay.With<SpriteView>("block_tower/hay");
  hay.With<BoxCollider>(Rect{{0, 0}, {1, 8}});  // higher than the bale, so that nothing flies off the screen
  Object& arrival = cliff.Add("arrival");
  arrival.With<BoxCollider>(Rect{{0.8f, 0}, {1, 1}}).SetTrigger();
  arrival.With<Cue>("block_tower/flag", "ui/stars", kWhite);
  return finish;
}

Cube& AddCube(Object& stage, float x, const Block& block, const TowerTuning& tuning) {
  // The rail is centred on the travel: limits of -3 and 1 give a length of 4 around -1. It belongs
  // to the stage, so it stays put while the cube slides.
  const float travel = tuning.maxY - tuning.minY;
  auto& rail = stage.Add("rail")
                   .At(x, tuning.minY + travel / 2)
                   .Size(px(12), travel)
                   .With<SpriteView>("block_tower/rail");
  rail.Order(-10).Tint(kInk.WithAlpha(0.2f)).tiled = true;

  // Starts at the top because a cube's first move is downwards.
  Object& object = stage.Add("cube").At(x, tuning.maxY);
  object.With<BoxCollider>(Vec2(kBlockSide));
  auto& cube = object.With<Cube>();
  cube.speed = block.speed;
  cube.minY = tuning.minY;
  cube.maxY = tuning.maxY;
  // The collider is on the cube itself and the face is under this renderer. Switching the renderer
  // off therefore hides block and face together but leaves the collider in place.
  cube.sprRenderer =
      object.Add("sprRenderer").With<SpriteView>("block_tower/block").Order(2).Tint(block.color);
  cube.face = cube.sprRenderer->Owner().Add("face").With<SpriteView>("block_tower/face_moving").Order(3);
  return cube;
}

Sheep& AddAnimal(Object& stage, const TowerTuning& tuning) {
  // Raised by its radius, the animal rests on the near cliff's top, its middle half a unit behind
  // the brink.
  Object& object = stage.Add("sheep").At(-kBrink - 0.5f, kStartHeight + kAnimalRadius);
  auto& sheep = object.With<Sheep>();
  sheep.rigi = object.With<Body>();
  object.With<CircleCollider>(kAnimalRadius);
  sheep.force = tuning.force;
  sheep.listSprSheep = tuning.kit.chooser.icons;
  // A child carries the picture, so the idle pulse and the punch on a change of animal do not
  // scale the collider.
  sheep.icon = object.Add("icon").With<SpriteView>().Order(5);
  sheep.icon->Owner().With<Idle>(Idle::Motion{.pulse = 0.03f});
  return sheep;
}

TweenPlayer& AddSpring(Object& stage, const Object& animal) {
  // The boot waits 0.1 behind the animal's back edge. FreezeCube restarts its kick, half a unit
  // forward and back again, together with the push.
  Object& spring = stage.Add("spring").At(Vec2(animal.Position()) - Vec2(kAnimalRadius + 0.1f, 0));
  spring.With<SpriteView>("block_tower/boot").Order(4);
  return spring.With<TweenPlayer>([](Tweener it) { return it.MoveX(0.5f, 0.1f).Relative().Yoyo(2); }, false);
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<TowerTuning>("block_tower");
  LevelKit& kit = AddKit(scene, tuning.kit);
  kit.uILeftMove->Owner().Anchor(kLeft).SetY(-250);  // under the animal, however tall the screen
  Object& stage = scene.Add("BlockTower");
  AddBackdrop(stage, tuning.backdrop, px);
  AddCliff(stage, {-kBrink, kStartHeight}, -1);
  Object& river = stage.Add("river").SetY(kWaterLevel);
  river.With<BoxCollider>(Vec2(2 * kBrink, 0.2f)).SetTrigger();
  river.With<Cue>("block_tower/splash", "ui/splash", Color::Hex(0xbdeaff));

  auto& sounds = stage.With<SoundManager>();
  sounds.audioPush = tuning.calls;
  sounds.audioTouch = "block_tower/touch";
  sounds.audioSource = kit.soundAll;

  auto& game = stage.With<LevelController>();
  game.kit = kit;
  for (const Block& block : tuning.blocks) {
    // The count is taken before the block is added: the first lands at -1.6, the next at -0.8,
    // edge to edge from the near brink.
    const float x = -kBrink + (Count(game.listCubes) + 0.5f) * kBlockSide;
    game.listCubes.emplace_back(AddCube(stage, x, block, tuning));
  }
  game.sheep = AddAnimal(stage, tuning);
  // Needs the animal in place, since the boot's position is worked out from it.
  game.spring = AddSpring(stage, game.sheep->Owner());
  game.objFinishLine = AddFinishLine(stage);
  // Compared with the animal's middle, which must be 0.1 beyond the far brink.
  game.posXwin = kBrink + 0.1f;
  game.objTxtTut = kit.hud->Add("objTxtTut").Anchor(kTop).At(0, -490);
  game.objTxtTut->With<Label>("Tap to start, tap to stop a block", Outlined(52, kYellow));
  game.objTxtTut->With<Idle>(Idle::Motion{.pulse = 0.04f, .seconds = 1});
}

}  // namespace Pelquin::Minecraft
