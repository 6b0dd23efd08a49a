#include <optional>
#include <stdexcept>

#include "minigames/cast/cast.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "minigames/puzzles/drop_merge/ui_booster_fruits.h"
#include "minigames/puzzles/drop_merge/ui_continue.h"
#include "shell_ui/style.h"

namespace Pelquin::Merge {
namespace {

struct PieceSize {
  float radius = 0;  // in pixels, full grown
  float mass = 1;
  int score = 0;
  JSON_FIELDS(radius, mass, score)
};

struct MergeTuning {
  KitSetup kit;
  float gravityScale = 1;
  float friction = 0;
  float bounce = 0;
  Vec2 damping{0};  // linear, angular
  std::vector<PieceSize> sizes;
  JSON_FIELDS(kit, gravityScale, friction, bounce, damping, sizes)
};

struct PieceLook {
  Sprite sprite;
  float radius = 0;  // of the round body, in the sprite's pixels
  Color color;
  float eyeHeight = 0;  // in radii
  float scale = 1;      // of the whole picture against the piece, less where limbs reach far out
  JSON_FIELDS(sprite, radius, color, eyeHeight, scale)
};

// What the jar's glass shows of the backdrop, washed as the glass washes what lies behind it: the scenery
// behind the glass, which the backdrop's prop `beside` leaves out, and the sky's pattern (none where washing
// leaves it as it is). While the jar rocks the glass turns away from them, and lies over the scenery `whole`.
struct GlassLook {
  Sprite beside;
  Sprite whole;
  Prop behind;
  Sprite pattern;
  JSON_FIELDS(beside, whole, behind, pattern)
};

struct ThemeLook {
  Backdrop backdrop;
  std::optional<GlassLook> glass;
  Sprite canopy;
  Sprite calm;  // none where the pieces have a face of their own
  Sprite glad;
  Sprite struck;
  std::vector<PieceLook> pieces;  // or else
  std::vector<std::string> cast;
  JSON_FIELDS(backdrop, glass, canopy, calm, glad, struck, pieces, cast)
};

constexpr Pixels px;

// The jar's inside, in pixels from the middle of the screen.
constexpr float kHalfWidth = 450;
constexpr float kFloor = -540;
constexpr float kTopLine = 420;
constexpr float kRim = 470;
constexpr float kBorn = 562;
constexpr float kCeiling = 3000;  // the walls go on, unseen, so that nothing is thrown out

constexpr float kFaceRadius = Creature::kRadius;  // what every theme's faces are drawn for
constexpr float kBornScale = 0.85f;
// How far a creature's limbs may reach beyond its round body, in radii, before it is drawn smaller. Further
// out, they would lie over the bodies of its neighbours.
constexpr float kLimbReach = 1.18f;

// Bodies and faces each have an order of their own, so that each make one batch.
enum Order { kGlass = -10, kGuide, kChart, kBody = 10, kFace, kJar, kMarker = 20, kBurst = 100, kTool };

// A piece's picture, `radius` pixels from the middle to the edge. Returns the face.
SpriteView& AddPicture(Object& parent, const PieceLook& look, const Sprite& face, float radius) {
  radius *= look.scale;
  parent.Add("body").SetScale(radius / look.radius).With<SpriteView>(look.sprite).Order(kBody);
  Object& place = parent.Add("spriteFruit").At(px(0, look.eyeHeight * radius)).SetScale(radius / kFaceRadius);
  return place.With<SpriteView>(face).Order(kFace);
}

FruitCircle& BuildPiece(Object& parent, const MergeTuning& tuning, const ThemeLook& theme, int index) {
  const PieceSize& size = tuning.sizes.at(index);
  Object& root = parent.Add("piece").Tagged(FruitCircle::kTag).SetScale(kBornScale);
  auto& piece = root.With<FruitCircle>();
  piece.fruitType = static_cast<FruitType>(index + 1);
  piece.fruitScore = size.score;
  piece.limit_x = px(kHalfWidth - size.radius - 2);
  piece.rgBody = root.With<Body>().SetMass(size.mass).SetGravityScale(0);
  piece.rgBody->SetDamping(tuning.damping.x, tuning.damping.y);
  piece.circleCol = root.With<CircleCollider>(px(size.radius) / FruitCircle::kGrownScale);
  piece.circleCol->SetTrigger().SetMaterial(tuning.friction, tuning.bounce);

  // All that is drawn has its measures for the full-grown piece. The larger stand behind the smaller, so that
  // what juts out of a piece lies over its larger neighbours, never between two.
  Object& looks = root.Add("looks").SetScale(1 / FruitCircle::kGrownScale).At(0, 0, 0.01f * index);
  piece.pointFruit = looks.Add("pointFruit");
  piece.spriteFruits = {theme.calm, theme.glad, theme.struck};
  piece.spriteFruit = AddPicture(piece.pointFruit, theme.pieces.at(index), theme.calm, size.radius);

  piece.objLine = looks.Add("objLine").Hidden().Pivot(kTop).Size(px(24, kBorn - kFloor));
  piece.objLine->With<SpriteView>("merge_props/guide").Order(kGuide).tiled = true;
  piece.objSelect = looks.Add("objSelect").Hidden().SetScale(0.12f + size.radius / 115);
  piece.objSelect->With<SpriteView>("merge_props/marker").Order(kMarker);
  piece.objSelect->With<Idle>(Idle::Motion{.pulse = 0.05f, .spin = 40, .seconds = 0.9f});
  return piece;
}

Object& BuildEffect(Object& parent, const char* address, Color tint, int order) {
  auto& effect = parent.Add("fx").With<Particles>(address).Tint(tint).Order(order);
  effect.playOnEnable = effect.destroyWhenDone = true;
  return effect.Owner();
}

// The glass lets through this much of what lies behind it, and lays white over the rest. The art that the
// backdrop shows behind it is washed alike.
constexpr float kGlassWash = 0.55f;

// The jar's glass washes what lies behind it. At rest the backdrop draws that part of itself washed, so that
// the view behind the jar is filled once, and the glass is its rim alone; while the jar rocks, the glass is a
// pane over the backdrop again, and turns with the jar.
struct JarGlass {
  Ref<Gradient> sky;
  Rect pane;  // in the sky's space
  Ref<SpriteView> scenery;
  Sprite beside, whole;
  Ref<Object> behind, bands, glass;

