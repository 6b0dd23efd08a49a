/*
 * Builds the glass bridge from its tuning data and hands the manager the objects it plays with.
 * The bridge, the figure and the tap hints are added in turn, and each step fills in references on
 * the shared GlassDownManager. The skin popup comes last, because it is given the skin manager
 * that AddFigure creates. Panes, figure and end point are all children of the stage, so a pane's
 * own position serves directly as the target of a jump.
 */
#include "minigames/casual/glass_bridge/glass_bridge.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::GlassBridge {
namespace {

// Lengths are in pixels of a 1080 x 1920 screen, from its middle, y up.
struct Step {
  float y = 0;
  // Also narrows the gap between the two panes and sets the figure's size on this step, so one
  // number carries the perspective.
  float scale = 1;  // of its panes, for the perspective
  JSON_FIELDS(y, scale)
};

struct GlassTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Step> steps;  // the nearest first
  float gap = 200;          // from the middle of the bridge to the middle of a pane, on the nearest step
  float figure = 1;         // the critter's scale on a step of scale 1
  Vec2 start{0};
  Vec2 end{0};
  // The figure is built wearing the first, so the list must not be empty.
  std::vector<std::string> skins;
  JSON_FIELDS(kit, backdrop, steps, gap, figure, start, end, skins)
};

constexpr Pixels px;
// Drawing orders: the panes of nearer steps over those of farther ones, the beams over the panes, so that a
// figure falling through a pane sinks behind them, and a standing figure over all.
constexpr int kPaneOrder = 10;
constexpr int kBeamOrder = 30;
constexpr int kFigureOrder = 40;

// Glass, lit glass and shards are separate children of the root, since Break() switches the glass
// off while the shards and particles beside it have to show.
GlassSquid& AddPane(Object& stage, std::string name, Vec2 at, float scale, int order) {
  Object& root = stage.Add(std::move(name)).At(px(at)).SetScale(scale);
  auto& pane = root.With<GlassSquid>();
  pane.objGlass = root.Add("objGlass").With<SpriteView>("glass_bridge/glass").Order(order);
  pane.objGreen = root.Add("objGreen").Hidden();
  pane.objGreen->With<SpriteView>("glass_bridge/glass_lit").Order(order + 1);
  pane.objBreak = root.Add("objBreak").Hidden();
  pane.objBreak->With<SpriteView>("glass_bridge/glass_broken").Order(order + 1);
  pane.fxShatter = root.Add("fxShatter").With<Particles>("glass_bridge/shatter").Order(kFigureOrder + 5);
  return pane;
}

void AddBridge(Object& stage, GlassDownManager& game, const GlassTuning& tuning) {
  stage.Add("beams").At(px(0, -115)).With<SpriteView>("glass_bridge/beams").Order(kBeamOrder);
  stage.Add("startDeck").At(px(0, -650)).With<SpriteView>("glass_bridge/start_deck").Order(kBeamOrder + 1);
  stage.Add("endDeck").At(px(0, 370)).With<SpriteView>("glass_bridge/end_deck").Order(kBeamOrder - 1);
  Object& flag = stage.Add("flag").At(px(140, 385)).SetScale(0.65f);
  flag.With<SpriteView>("glass_bridge/flag").Order(kBeamOrder - 1);
  flag.With<Idle>(Idle::Motion{.sway = 4, .seconds = 1.3f});

  const int steps = std::min(Count(tuning.steps), GlassDownManager::kSteps);
  for (int step = 0; step < steps; ++step) {
    const Step& at = tuning.steps[step];
    // Orders are two apart so that the lit or broken sprite fits in at order + 1. Step 0 gets 10 +
    // 2 * 4 = 18 and step 3 gets 12, all under the beams at 30.
    const int order = kPaneOrder + 2 * (GlassDownManager::kSteps - step);
    game.glassSquidLeft[step] = AddPane(stage, "glassLeft", {-tuning.gap * at.scale, at.y}, at.scale, order);
    game.glassSquidRight[step] = AddPane(stage, "glassRight", {tuning.gap * at.scale, at.y}, at.scale, order);
    game.numScales[step] = tuning.figure * at.scale;
  }
  game.scaleEnd = tuning.figure * 0.55f;
  game.pointEnd = stage.Add("pointEnd").At(px(tuning.end));
}

