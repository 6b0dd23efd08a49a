/*
 * Builds the two knife levels from a tuning record looked up by name. BuildGame makes what both
 * share, namely the item templates, the knife with its tip and guide, the input and the result
 * labels, and hands the manager references to them. BuildWeightScene runs it first, then adds the
 * scale, sign and butcher and moves one of the labels onto the scale. Tuned lengths stay in pixels
 * until px turns them into world units.
 */
#include "minigames/casual/cut_fifty/cut50.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::Cut50 {
namespace {

// Lengths are in pixels of the 1080 x 1920 screen, from the middle, y up.
struct Item {
  Sprite sprite;
  std::vector<Vec2> outline;  // from the sprite's pivot
  Color flesh;                // of a cut face
  float mass = 1;             // kilograms
  JSON_FIELDS(sprite, outline, flesh, mass)
};

struct Knife {
  Sprite sprite;
  Vec2 at{0};        // where it starts
  Vec2 tip{0};       // its cutting point, from where it stands
  Vec2 reach{0};     // cut to weight: the lowest and highest place it can be dragged to
  float strike = 0;  // how far it travels to cut right through
  Vec2 hint{0};      // where the hint drags it, from where it starts
  JSON_FIELDS(sprite, at, tip, reach, strike, hint)
};

struct CutTuning {
  KitSetup kit;
  Backdrop backdrop;
  Vec2 itemAt{0};
  std::vector<Item> items;
  Knife knife;
  JSON_FIELDS(kit, backdrop, itemAt, items, knife)
};

constexpr Pixels px;
constexpr float kOutline = 10;
constexpr float kFlesh = 22;
constexpr float kShare = 96;  // the type of the result

// The guide at 8 lies over the item at 5 but under the blade at 10. The gap after kBoard holds the
// butcher's body at 2 and face at 3, both still behind the item.
enum Order { kBoard = 1, kItem = 5, kDash = 8, kKnife = 10, kLabel = 20 };

// One converted outline feeds both the drawn shape and the collider, so the edge that is seen and
// the one that is touched agree.
Sliceable& BuildItem(Object& parent, const Item& item) {
  Object& object = parent.Add("objCut");
  std::vector<Vec2> outline;
  for (const Vec2 point : item.outline) outline.push_back(px(point));
  object.With<Shape>(outline, item.sprite).Outline(px(kOutline), kInk).Order(kItem);
  object.With<PolygonCollider>(outline);
  auto& sliceable = object.With<Sliceable>();
  sliceable.mass = item.mass;
  sliceable.flesh = item.flesh;
  sliceable.fleshWidth = px(kFlesh);
  return sliceable;
}

Label& AddResult(Object& stage, const char* name) {
  auto& label = stage.Add(name).Hidden().With<Label>("", Outlined(px(kShare)));
  label.Order(kLabel);
  return label;
}

Cut50Manager& BuildGame(Scene& scene, const char* dataName, bool isCutMeat) {
  const auto& tuning = scene.Data<CutTuning>(dataName);
  auto [kit, stage, game] =
      AddGameStage<Cut50Manager>(scene, "Cut50Manager", tuning.kit, tuning.backdrop, px);
  game.isCutMeat = isCutMeat;
  game.itemHolder = stage.Add("itemHolder").At(px(tuning.itemAt));
  for (const Item& item : tuning.items) game.objCutOrigins.push_back(MakeTemplate(BuildItem, item));

  const Knife& look = tuning.knife;
  Object& knife = stage.Add("knife").At(px(look.at));
  game.knife = knife;
  knife.Add("blade").With<SpriteView>(look.sprite).Order(kKnife);
  // The tip hangs on the knife and the guide on the tip, so both follow a drag by themselves and
  // KnifeTip() reads the current place.
  game.pointKnife = knife.Add("pointKnife").At(px(look.tip));
  game.objDash = game.pointKnife->Add("objDash").SetAngle(isCutMeat ? 90 : 0);
  game.objDash->With<SpriteView>("cut50/dash").Order(kDash).Tint(kWhite.WithAlpha(0.85f));
  game.objDash->With<Idle>(Idle::Motion{.pulse = 0.02f, .seconds = 0.9f});
  game.strikeReach = px(look.strike);
  // This point hangs on the stage, not on the knife, so it stays put while the knife is dragged
  // towards it.
  game.pointHint = stage.Add("pointHint").At(px(look.at + look.hint));
  stage.Add("knifeInput").With<LinearSliceController>().manager = game;
  game.txt1 = AddResult(stage, "txt1");
  game.txt2 = AddResult(stage, "txt2");
  // Just one of the two mover references is set and the other stays empty, so code using them must
  // go by isCutMeat. Both numbers of reach are heights: x is the lower limit, y the upper.
  if (isCutMeat) {
    auto& mover = knife.With<MoveUpDown>();
    mover.limitDown = px(look.reach.x);
    mover.limitUp = px(look.reach.y);
    game.moveUpDown = mover;
  } else {
    game.moveLeftRight = knife.With<MoveLeftRight>();
  }
  return game;
}

}  // namespace

void BuildHalfScene(Scene& scene) { BuildGame(scene, "cut_half", false); }

void BuildWeightScene(Scene& scene) {
  Cut50Manager& game = BuildGame(scene, "cut_weight", true);
  Object& stage = game.Owner();

  // The scale's pan lies at the height that the lower side drops to.
  Object& scale = stage.Add("scalePan").At(game.itemHolder->Position().x, Cut50Manager::kScaleY);
  scale.Add("scale").With<SpriteView>("cut50/scale").Order(kBoard);
  game.scalePan = scale;
  Object& readout = scale.Add("readout").At(px(-30, -150));
  // BuildGame put this label on the stage; as a child of the readout it moves with the scale.
  game.txt1->Owner().SetParent(readout, Object::Keep::Local).At(0, 0, -1);
  game.txt1->style = Outlined(px(78));
  readout.Add("txtUnit").At(px(120, -6)).With<Label>("KG", Outlined(px(48))).Order(kLabel);

  Object& sign = stage.Add("sign").At(px(-230, 450));
  sign.With<SpriteView>("cut50/sign").Order(kBoard);
  sign.With<Idle>(Idle::Motion{.sway = 2, .seconds = 2.8f});
  game.txtTarget = sign.Add("txtTarget").At(px(0, 25)).With<Label>("", Outlined(px(110), kYellow));
  game.txtTarget->Order(kLabel);

  Object& butcher = stage.Add("butcher").At(px(390, -640));
  butcher.With<SpriteView>("cut50/butcher").Order(kBoard + 1);
  butcher.With<Idle>(Idle::Motion{.pulse = 0.015f, .seconds = 1.8f});
  game.aniButcher = AddFace(butcher, "cut50/butcher_calm", px(0, 140), kBoard + 2);
}

}  // namespace Pelquin::Cut50
