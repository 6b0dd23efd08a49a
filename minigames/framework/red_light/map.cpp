/*
 * Turns one MapData record into a lawn: a root that carries AllMap, with the bushes, traps, burrs
 * and bots under it. A trap's tag and its trigger sit on the same object, because racers read the
 * tag of the collider's owner when they enter it. Bombs and burr tweens are also collected in
 * AllMap, while the other pieces only hang from the root. DressRacer gives the player and the bots
 * the same kind of body, figure and effects, which the Racer methods then rely on.
 */
#include "minigames/framework/red_light/map.h"

#include "shell_ui/kit/stage.h"
#include "shell_ui/style.h"

namespace Pelquin::RedLight {
namespace {

constexpr Pixels px;
constexpr int kFlat = -10;  // the order of what lies on the grass; what stands on it has 0
constexpr float kBlastRadius = 146;
constexpr float kBurrRadius = 44;

Object& AddTrigger(Object& map, std::string name, const char* tag, Vec2 at, float radius) {
  Object& object = map.Add(std::move(name)).At(px(at)).Tagged(tag);
  object.With<CircleCollider>(px(radius)).SetTrigger();
  return object;
}

// A child that is drawn in front of what stands further up the lawn. `at` is its parent's place.
Object& AddStanding(Object& parent, std::string name, Vec2 at) {
  return parent.Add(std::move(name)).At(0, 0, DepthAt(px(at.y)));
}

void AddBush(Object& map, Vec2 at) {
  Object& bush = map.Add("bush").At(px(at));
  bush.With<CircleCollider>(px(62)).SetMaterial(0, 0);
  AddStanding(bush, "look", at).SetY(px(14)).With<SpriteView>("red_light/bush");
}

void AddBanana(Object& map, Vec2 at) {
  Object& banana = AddTrigger(map, "banana", Tag::kBanana, at, 30);
  banana.With<SpriteView>("red_light/banana").Order(kFlat + 2);
  // Built but not started; Racer::SlipOn plays it. The spin lasts 0.75 seconds, as long as the
  // slide there, so the peel fades only once it has come to rest.
  banana.With<TweenPlayer>(
      [](Tweener it) { return it.Sequence().Then(it.Rotate(720, 0.75f)).Then(it.Fade(0, 0.4f)); }, false);
}

void AddSnapper(Object& map, Vec2 at) {
  Object& plant = AddTrigger(map, "snapper", Tag::kSnapper, at, 40);
  plant.With<SpriteView>("red_light/snapper_leaves").Order(kFlat);
  auto& trap = plant.With<TrapChong>();
  // The depth is taken 10 pixels below the plant, so a racer pulled to its middle is drawn behind
  // the jaws and not over them.
  trap.objTurnOff = AddStanding(plant, "objTurnOff", at - Vec2(0, 10));
  trap.objTurnOff->With<Idle>(Idle::Motion{.pulse = 0.05f, .sway = 4, .seconds = 0.9f, .phase = at.x / 700});
  for (const float side : {-1.0f, 1.0f}) {
    Object& jaw = trap.objTurnOff->Add("jaw").SetScale(side, 1).SetAngle(side * -42);
    jaw.With<SpriteView>("red_light/snapper_jaw");
    trap.tweenRotate.emplace_back(
        jaw.With<TweenPlayer>([](Tweener it) { return it.Rotate(0, 0.4f).Eased(Ease::InBack); }, false));
  }
  // Both jaws close in the same 0.4 seconds, so listening to the last one is enough, and
  // DoneRotate is not called once per jaw.
  trap.tweenRotate.back()->done.Add(trap, &TrapChong::DoneRotate);
  trap.objTurnOn = AddStanding(plant, "objTurnOn", at - Vec2(0, 10)).Hidden();
  trap.objTurnOn->With<SpriteView>("red_light/snapper_full");
}

void AddShield(Object& map, Vec2 at) {
  Object& look = AddTrigger(map, "shield", Tag::kShield, at, 30).Add("look").At(px(0, 20));
  look.With<SpriteView>("red_light/shield").Order(kFlat + 3);
  look.Add("badge").At(px(34, -30)).SetScale(0.6f).With<SpriteView>("ui/video_badge").Order(kFlat + 4);
  look.With<Idle>(Idle::Motion{.bob = px(0, 8)});
}

void AddPortal(Object& map, const MapData::Portal& portal) {
  constexpr Color kGlow = Color::Hex(0xb79cff);
  // The exit has no collider, so landing on it does not set off another teleport.
  Object& exit = map.Add("pointTele").At(px(portal.to));
  exit.With<SpriteView>("red_light/exit").Order(kFlat).Tint(kViolet);
  exit.With<Idle>(Idle::Motion{.pulse = 0.06f});

  Object& pad = AddTrigger(map, "portal", Tag::kTeleport, portal.from, 34);
  pad.With<Teleport>().pointTele = exit;
  // The squash is on a child, to leave the pad's round trigger as it is. The swirl hangs below it
  // and so turns inside the flattened ring.
  Object& look = pad.Add("look").SetScale(1, 0.75f);
  look.With<SpriteView>("red_light/portal").Order(kFlat).Tint(kGlow);
  Object& swirl = look.Add("swirl");
  swirl.With<SpriteView>("red_light/swirl").Order(kFlat + 1);
  swirl.With<Idle>(Idle::Motion{.spin = 200});
}

TrapBomb& AddBomb(Object& map, const MapData::Bomb& data) {
  Object& root = map.Add("bomb").At(px(data.at));
  auto& bomb = root.With<TrapBomb>();
  bomb.timeDelay = data.delay;
  root.Add("scorch").SetScale(0.5f).With<SpriteView>("red_light/scorch").Order(kFlat);
  bomb.objBomb = root.Add("objBomb");
  bomb.objBomb->With<SpriteView>("red_light/danger").Order(kFlat);
  Object& look = AddStanding(bomb.objBomb, "look", data.at).SetY(px(20));
  look.With<SortGroup>();
  look.With<SpriteView>("red_light/bomb");
  bomb.txtBomb = look.Add("txtBomb").With<Label>("3", Plain(px(62), kWhite)).Order(1);

  bomb.fxBomb = root.Add("fxBomb").With<Particles>("ui/explosion");
  // Hidden at first, so the bomb hurts nobody until this is shown. Its tag makes it act on racers
  // just as a burr does, with a trigger radius of 146 - 20 = 126 pixels.
  bomb.objDead = AddTrigger(root, "objDead", Tag::kWall, {0, 0}, kBlastRadius - 20).Hidden();
  bomb.objDead->With<SpriteView>("red_light/blast").Order(10);
  return bomb;
}

void AddBurr(AllMap& map, const MapData::Burr& data) {
  // The burr rolls from from.x to -from.x, so its lane is centred on x = 0. With from.x = -300 the
  // lane is 600 + 110 = 710 pixels long, which leaves 44 for the burr's radius and 11 to spare at
  // each end.
  const float length = 2 * std::abs(data.from.x);
  map.Owner()
      .Add("lane")
      .At(px(0, data.from.y))
      .Size(px(length + 110, 96))
      .With<SpriteView>("red_light/lane")
      .Order(kFlat - 1);

  Object& burr = AddTrigger(map.Owner(), "burr", Tag::kWall, data.from, kBurrRadius);
  Object& look = AddStanding(burr, "look", data.from).SetY(px(16));
  look.With<SortGroup>();
  Object& spikes = look.Add("spikes").With<SpriteView>("red_light/burr").Owner();
  look.Add("face").With<SpriteView>("red_light/burr_face").Order(1);

  // Rolling without a skid turns a ball by distance over radius, in radians. From x = -300 that is
  // -600 / 44 = -13.6, about -781 degrees, negative because a ball rolling right turns clockwise.
  // Both tweens need the same seconds and a linear pace to stay in step.
  const float turn = Degrees(2 * data.from.x / kBurrRadius);
  map.tweenAll.emplace_back(burr.With<TweenPlayer>(
      [data](Tweener it) { return it.MoveX(px(-data.from.x), data.seconds).Linear().Yoyo(); }, false));
  map.tweenAll.emplace_back(spikes.With<TweenPlayer>(
      [data, turn](Tweener it) { return it.Rotate(turn, data.seconds).Linear().Yoyo(); }, false));
}

}  // namespace

void DressRacer(Racer& racer, std::string_view skin, float speed) {
  Object& root = racer.Owner().SetLayer(Racer::kLayer);
  racer.moveSpeed = px(speed);
  racer.rb = root.With<Body>().SetGravityScale(0).Freeze(false, false, true);
  root.With<CircleCollider>(px(24)).SetMaterial(0, 0);

  // The figure and its shadow hang under pointPlayer, which gets turned, shrunk and moved in
  // depth. The effects hang from the root, so the particles of a swallowed racer keep their size.
  racer.pointPlayer = root.Add("pointPlayer");
  racer.ani = AddCritter(racer.pointPlayer->Add("figure").At(px(0, -16)).SetScale(0.56f), skin);
  racer.pointPlayer->Add("shadow")
      .At(px(0, -14))
      .Size(px(84, 26))
      .With<SpriteView>("ui/shadow")
      .Order(kFlat + 5)
      .Tint(kInk.WithAlpha(0.2f));
  racer.fxDead = root.Add("fxDead").At(px(0, 40)).With<Particles>("red_light/knock_out");
  racer.fxTele = root.Add("fxTele").At(px(0, 30)).With<Particles>("ui/sparkle");
}

AllMap& BuildMap(Object& parent, const MapData& data) {
  Object& root = parent.Add("objMapNew");
  auto& map = root.With<AllMap>();
  for (const Vec2 at : data.bushes) AddBush(root, at);
  for (const Vec2 at : data.bananas) AddBanana(root, at);
  for (const Vec2 at : data.snappers) AddSnapper(root, at);
  for (const Vec2 at : data.shields) AddShield(root, at);
  for (const MapData::Portal& portal : data.portals) AddPortal(root, portal);
  for (const MapData::Bomb& bomb : data.bombs) map.bombAll.emplace_back(AddBomb(root, bomb));
  for (const MapData::Burr& burr : data.burrs) AddBurr(map, burr);
  for (const MapData::Bot& entry : data.bots) {
    auto& bot = root.Add("bot").At(px(entry.at)).With<BotMove>();
    // BotMove does not change the type, so a banana under a bot always slides straight back down
    // the lawn.
    bot.type = Racer::TypePlayer::TOP;
    DressRacer(bot, "mouse", entry.speed);
  }
  return map;
}

}  // namespace Pelquin::RedLight