void AddFigure(Object& stage, GlassDownManager& game, const GlassTuning& tuning) {
  game.pointPlayer = stage.Add("pointPlayer").At(px(tuning.start));
  game.scaleStart = tuning.figure * 1.1f;
  game.pointSkeleton = game.pointPlayer->Add("pointSkeleton").SetScale(game.scaleStart);
  game.pointSkeleton->Add("shadow")
      .At(px(0, 4))
      .Size(px(150, 44))
      .With<SpriteView>("ui/shadow")
      .Order(kFigureOrder - 1)
      .Tint(kInk.WithAlpha(0.25f));
  Object& figure = game.pointSkeleton->Add("figure");
  game.aniSquid = AddCritter(figure, tuning.skins.at(0));
  game.skeleton = figure.Get<Skeleton>();
  // JumpDone() lowers this to the order of the pane that breaks, which puts the figure behind the
  // beams.
  game.skeleton->Order(kFigureOrder);
  game.skinManager = game.pointPlayer->With<SkinManagerSquid>();
  game.skinManager->skeletonScene = game.skeleton;
  game.skinManager->skinNames = tuning.skins;

  // A child of pointPlayer, not of pointSkeleton, so that it does not turn when Face() swings the
  // figure round. OnLateFrame() gives it the figure's scale instead: as that goes from 1.1 to
  // 0.55, the marker goes from 1 to 0.5.
  game.objTxtYou = game.pointPlayer->Add("objTxtYou").At(px(0, 290));
  // The bobbing is on a child because OnLateFrame() rewrites the position of objTxtYou.
  Object& badge = game.objTxtYou->Add("badge");
  badge.With<Idle>(Idle::Motion{.bob = px(0, 8), .seconds = 0.8f});
  badge.With<SpriteView>("glass_bridge/marker").Order(kFigureOrder + 2);
  badge.Add("txtYou").At(px(0, 8)).With<Label>("YOU", Outlined(px(50))).Order(kFigureOrder + 3);

  game.fxDead = game.pointPlayer->Add("fxDead").At(px(0, 120)).With<Particles>("glass_bridge/time_up");
  game.fxWater1 = stage.Add("fxWater1").With<Particles>("glass_bridge/splash").Order(kBeamOrder - 2);
}

void AddHints(Object& stage, GlassDownManager& game) {
  // Stays hidden until the reveal is over and taps count.
  game.objLeftRight = stage.Add("objLeftRight").Hidden();
  for (const float side : {-1.0f, 1.0f}) {
    Object& hint = game.objLeftRight->Add(side < 0 ? "hintLeft" : "hintRight").At(px(side * 300, -690));
    hint.SetScale(side < 0 ? 1.0f : -1.0f, 1.0f);
    hint.With<SpriteView>("glass_bridge/hint").Order(kFigureOrder + 1);
    hint.With<Idle>(Idle::Motion{.pulse = 0.08f, .seconds = 0.9f});
  }
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<GlassTuning>("glass_bridge");
  auto [kit, stage, game] =
      AddGameStage<GlassDownManager>(scene, "GlassDownManager", tuning.kit, tuning.backdrop, px);
  AddBridge(stage, game, tuning);
  AddFigure(stage, game, tuning);
  AddHints(stage, game);

  auto& popup = AddScreen(kit.hud, "UIChooseSkinGlass").With<UIChooseSkinGlass>();
  DressSkinPopup(popup, "NEW PLAYER", game.skinManager, "video_theme_glass", "free_glass");
  game.uIChooseSkinGlass = popup;
}

}  // namespace Pelquin::GlassBridge
