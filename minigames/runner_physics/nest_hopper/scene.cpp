/*
 * Builds the whole runner scene in code and wires its parts into the level manager. BuildScene
 * reads the tuning, then makes the player, the camera that follows it, the scenery that hangs from
 * the camera, the sounds, the water and the screens. The order matters, because each helper takes
 * objects that an earlier one made: the camera needs its target, the scenery its camera, and the
 * screens the kit and the player.
 */
#include "engine/physics/smoothed.h"
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "minigames/runner_physics/nest_hopper/ui_choose_control.h"
#include "minigames/runner_physics/nest_hopper/ui_choose_skin.h"
#include "minigames/runner_physics/nest_hopper/ui_ingame.h"
#include "minigames/runner_physics/nest_hopper/ui_revive.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

// The tables are looked up by enum name with at(), which throws on a missing entry. So dictTheme
// needs every theme that can be chosen, and dataSkin needs every TypeSkin, since AddSounds walks
// them all.
struct RunnerTuning {
  Handling handling;
  std::vector<TypeTheme> arrNormalThemes;
  ByName<ScreamChickenTheme> dictTheme;
  D_SkinInfoScreamChicken dataSkin;
  D_MiniShop dataShop;
  JSON_FIELDS(handling, arrNormalThemes, dictTheme, dataSkin, dataShop)
};

constexpr float kCameraHeight = 6;
constexpr float kViewWidth = px(1200);  // a little more than the widest screen shows
// From the water to past the top and the bottom of the tallest screen, which sees 14 * 2520 / 1920 each way.
constexpr float kSkyHeight = 25;
// The tallest screen sees 18.375 each way from a camera 6 above the water, so 12.375 of depth can
// show and 13 covers it.
constexpr float kDepth = 13;
// The x at which the water's boxes end, so a map has to finish before it.
constexpr float kWaterLength = 1000;

CameraFollow& AddCamera(Scene& scene, Object& target) {
  auto& follow = scene.Add("camera").With<CameraFollow>();
  follow.target = target;
  follow.smoothFactor = 9;
  // The chicken keeps to the left, whatever the screen's width, to show the next jump whole.
  follow.offset.x = px(540) - 2.6f;
  // It starts where FollowPlayer would hold it for a target at x = 0, so the view need not slide
  // into place. While isBound and isFollowY are off, following changes neither the height nor the
  // -10.
  follow.Owner().At(follow.offset.x, kCameraHeight, -10).With<Smoothed>();
  follow.Owner().With<Camera>().size = px.cameraSize;
  return follow;
}

SpriteView& AddLayer(Object& view, std::string name, Sprite sprite, Vec2 span, int order, float nearness,
                     float drift = 0) {
  // The span gives the bottom and the top of the strip, measured from the water; the pivot at the
  // bottom lets the lower one serve as the position.
  Object& object = view.Add(std::move(name)).Pivot(kBottom).Size(kViewWidth, span.y - span.x).At(0, span.x);
  auto& layer = object.With<ScrollingLayer>();
  layer.view = object.With<SpriteView>(std::move(sprite)).Order(order);
  layer.view->tiled = true;
  layer.nearness = nearness;
  layer.drift = drift;
  return layer.view;
}

Object& AddDrifter(Object& view, std::string name, Sprite sprite, Vec2 at, float speed) {
  Object& object = view.Add(std::move(name)).At(at);
  object.With<SpriteView>(std::move(sprite)).Order(kClouds);
  auto& looper = object.With<BackgroundLooper>();
  looper.scrollSpeed = speed;
  looper.boundX = 11;
  // A negative speed moves it to the right, where only this flag brings it round. The balloon, at
  // -0.25, takes 60 seconds from x = -4 to 11 and then starts again at -11.
  looper.isForward = speed < 0;
  return object;
}