  void Rest(bool resting) const {
    sky->pane = resting ? pane : Rect{};
    scenery->sprite = resting ? beside : whole;
    behind->SetActive(resting);
    bands->SetActive(resting);
    glass->SetActive(!resting);
  }
};

// Where the glass lies: a little under the jar's walls, and below its rim.
Rect GlassBox() { return {px(-kHalfWidth - 4, kFloor), px(kHalfWidth + 4, kRim - 20)}; }

// The bands of the glass that lie over the washed backdrop: its rim, of a second layer, and its foot, over
// the top of the counter, which the backdrop does not wash. In pixels high, and how much white each lays on.
constexpr float kRimBand = 18, kRimWash = 0.6f;
constexpr float kFootBand = 8;

// What of the glass the backdrop washes behind it.
Rect WashedBox() {
  const Rect box = GlassBox();
  return {box.min + Vec2(0, px(kFootBand)), box.max};
}

// Lays the washed backdrop behind the glass, where the theme has one; else the glass stays a pane.
std::optional<JarGlass> WashBehindGlass(Object& stage, Object& backdrop, const ThemeLook& theme) {
  if (!theme.glass) return std::nullopt;
  const GlassLook& look = *theme.glass;
  JarGlass glass;
  Object* sky = backdrop.Find("sky");
  for (const Ref<Object>& prop : backdrop.Children()) {
    const Ref<SpriteView> view = prop->Get<SpriteView>();
    if (view && view->sprite && view->sprite.Address() == look.beside.Address()) glass.scenery = view;
  }
  if (!sky || !sky->Get<Gradient>() || !glass.scenery) throw std::runtime_error("the backdrop has no glass");
  glass.sky = sky->Get<Gradient>();
  glass.sky->wash = kWhite.WithAlpha(kGlassWash);
  glass.sky->washedPattern = look.pattern;
  const Rect box = WashedBox();
  const Vec2 a = sky->ToLocal(Vec2(stage.ToWorld(Vec3(box.min, 0)))),
             b = sky->ToLocal(Vec2(stage.ToWorld(Vec3(box.max, 0))));
  glass.pane = {glm::min(a, b), glm::max(a, b)};
  glass.beside = look.beside;
  glass.whole = look.whole;
  // Beside the rest of the scenery, under what lies over it, as the counter's top does.
  glass.behind =
      AddProp(backdrop, look.behind, px).SetSiblingIndex(glass.scenery->Owner().SiblingIndex() + 1);
  return glass;
}

// The jar stands on the middle of its floor, which is what it rocks about.
Body& AddJar(Object& stage, const MergeTuning& tuning, std::optional<JarGlass>& glass) {
  constexpr float kFrame = 40;  // around the inside, in the sprite
  constexpr float kThickness = 600;
  Object& jar = stage.Add("jar").At(px(0, kFloor));
  const Vec2 inside(2 * kHalfWidth, kRim - kFloor);
  const Rect box = GlassBox();
  Object& pane = jar.Add("glass").Pivot(kBottom).Size(box.Size());
  pane.With<SpriteView>("merge_props/glass").Order(kGlass);
  if (glass) {
    glass->glass = pane;
    glass->bands = jar.Add("bands");
    glass->bands->Add("rim")
        .Pivot(kTop)
        .At(0, box.Size().y)
        .Size(box.Size().x, px(kRimBand))
        .With<SpriteView>(Sprite::White())
        .Order(kGlass)
        .Tint(kWhite.WithAlpha(kRimWash));
    glass->bands->Add("foot")
        .Pivot(kBottom)
        .Size(box.Size().x, px(kFootBand))
        .With<SpriteView>(Sprite::White())
        .Order(kGlass)
        .Tint(kWhite.WithAlpha(kGlassWash));
    glass->Rest(true);
  }
  jar.Add("gleam").At(px(-380, 620)).With<SpriteView>("merge_props/gleam").Order(kGlass);
  Object& frame = jar.Add("frame").At(px(0, -kFrame)).Pivot(kBottom).Size(px(inside + Vec2(2, 1) * kFrame));
  frame.With<SpriteView>("merge_props/jar").Order(kJar);

  const float outside = kHalfWidth + kThickness;
  for (const Rect& wall :
       {Rect{{-outside, -kThickness}, {outside, 0}}, Rect{{-outside, 0}, {-kHalfWidth, kCeiling}},
        Rect{{kHalfWidth, 0}, {outside, kCeiling}}}) {
    Object& side = jar.Add("wall").Tagged(FruitCircle::kWallTag);
    side.With<BoxCollider>(Rect{px(wall.min), px(wall.max)}).SetMaterial(tuning.friction, 0);
  }
  return jar.With<Body>(Body::Type::Kinematic);
}

void AddTopLine(FruitsManager& game, Object& stage) {
  Object& line = stage.Add("topLine").At(px(0, kTopLine));
  line.With<SpriteView>("merge_props/top_line").Order(kGuide).Tint(kInk.WithAlpha(0.22f));
  game.objTopCheck = line.Add("objTopCheck").Tagged(FruitCircle::kTopTag);
  game.objTopCheck->With<BoxCollider>(Rect{px(-kHalfWidth, 0), px(kHalfWidth, kCeiling)}).SetTrigger();

  Object& warning = line.Add("spriteVach").SetScale(1, 1.6f);
  game.spriteVach = warning.With<SpriteView>("merge_props/top_line").Order(kMarker).Tint({1, 0, 0, 0});
  game.warningFade = warning.With<TweenPlayer>([](Tweener it) { return it.Fade(1, 0.25f).Yoyo(2); }, false);
  game.warningFade->done.Add(game, &FruitsManager::SetIsPlayFade);
}

// Every piece in a row along the counter, each pointing at what it becomes.
Object& AddChart(Object& stage, const ThemeLook& theme) {
  constexpr float kPitch = 90;
  Object& chart = stage.Add("objBoard").At(px(0, kFloor - 72));
  const int count = Count(theme.pieces);
  for (int i = 0; i < count; ++i) {
    Object& place = chart.Add("step").At(px((i - (count - 1) / 2.0f) * kPitch, 0));
    AddPicture(place, theme.pieces[i], theme.calm, 22 + 0.8f * i);
    if (i > 0)
      place.Add("chevron").At(px(-kPitch / 2, 0)).With<SpriteView>("merge_props/chevron").Order(kChart);
  }
  return chart;
}

void AddKnife(FruitsManager& game, Object& stage) {
  Object& knife = stage.Add("objKnife").Hidden();
  Object& blade = knife.Add("blade").At(px(90, 150)).SetAngle(-30);
  blade.With<SpriteView>("merge_props/knife").Order(kTool);
  game.objKnife = knife.With<TweenPlayer>([&game, &blade](Tweener it) {
    return it.Sequence()
        .Then(Animate(blade).Move(px(170, 300), 0.3f))
        .Then(Animate(blade).Move(px(-6, -10), 0.09f).Eased(Ease::InQuad))
        .ThenCall([&game] { game.DeleteOnCompleteKnifeMove(); })
        .ThenWait(0.35f)
        .Then(Animate(blade).Fade(0, 0.15f))
        .OnUpdate([&game] { game.SetUpKnifeFollowFruit(); });
  });
  game.objKnife->done.Add(game, &FruitsManager::DeleteOnCompleteKnifeFade);
}

// The hammer winds up and lands on the rim, and the jar rocks until the pieces have come down again.
void AddShake(FruitsManager& game, Object& stage, Body& jar, std::optional<JarGlass> glass) {
  constexpr float kWindUp = 0.5f, kSwing = 0.1f, kRocking = 1.6f;
  Object& hammer = stage.Add("hammer").At(px(110, kRim + 140)).SetScale(0).SetAngle(-20);
  hammer.With<SpriteView>("merge_props/hammer").Order(kTool);
  const auto swing = [&game](Tweener it) {
    return it.Sequence()
        .Then(it.Scale(1, 0.2f).Eased(Ease::OutBack))
        .Along(it.Rotate(25, kWindUp))
        .Then(it.Rotate(-92, kSwing).Eased(Ease::InQuad))
        .ThenCall([&game] { game.OnCompleteMoveHammer(); })
        .Then(it.Rotate(-55, 0.3f))
        .Then(it.Scale(0, 0.2f).Eased(Ease::InBack));
  };
  const auto rock = [&jar, glass](Tweener it) {
    const auto tilt = [&jar](float t) { jar.TurnTo(-3.5f * (1 - t) * std::sin(t * 6 * kPi)); };
    const auto rest = [glass](bool resting) {
      if (glass) glass->Rest(resting);
    };
    return it.Sequence()
        .ThenWait(kWindUp + kSwing)
        .ThenCall([rest] { rest(false); })
        .Then(it.Value(0, 1, kRocking, tilt).Linear())
        .ThenCall([rest] { rest(true); })
        .WithPhysics();
  };
  game.doRotateVibra = {hammer.With<TweenPlayer>(swing, false), jar.Owner().With<TweenPlayer>(rock, false)};
  game.doRotateVibra.back()->done.Add(game, &FruitsManager::OnCompleteVibra);
}

Image& AddPreview(Object& bubble, const ThemeLook& theme) {
  constexpr float kRadius = 70;
  bubble.With<Image>("merge_props/bubble");
  // A fruit's frame leaves a wide margin for its leaves; a creature's is trimmed.
  Object& picture = bubble.Add("imgFruit").Size(Vec2(2 * kRadius * (theme.cast.empty() ? 1.4f : 1.1f)));
  if (theme.calm) picture.Add("face").SetScale(kRadius / kFaceRadius).With<Image>(theme.calm);
  bubble.Add("txtNext").At(0, -84).With<Label>("NEXT", Outlined(46));
  return picture.With<Image>(Sprite(), Image::Fit::Contain);
}

TweenPlayer& AddScorePop(Object& object) {
  return object.With<TweenPlayer>([](Tweener it) { return it.Punch({0.22f, 0.22f}, 0.3f); }, false);
}

void AddFreePlayHud(FruitsManager& game, Object& hud, const ThemeLook& theme) {
  game.objFreePlay = hud.Add("objFreePlay").Stretch();
  Object& plate = game.objFreePlay->Add("score").Anchor(kTop).At(0, -130).Size(380, 200);
  plate.With<Image>("merge_props/plate");
  game.txtScore = plate.Add("txtScore").At(0, 30).Size(320, 130).With<Label>("", Outlined(112, kYellow));
  game.doScaleNormal = AddScorePop(game.txtScore->Owner());
  plate.Add("crown").At(-122, -54).With<Image>("merge_props/crown");
  plate.Add("txtBest").At(-38, -56).With<Label>("BEST", Plain(40));
  game.txtHighscore = plate.Add("txtHighscore").At(88, -56).Size(140, 60).With<Label>("", Plain(48));
  game.imgFruit = AddPreview(game.objFreePlay->Add("next").Anchor(kTopRight).At(-130, -124), theme);
}

void AddChallengeHud(FruitsManager& game, Object& hud, const ThemeLook& theme) {
  Object& panel = hud.Add("UIModeNormal").Stretch();
  game.uIModeNormal = panel.With<UIModeNormal>();
  Object& plate = panel.Add("goal").Anchor(kTop).At(0, -102).Size(380, 164);
  plate.With<Image>("merge_props/plate");
  Object& score = plate.Add("score").At(0, 26);
  game.txtScoreNormal = score.Add("txtScoreNormal").At(-80, 0).With<Label>("", Outlined(84, kYellow));
  score.Add("txtSlash").With<Label>("/", Plain(76));
  game.txtTarget = score.Add("txtTarget").At(76, 0).With<Label>("", Plain(76));
  game.doScaleTarget = AddScorePop(score);
  game.imgTargetFill = ProgressBar(plate.Add("progress").At(0, -44).SetScale(0.6f), 500);
  // Beside the countdown, clear of Home above it: the corner on the other side holds Skip.
  game.imgFruitChallenge = AddPreview(panel.Add("next").Anchor(kTop).At(-318, -262).SetScale(0.75f), theme);
}

void AddHud(FruitsManager& game, const ThemeLook& theme) {
  Object& hud = game.kit->hud;
  hud.Add("canopy").Anchor(kTop).SetSiblingIndex(0).With<Image>(theme.canopy);
  // Its usual place is where the next piece waits.
  game.kit->txtInstruction->Owner().Anchor(kCentre).At(0, 90).Size(840, 100);
  AddFreePlayHud(game, hud, theme);
  AddChallengeHud(game, hud, theme);
  game.objUIBooster = AddBoosterBar(hud).Owner();
  game.objTut = hud.Add("objSelectHint").At(0, kBorn + 20).Hidden();
  game.objTut->With<Idle>(Idle::Motion{.pulse = 0.04f, .seconds = 0.9f});
  game.txtTut = game.objTut->With<Label>("", Outlined(92));
  game.uIContinue = AddContinuePopup(hud);
}

void BuildScene(Scene& scene, ThemeMerge themeMerge, std::string_view themeName) {
  const auto& tuning = scene.Data<MergeTuning>("merge");
  // Shared, since every piece's template holds on to it.
  const auto theme = std::make_shared<ThemeLook>(LoadData<ThemeLook>(themeName));
  std::vector<Clip> calls;
  for (const std::string& id : theme->cast) {
    const Creature& creature = scene.Data<Cast>("cast").Get(id);
    const Rect bounds = Sprite(creature.sprite).PixelBounds();
    const float reach = std::max({-bounds.min.x, bounds.max.x, -bounds.min.y, bounds.max.y});
    const float scale = std::min(1.0f, kLimbReach * kFaceRadius / reach);
    theme->pieces.push_back({creature.sprite, kFaceRadius, creature.color, creature.eyeHeight, scale});
    calls.emplace_back(creature.call);
  }

  KitSetup setup = tuning.kit;
  setup.tutorialKey = NamesOf(themeMerge).tutorialKey;
  LevelKit& kit = AddKit(scene, setup);
  auto& game = scene.Add("FruitsManager").With<FruitsManager>();
  game.ThemeMerge = themeMerge;
  game.kit = kit;
  if (!calls.empty()) game.soundBrainrot = AddSoundAll(game.Owner(), std::move(calls), "soundBrainrot");

  Object& stage = game.Owner().Add("pointScaleDad");
  Object& backdrop = AddBackdrop(stage, theme->backdrop, px);
  std::optional<JarGlass> glass = WashBehindGlass(stage, backdrop, *theme);
  game.pointScaleDad = stage;
  game.pointBorn = stage.Add("pointBorn").At(px(0, kBorn));
  game.tutorialPath = {stage.Add("hintFrom").At(px(-220, 330)), stage.Add("hintTo").At(px(220, 330))};
  game.jar = {px(-kHalfWidth, kFloor), px(kHalfWidth, kCeiling)};
  constexpr float kDensestPacking = 0.9f;  // of discs in a plane
  game.jarRoom = px(2 * kHalfWidth) * px(kRim - kFloor) * kDensestPacking;
  game.gravityScale = tuning.gravityScale;
  for (int i = 0; i < Eleven; ++i) {
    game.fruitCircle.push_back([&tuning, theme, i](Object& parent) -> FruitCircle& {
      return BuildPiece(parent, tuning, *theme, i);
    });
    game.fxSpawn.push_back(MakeTemplate(BuildEffect, "merge/burst", theme->pieces.at(i).color, kBurst));
    game.spriteFruits.push_back(theme->pieces[i].sprite);
  }
  game.fxSpawnDelete = MakeTemplate(BuildEffect, "merge/poof", kWhite, kBody);  // under a struck face

  Body& jar = AddJar(stage, tuning, glass);
  AddShake(game, stage, jar, glass);
  AddTopLine(game, stage);
  AddKnife(game, stage);
  game.objBoard = AddChart(stage, *theme);
  AddHud(game, *theme);
}

}  // namespace

void BuildFruitScene(Scene& scene) { BuildScene(scene, ThemeMerge::Fruit_0, "merge_orchard"); }
void BuildKitchenScene(Scene& scene) { BuildScene(scene, ThemeMerge::BrainRot_1, "merge_kitchen"); }
void BuildAtticScene(Scene& scene) { BuildScene(scene, ThemeMerge::BrainRot_2, "merge_attic"); }

}  // namespace Pelquin::Merge
