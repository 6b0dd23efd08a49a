/*
 * Builds the scene from the "press" data: kit and backdrop first, then the belt, press, item pool
 * and markers under one root, and last the HUD. HydralicManager receives references to all the
 * machine's parts, while the belt and the items also hold a pointer to the same DataCollect.
 * Sounds and HUD hang on the kit, so it has to exist before them.
 */
#include "engine/physics/smoothed.h"
#include "minigames/framework/hydraulic_press/hydralic_manager.h"
#include "shell_ui/style.h"

// The belt runs off both sides, so the world is not fitted to the width: a tall screen shows less of it.
namespace Pelquin::Hydra {
namespace {

// The layout of the "press" data. A new setting needs its name in JSON_FIELDS as well as a member,
// and a line below that hands it on to the part that uses it.
struct PressTuning {
  KitSetup kit;
  Backdrop backdrop;
  DataCollect data;
  int MaxItemSpawn = 0;
  float offSetX = 0;
  float speedMin = 0;
  float speedBonus = 0;
  float speedTap = 0;
  float timeDelayUp = 0;
  JSON_FIELDS(kit, backdrop, data, MaxItemSpawn, offSetX, speedMin, speedBonus, speedTap, timeDelayUp)
};

constexpr Pixels px{9.6f};
constexpr float kBeltY = -330;  // its top, in pixels

Conveyor& AddConveyor(Object& parent, const DataCollect& data) {
  Object& root = parent.Add("conveyor").At(px(0, kBeltY));
  auto& conveyor = root.With<Conveyor>();
  conveyor.data = &data;
  conveyor.spriteRenderer =
      root.Add("belt").Pivot(kTop).Size(px(1120, 64)).With<SpriteView>("press/belt").Order(1);
  conveyor.spriteRenderer->tiled = true;
  root.Add("chassis").At(px(0, -60)).With<SpriteView>("press/chassis").Order(2);
  // Gives six rollers, at -450, -270, -90, 90, 270 and 450, evenly about the middle.
  for (float x = -450; x <= 450; x += 180) {
    conveyor.rollers.emplace_back(
        root.Add("roller").At(px(x, -115)).With<SpriteView>("press/roller").Order(3).Owner());
  }
  return conveyor;
}

HydralicMove& AddPress(Object& parent, const PressTuning& tuning) {
  Object& top = parent.Add("pointBegin").At(px(0, 150));
  // The tag is what ItemBroken::OnTriggerEnter looks for; without it the ram would pass through
  // the items and crush nothing.
  Object& ram = parent.Add("hydralicMove").At(top.Position()).Tagged(std::string(kPressTag));
  // The orders interleave with those of other parts: belt 1, chassis 2, rollers 3, rod 4, items 5,
  // ram 6, face and cylinder 7, housing 8. A new sprite has to fit into this sequence.
  ram.Add("rod").With<SpriteView>("press/rod").Order(4);
  ram.With<SpriteView>("press/ram").Order(6);
  ram.With<Smoothed>();
  Object& housing = parent.Add("housing").At(px(0, 426));
  housing.Add("cylinder").With<SpriteView>("press/cylinder").Order(7);
  housing.With<SpriteView>("press/housing").Order(8);

  auto& press = ram.With<HydralicMove>();
  press.pointBegin = top;
  // The marks share the ram's parent because HydralicMove compares plain Position() values. The
  // ram travels from 150 down to -268 and takes taps above -130, so over the upper 280 of its 418
  // pixels. An item 176 tall on the belt reaches up to -154, below that limit.
  press.pointMoveOn = parent.Add("pointMoveOn").At(px(0, kBeltY + 62));
  press.pointCheckY = parent.Add("pointCheckY").At(px(0, kBeltY + 200));
  press.speedMin = tuning.speedMin;
  press.speedBonus = tuning.speedBonus;
  press.speedTap = tuning.speedTap;
  press.timeDelayUp = tuning.timeDelayUp;
  // Must be a trigger, since items react in OnTriggerEnter. Hold switches it off for the way up
  // and StartDown on again.
  press.box = ram.With<BoxCollider>(px(280, 100), px(0, 50)).SetTrigger();
  press.spriteCalm = "press/ram_calm";
  press.spriteFierce = "press/ram_fierce";
  press.face = ram.Add("face").At(px(0, 140)).With<SpriteView>(press.spriteCalm).Order(7);
  return press;
}

// Builds the pool's template. The look has no sprite until ItemBroken::Setup picks one by kind.
Object& BuildItem(Object& parent, const DataCollect* data) {
  Object& root = parent.Add("itemBroken");
  root.With<Body>(Body::Type::Kinematic);
  auto& item = root.With<ItemBroken>();
  item.dataInfor = data;
  // Raised by half its height, so that the item's origin is at its foot and can be placed right on
  // the belt's top.
  item.box = root.With<BoxCollider>(px(150, 176), px(0, 88));
  item.spriteRenderer = root.Add("look").With<SpriteView>().Order(5);
  // Sways only the child, so the idle motion leaves the root, which carries the collider and is
  // moved along the belt, alone.
  item.spriteRenderer->Owner().With<Idle>(Idle::Motion{.sway = 1.5f, .seconds = 0.45f});
  return root;
}

UiItem& BuildUiItem(Object& parent) {
  Object& root = parent.Add("btnItem").Size(124, 136);
  root.With<Image>("press/slot");
  auto& item = root.With<UiItem>();
  item.btnItem = root.With<Button>();
  item.icon = root.Add("icon").Stretch(18).With<Image>(Sprite(), Image::Fit::Contain);
  item.objTick = root.Add("objTick").At(34, 60).With<Image>("press/tick").Owner();
  item.objVideo = root.Add("objVideo").At(26, 60).SetScale(0.8f).With<Image>("ui/video_badge").Owner();
  return item;
}

UiBooster& AddBooster(Object& root, Sprite glyph, std::string name) {
  root.With<Image>("press/booster");
  Label& caption = root.Add("caption").At(0, -110).Size(180, 50).With<Label>(std::move(name), Outlined(40));
  caption.style.fit = true;
  auto& booster = root.With<UiBooster>();
  booster.button = Clickable(root);
  // Starts hidden while objReady shows; UiBooster::ShowSecondsLeft swaps the two.
  booster.txtTimeReset = root.Add("txtTimeReset").At(0, 6).Hidden().With<Label>("", Outlined(96));
  booster.objReady = root.Add("objReady");
  booster.objReady->Add("glyph").With<Image>(std::move(glyph));
  booster.objReady->Add("badge").At(48, 76).With<Image>("ui/video_badge");
  return booster;
}

UiController& AddUi(Object& hud) {
  Object& root = hud.Add("uiController").Stretch().SetSiblingIndex(0);
  auto& ui = root.With<UiController>();
  ui.btnTransferX4 =
      AddBooster(root.Add("btnTransferX4").Anchor(kLeft).At(104, 130), "press/boost_belt", "BELT x4");
  ui.btnHydraX4 =
      AddBooster(root.Add("btnHydraX4").Anchor(kRight).At(-110, 130), "press/boost_ram", "PRESS x4");
  // UiController::Init divides this width evenly. Eight kinds get 130 each, enough for slots 124
  // wide; nine would get about 115 and overlap.
  ui.transParentItem = root.Add("transParentItem").Anchor(kBottom).At(0, kBannerHeight + 110).Size(1040, 136);
  ui.prefabUiItem = BuildUiItem;
  return ui;
}

}  // namespace

void BuildScene(Scene& scene) {
  // Must stay a reference: the address of its data member is kept by the manager, the belt and the
  // items, and a local copy would be gone when this function returns.
  const auto& tuning = scene.Data<PressTuning>("press");
  LevelKit& kit = AddKit(scene, tuning.kit);
  AddBackdrop(scene, tuning.backdrop, px);
  Object& root = scene.Add("HydralicManager");

  auto& game = root.With<HydralicManager>();
  game.kit = kit;
  game.data = &tuning.data;
  game.conveyor = AddConveyor(root, tuning.data);
  game.hydralicMove = AddPress(root, tuning);
  game.prefabItem = root.Add("items").With<Pool>(MakeTemplate(BuildItem, &tuning.data));
  game.transformSpawnItem = root.Add("transformSpawnItem").At(px(850, kBeltY));
  game.transformEndItem = root.Add("transformEndItem").At(px(-720, kBeltY));
  game.MaxItemSpawn = tuning.MaxItemSpawn;
  game.offSetX = tuning.offSetX;
  game.fxKhoi = root.Add("fxKhoi").At(px(0, kBeltY + 50)).With<Particles>("press/steam");
  game.handTutorial = root.Add("handTutorial").At(px(230, 40));

  game.soundManager = root.With<SoundManager>();
  game.soundManager->soundAll = kit.soundAll;
  game.soundManager->hitDone = "press/crush";
  game.soundManager->hitFalse = "press/clank";
  game.uiController = AddUi(kit.hud);
  // Needed before UiController::Init, which reads the list of kinds through it.
  game.uiController->levelManager = game;
}

}  // namespace Pelquin::Hydra