void AddSkyThings(Object& view, ThemeController& themes) {
  const auto show = [&](Object& object, std::initializer_list<TypeTheme> in) {
    // One object may be listed under several themes. It stays hidden until
    // ThemeController::ChangeTheme activates the list of the chosen theme.
    for (TypeTheme theme : in) themes.dictObjects[theme].emplace_back(object.Hidden());
  };
  const auto light = [&](const char* name, Sprite sprite) -> Object& {
    Object& object =
        view.Add(name).At(3.6f, 9.9f).With<SpriteView>(std::move(sprite)).Order(kSkyThings).Owner();
    return object.With<Idle>(Idle::Motion{.pulse = 0.03f, .sway = 4, .seconds = 4}).Owner();
  };
  const auto flier = [&](const char* name, Sprite sprite, Vec2 at, float speed) -> Object& {
    Object& object = AddDrifter(view, name, std::move(sprite), at, speed);
    // Squashing the height to 0.4 and back, over and over, passes for beating wings without any
    // frames of animation.
    Animate(object).ScaleY(0.4f, 0.22f).Eased(Ease::InOutSine).Yoyo();
    return object;
  };
  const auto weather = [&](const char* name, std::string_view effect) -> Object& {
    Particles& particles = view.Add(name).At(0, 8).With<Particles>(effect).Order(kFarWater);
    // Choosing a theme merely activates the object, so the effect has to start by itself.
    particles.playOnEnable = true;
    return particles.Owner();
  };
  using enum TypeTheme;
  show(light("sun", "chicken/sun"), {NORMAL, RIVER, MOUNTAINS});
  show(light("moon", "chicken/moon"), {HALLOWEEN, XMAS});
  show(AddDrifter(view, "balloon", "chicken/balloon", {-4, 11}, -0.25f), {NORMAL, MOUNTAINS});
  // The speed comes from the height, so the three drift apart instead of moving as one block: the
  // bats at 11.4 and 12.3 fly at about 1.27 and 1.37. Gulls share the places but are slower, about
  // 0.81 and 0.88 there.
  for (const Vec2 at : {Vec2(-3, 11.4f), Vec2(-1.2f, 12.3f), Vec2(7, 10.6f)}) {
    show(flier("bat", "chicken/bat", at, at.y / 9), {HALLOWEEN});
    show(flier("gull", "chicken/gull", at, at.y / 14), {RIVER});
  }
  show(weather("snow", "chicken/snow"), {XMAS});
  show(weather("embers", "chicken/embers"), {VOLCANO});
}

// All of it travels with the camera. Heights are from the water.
ThemeController& AddScenery(Object& camera, const RunnerTuning& tuning) {
  // The offset undoes the camera's own height of 6 and its depth of -10, which puts this object's
  // origin on the water's surface at z = 0.
  Object& view = camera.Add("themeController").At(0, -kCameraHeight, 10);
  auto& themes = view.With<ThemeController>();
  themes.arrNormalThemes = tuning.arrNormalThemes;
  themes.dictTheme = tuning.dictTheme;

  themes.sky =
      view.Add("sky").Pivot(kBottom).Size(kViewWidth, kSkyHeight).With<Gradient>(kWhite, kWhite).Order(kSky);
  AddSkyThings(view, themes);
  const auto cloud = [&](Vec2 at, float speed) {
    return AddDrifter(view, "cloud", {}, at, speed).Get<SpriteView>();
  };
  // The clouds have no sprite yet; ChangeTheme fills each of the three groups from the theme's
  // sheet. Within a group the speed is the same, so its two clouds keep their spacing until one
  // wraps.
  themes.cloud1Renderers = {cloud({-5, 9.4f}, 0.6f), cloud({6, 12.4f}, 0.6f)};
  themes.cloud2Renderers = {cloud({-2, 13}, 0.4f), cloud({9, 8.6f}, 0.4f)};
  themes.cloud3Renderers = {cloud({1, 11.2f}, 0.25f), cloud({-9, 16.5f}, 0.25f)};
  themes.bgRenderer = AddLayer(view, "bg", {}, {-0.2f, px(756) - 0.2f}, kHills, 0.15f);

  // The wave strip reaches 56 pixels below the surface and 22 above it.
  const Vec2 crest(px(-56), px(22));
  // The far row is the same strip raised by 0.45. Its lower nearness and opposite drift set it
  // apart from the front row.
  themes.farWaves = AddLayer(view, "farWaves", "chicken/wave", crest + 0.45f, kFarWater, 0.7f, -0.4f);
  themes.bed =
      view.Add("bed").Pivot(kTop).Size(kViewWidth, kDepth).With<SpriteView>(Sprite::White()).Order(kFarWater);
  themes.waves = AddLayer(view, "waves", "chicken/wave", crest, kWater, 1, 0.7f);
  // The foam shares the waves' span, nearness and drift; a change to one set alone would make it
  // slide off the crests.
  themes.foam = AddLayer(view, "foam", "chicken/foam", crest, kWater, 1, 0.7f);
  // This begins at the lower edge of the wave strip. As crest.x is negative, adding it to the
  // height shortens the gradient by as much as it was lowered, so it ends at -13, level with the
  // bed.
  themes.depths = view.Add("depths")
                      .Pivot(kTop)
                      .Size(kViewWidth, kDepth + crest.x)
                      .At(0, crest.x)
                      .With<Gradient>(kWhite, kWhite)
                      .Order(kWater);
  // A nearness above 1 outruns the ground, which makes the ripples seem closer than the chicken.
  AddLayer(view, "ripples", "chicken/ripples", {-1.2f - px(440), -1.2f}, kWater, 1.1f, 0.3f)
      .Tint(kWhite.WithAlpha(0.22f));
  return themes;
}

