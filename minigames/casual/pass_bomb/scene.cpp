/*
 * Builds the pass-the-bomb scene from its tuning data. BuildScene checks the ring, adds the stage
 * and sounds, then has BuildCharacter make an object tree for each entry and hands the components
 * to the controller, in the order of the data. That order is the passing order, while the drawing
 * order comes separately from each one's height on screen. The bomb, the charred look and both
 * effects start hidden, and the game code switches them on.
 */
#include <algorithm>
#include <cmath>

#include "engine/content/baked.h"
#include "minigames/casual/pass_bomb/level_bomb.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::LevelBomb {
namespace {

// One of the ring. Lengths are pixels, y up; `at` is where its feet are.
struct Character {
  // Drawn twice: as the living look, and blackened as part of the charred one.
  Sprite body;
  Vec2 at{0};
  bool isPlayer = false;
  bool flip = false;  // the arm is drawn on the right: this puts it on the left
  JSON_FIELDS(body, at, isPlayer, flip)
};

struct BombTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Character> ring;  // in passing order
  JSON_FIELDS(kit, backdrop, ring)
};

constexpr Pixels px;
constexpr Vec2 kShoulder{62, 108};  // above the feet
constexpr Vec2 kGrip{78, 50};       // where the bomb sits, from the shoulder
constexpr Vec2 kFace{0, 118};

// Drawing order within one character, back to front. kParts is 8, used by the player's tag, and
// its text takes 9, so a character fills exactly the ten orders between one rank and the next. A
// further part needs a wider step in BuildScene.
enum Part { kShadow, kCharred, kBurntEyes, kLook, kFace_, kHand, kBomb, kSpark, kParts };

void AddMotion(Object& body, const Ref<SpriteView>& face, float tempo) {
  Animator& animator = body.With<Animator>();
  const Ref<Object> pose = body;
  // At t = 0.25 wave is 1: the body is 5 pixels up, 1.5% narrower and 1.5% taller. At 0.75 all of
  // this is reversed.
  animator.AddState({"Idle", 1.6f,
                     [pose, face](float t) {
                       const float wave = std::sin(t * 2 * kPi);
                       pose->At(px(0, 5 * wave)).SetScale(1 - 0.015f * wave, 1 + 0.015f * wave);
                       face->sprite = "pass_bomb/face_calm";
                     },
                     true});
  animator.AddState({"Scared", 0.5f,
                     [pose, face](float t) {
                       const float shiver = std::sin(t * 2 * kPi * 6);
                       // The absolute value gives two hops for one turn of the sine, with six
                       // shivers in the same time. On the ground the body is squashed to 1.03 by
                       // 0.97, and at the top it has its plain shape.
                       const float hop = std::abs(std::sin(t * 2 * kPi));
                       pose->At(px(4 * shiver, 10 * hop)).SetScale(1.03f - 0.03f * hop, 0.97f + 0.03f * hop);
                       face->sprite = "pass_bomb/face_scared";
                     },
                     true});
  // BasePlayer sets isScared as it takes or gives the bomb, so the faces and poses follow without
  // further calls.
  animator.AddRule("Idle -> Scared if isScared").AddRule("Scared -> Idle if !isScared");
  animator.speed = tempo;
}

