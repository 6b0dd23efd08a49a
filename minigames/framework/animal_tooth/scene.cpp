/*
 * Turns the tuning data into the tooth scene: a game stage, a crack effect, a hidden chomp burst,
 * and templates for the animals and their teeth. BuildScene puts no animal or tooth on the stage
 * itself; it binds each animal's data to a builder. The builders wire up the AnimalChange and
 * ToothAll references through which the game reaches the objects they make.
 */
#include "minigames/framework/animal_tooth/animal_tooth.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::Tooth {
namespace {

// Places are in pixels from the middle of the mouth.
struct Animal {
  Sprite head;
  Vec2 eye;  // the right one
  JSON_FIELDS(head, eye)
};

struct ToothPlace {
  Vec2 at;
  float angle = 0;
  JSON_FIELDS(at, angle)
};

struct ToothTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Animal> animals;
  std::vector<ToothPlace> teeth;
  std::vector<Sprite> decay;
  JSON_FIELDS(kit, backdrop, animals, teeth, decay)
};

constexpr Pixels px;
constexpr Vec2 kMouth{0, -150};

// A pupil that keeps an eye on the player's finger.
class Pupil : public Component {
  void OnFrame() override {
    // The pointer is taken in the space of the eye, the pupil's parent, so the direction is right
    // wherever the eye sits. Only the direction counts: the target lies 22 pixels from the eye's
    // middle, however far off the finger is. At 300 pixels a second the pupil gets from the middle
    // to there in about 0.07 seconds.
    const Vec2 towards = Normalized(Owner().Parent()->ToLocal(PointerInWorld()));
    Owner().At(MoveTowards(Vec2(Owner().Position()), towards * px(22), px(300) * Time::Delta()));
  }
};

AnimalChange& BuildAnimal(Object& parent, const Animal& animal) {
  // The head stays on the root, so it shows with either look. Whatever belongs to one look must
  // hang under open or closed.
  Object& root = parent.Add("animalChange").At(px(kMouth));
  root.With<SpriteView>(animal.head);
  Object& open = root.Add("objAnimalOpen");
  Object& closed = root.Add("objAnimalClose").Hidden();
  open.With<SpriteView>("tooth/mouth").Order(1);
  closed.With<SpriteView>("tooth/bite").Order(1);

  Object& tongue = open.Add("tongue").At(px(0, -190));
  tongue.With<SpriteView>("tooth/tongue").Order(2);
  tongue.With<Idle>(Idle::Motion{.pulse = 0.03f, .sway = 3});

  for (float side : {-1.0f, 1.0f}) {
    // The tuning gives one eye and the sign mirrors it: an x of 80 puts the eyes at -80 and 80.
    const Vec2 eye = px(animal.eye.x * side, animal.eye.y);
    Object& pupil = open.Add("eye").At(eye).Add("pupil");
    pupil.With<SpriteView>("tooth/pupil").Order(1);
    pupil.With<Pupil>();
    closed.Add("eye").At(eye).SetScale(-side, 1).With<SpriteView>("tooth/shut_eye").Order(1);
  }

  auto& looks = root.With<AnimalChange>();
  looks.objAnimalOpen = open;
  looks.objAnimalClose = closed;
  return looks;
}

ToothAll& BuildTeeth(Object& parent, const std::vector<ToothPlace>& places) {
  // The row gets no place of its own, so its parent has to stand at the middle of the mouth for
  // the places to fit.
  auto& teeth = parent.Add("toothAll").With<ToothAll>();
  for (const ToothPlace& place : places) {
    Object& tooth = teeth.Owner().Add("tooth").At(px(place.at)).SetAngle(place.angle);
    teeth.box2D.emplace_back(tooth.With<BoxCollider>(px(112, 140)));
    // The sprite sits on a child, so moving or scaling the look leaves the collider where it is.
    teeth.spriteTooths.emplace_back(tooth.Add("look").With<SpriteView>("tooth/tooth").Order(3));
  }
  return teeth;
}

TweenPlayer& AddChomp(Object& parent) {
  Object& burst = parent.Add("objCrack").Hidden().At(px(215, -10)).SetAngle(12);
  burst.With<SpriteView>("tooth/chomp").Order(30);
  burst.Add("word").With<Label>("CHOMP!", Outlined(px(100))).Order(31);
  return burst.With<TweenPlayer>([](Tweener it) { return it.Scale(0, 0.25f).From().Eased(Ease::OutBack); });
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<ToothTuning>("tooth");
  auto [kit, stage, game] = AddGameStage<AnimalTooth>(scene, "AnimalTooth", tuning.kit, tuning.backdrop, px);
  for (const Animal& animal : tuning.animals) game.animalOrigins.push_back(MakeTemplate(BuildAnimal, animal));
  game.toothOrigin = MakeTemplate(BuildTeeth, tuning.teeth);
  game.spriteOffTooth = "tooth/socket";
  game.spriteToothDecay = tuning.decay;
  game.fxCrack = stage.Add("fxCrack").At(px(kMouth)).With<Particles>("tooth/crack");
  game.objCrack = AddChomp(stage);
}

}  // namespace Pelquin::Tooth