void AddWater(Scene& scene, PlatformLevelManager& level) {
  const auto below = [](float top, float depth) { return Rect{{-50, top - depth}, {kWaterLength, top}}; };
  Object& water = scene.Add("dieCheckBox").At(0, -1);
  level.dieCheckBox = water.With<DieCheckBox>();
  level.dieCheckBox->fxOffsetYPlayerSplash = 1;
  // The parent lies at y = -1, so this zone covers -1.3 to -0.3 in the world and the next one -8
  // to -4. A falling chicken therefore touches the water well before it reaches the zone that
  // checks for death.
  level.dieCheckBox->waterContatEvent = AddZone(water.Add("waterContatEvent"), below(0.7f, 1));
  level.dieCheckBox->dieCheckEvent = AddZone(water.Add("dieCheckEvent"), below(-3, 4));
  level.dieCheckBox->fxWaterDrop = AddFxPool(scene, "fxWaterDrop", "chicken/splash");

  // On the ground layer, this surface counts for PlayerMovement's ground check, so the chicken can
  // jump from it.
  Object& surface = scene.Add("waterSwimPlatform").SetLayer(kGroundLayer);
  level.waterSwimPlatform = surface.With<WaterSwimPlatform>();
  level.waterSwimPlatform->collider2D = surface.With<BoxCollider>(below(0, 3));
  level.waterSwimPlatform->collideEvent = surface.With<CollideEvent>();
}

SoundController& AddSounds(Object& object, const D_SkinInfoScreamChicken& dataSkin) {
  auto& sounds = object.With<SoundController>();
  // Walking the enum in order makes each clip's place equal its skin's number, which is how
  // SoundController::ClipOf finds it.
  for (int skin = 0; skin < kSkinCount; ++skin) {
    const std::string& name = dataSkin[static_cast<TypeSkin>(skin)].skinName;
    sounds.chickenTap.emplace_back(fmt::format("chicken/{}_tap", name));
    sounds.chickenDie.emplace_back(fmt::format("chicken/{}_die", name));
  }
  return sounds;
}

void AddScreens(Scene& scene, PlatformLevelManager& level, const RunnerTuning& tuning) {
  Object& hud = level.kit->hud;
  Object& plate = hud.Add("levelPlate").Anchor(kTop).At(0, -244).Size(410, 96).Hidden();
  plate.With<Image>("ui/pill");
  plate.Add("flag").At(-164, 24).SetScale(0.4f).With<Image>("chicken/flag");
  level.txtLevel = plate.Add("txtLevel").At(44, 0).Size(250, 76).With<Label>("", Plain(60));
  level.UiIngame = AddUiIngame(hud, level.player->movement);
  // The instruction becomes a child of the in-game screen and keeps its local placement, now
  // measured from that parent.
  level.kit->txtInstruction->Owner().SetParent(level.UiIngame->Owner(), Object::Keep::Local);
  level.noMicroDetected = hud.Add("noMicroDetected").Anchor(kTop).At(0, -750).Hidden();
  Panel(level.noMicroDetected, {880, 220});
  level.noMicroDetected->Add("txtLabel").At(0, 44).With<Label>("No microphone found!", Plain(62, kRed));
  level.noMicroDetected->Add("txtAdvice")
      .At(0, -32)
      .With<Label>("Plug one in, or go back and choose TAP", Plain(44));

  Object& popups = scene.Add("popups").With<Canvas>(CanvasOrder::kPraise).Owner();
  level.UIChooseControl = AddChooseControl(popups, tuning.dataShop, tuning.dataSkin);
  level.UiChooseSkin = AddChooseSkin(popups, tuning.dataSkin);
  level.uiRevive = AddUiRevive(popups);
  level.UIChooseControl->levelManager = level.UiChooseSkin->levelManager = level.uiRevive->levelManager =
      level;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<RunnerTuning>("chicken");
  Pelquin::LevelKit& kit = Pelquin::AddKit(scene, {});
  Physics::SetLayersCollide(kChickenLayer, kDebrisLayer, false);

  auto& level = scene.Add("PlatformLevelManager").With<PlatformLevelManager>();
  level.kit = kit;
  level.dataLevels = &scene.Data<D_DataLevelScreamChicken>("chicken_maps");
  level.player = AddPlayer(scene, tuning.handling, tuning.dataSkin);
  level.cameraFollow = AddCamera(scene, level.player->Owner());
  level.themeController = AddScenery(level.cameraFollow->Owner(), tuning);
  level.soundController = AddSounds(level.Owner(), tuning.dataSkin);
  AddWater(scene, level);
  AddScreens(scene, level, tuning);
}

}  // namespace Glimer::Minigame::HoriEndless