BasePlayer& BuildCharacter(Object& stage, const Character& look, int order, SoundManager& sound) {
  Object& root = stage.Add(look.isPlayer ? "player" : "bot").At(px(look.at));
  BasePlayer& character =
      look.isPlayer ? static_cast<BasePlayer&>(root.With<BasePlayer>()) : root.With<BotController>();
  character.IsPlayer = look.isPlayer;
  character.sound = sound;
  const auto at = [order](Part part) { return order + part; };

  root.Add("shadow").With<SpriteView>("pass_bomb/shadow").Order(at(kShadow));
  // The flip mirrors the rig alone. Shadow and tag hang from the root, so the text on the tag
  // still reads the right way.
  Object& rig = root.Add("rig").SetScale(look.flip ? -1.0f : 1.0f, 1);

  Object& body = rig.Add("body");
  body.Add("look").With<SpriteView>(look.body).Order(at(kLook));
  const Ref<SpriteView> face =
      body.Add("face").At(px(kFace)).With<SpriteView>("pass_bomb/face_calm").Order(at(kFace_));
  Object& hand = body.Add("hand").At(px(kShoulder));
  hand.With<SpriteView>("pass_bomb/glove").Order(at(kHand));
  // A child of the hand, so that it swings along; the spark is in turn a child of the bomb and
  // hides with it.
  Object& bomb = hand.Add("bomb").At(px(kGrip)).Hidden();
  bomb.With<SpriteView>("pass_bomb/bomb").Order(at(kBomb));
  bomb.Add("spark")
      .At(px(30, 74))
      .With<SpriteView>("pass_bomb/spark")
      .Order(at(kSpark))
      .Owner()
      .With<Idle>(Idle::Motion{.pulse = 0.3f, .spin = 240, .seconds = 0.25f});
  // Order 10 gives a tempo of 0.90 and order 60 gives 1.15; order 70 wraps round to 0.85.
  AddMotion(body, face, 0.85f + 0.05f * static_cast<float>(order % 70) / 10);  // not all in step

  Object& charred = rig.Add("charred").Hidden();
  // Each picture is hidden on its own as well as through its parent, so Die has to activate both
  // levels.
  for (const Sprite& sprite : {look.body, Sprite("pass_bomb/frizz")}) {
    Object& picture = charred.Add("burnt").Hidden();
    character.listSprRenders.push_back(picture.With<SpriteView>(sprite).Order(at(kCharred)));
  }
  // The frizz was added last, so back() is the hair, which goes up to the head. Changing the order
  // of the list above would move the body instead.
  character.listSprRenders.back()->Owner().At(px(0, 190));
  // Kept out of listSprRenders, so the eyes are not blackened and show against the burnt body.
  charred.Add("eyes").At(px(kFace)).With<SpriteView>("pass_bomb/dazed").Order(at(kBurntEyes));
  charred.Add("smoke").At(px(0, 250)).With<Particles>("pass_bomb/smoke").Order(at(kBurntEyes)).playOnEnable =
      true;

  if (look.isPlayer) {
    Object& tag = root.Add("you").At(px(0, -56));
    tag.With<SpriteView>("pass_bomb/tag").Order(at(kParts));
    tag.Add("txtYou").SetY(px(-4)).With<Label>("YOU", Outlined(px(46))).Order(at(kParts) + 1);
  }

  character.animator = body.Get<Animator>();
  character.body = body;
  character.charred = charred;
  character.hand = hand;
  character.bomb = bomb;
  return character;
}

// A ring that cannot be played is a fault of its file, not of the player's run.
void Check(const BombTuning& tuning) {
  const auto fault = [](std::string_view problem) { throw Baked::Error("pass_bomb.json", problem); };
  if (tuning.ring.size() < 3) fault("the ring needs at least three characters");
  // The controller has a single player reference, and it decides win or loss.
  if (std::ranges::count(tuning.ring, true, &Character::isPlayer) != 1)
    fault("one of the ring is the player");
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<BombTuning>("pass_bomb");
  Check(tuning);
  auto [kit, stage, game] =
      AddGameStage<LevelBombController>(scene, "LevelBombController", tuning.kit, tuning.backdrop, px);

  auto& sound = stage.Add("SoundManager").With<SoundManager>();
  sound.audioSource = sound.Owner().With<AudioSource>();
  sound.audioBomb = "pass_bomb/blast";
  sound.audioTake = "pass_bomb/pass";

  // Those nearer the bottom of the screen stand in front.
  std::vector<float> depths;
  for (const Character& look : tuning.ring) depths.push_back(look.at.y);
  // Highest first, so rank 0 is the one farthest back.
  std::ranges::sort(depths, std::greater());

  game.missionTime = kit.missionTime;
  for (const Character& look : tuning.ring) {
    // Characters at equal heights share the first matching rank: heights 200, 50, 50 and -100 get
    // ranks 0, 1, 1, 3 and orders 10, 20, 20, 40.
    const int rank = static_cast<int>(std::ranges::find(depths, look.at.y) - depths.begin());
    BasePlayer& character = BuildCharacter(stage, look, 10 + rank * 10, sound);
    game.listPlayer.push_back(character);
    if (look.isPlayer) game.player = character;
  }

  Object& fx = stage.Add("fxBomb").Hidden();
  // TimeOut finds this child by its name to fade it, so the two must agree.
  fx.Add("blast").With<SpriteView>("pass_bomb/blast").Order(200);
  fx.Add("boom").With<Particles>("pass_bomb/boom").Order(201).playOnEnable = true;
  game.fxBomb = fx;
  // Order 150 lies in front of a ring with up to 14 different heights, whose topmost order is 10 +
  // 13 * 10 + 9 = 149. ShowPass needs the SpriteView on this very object.
  game.fxPass = stage.Add("fxPass").Hidden().With<SpriteView>("pass_bomb/whoosh").Order(150).Owner();
}

}  // namespace Pelquin::LevelBomb
