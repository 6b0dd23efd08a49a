/*
 * Builds the two voice road scenes from data: what they share comes from one record, and the
 * themes, levels and landscape from a course. Each helper adds a part of the object tree, and
 * BuildScene hands the stage control the components and objects it works with. The road has to
 * come before the walls and the finish, which become its children like the ground and the plants.
 * The walls are made in advance and hidden, each with its own collapse animation.
 */
#include "minigames/voice_face_music/voice_runner/voice_runner.h"
#include "shell_ui/style.h"

using namespace Pelquin;

namespace Minigame::Kovra {
namespace {

// What the two scenes share.
struct VoiceData {
  KitSetup kit;
  std::string noMicrophoneLine;
  std::string refusalNotice;
  float switchCheckInterval = 0;
  // The stage control keeps a pointer to this map, and items are told apart by address, so it must
  // stay in place and unchanged while the scene runs.
  ThemeItems soundData;
  // The themes' pictures, looked up by the number of the ASGameMode, so their order must follow
  // the enum.
  std::vector<Sprite> spriteSkin;
  JSON_FIELDS(kit, noMicrophoneLine, refusalNotice, switchCheckInterval, soundData, spriteSkin)
};

struct Landscape {
  Color skyTop, skyBottom;
  Color grass;
  Sprite hills;
  // Each plant picks one of these at random, so the list must not be empty.
  std::vector<Sprite> roadside;
  // The walls take these in turn, starting again when the colours run out: with three, the fourth
  // wall looks like the first. There must be at least one.
  std::vector<Color> bricks;
  JSON_FIELDS(skyTop, skyBottom, grass, hills, roadside, bricks)
};

struct Course {
  std::string levelIdentifier;
  std::vector<ASGameMode> availableGameModes;
  // Without a value the controls get no theme button.
  std::optional<ASGameMode> themeButton;
  std::vector<AnimalSoundLevel> levels;
  Landscape landscape;
  JSON_FIELDS(levelIdentifier, availableGameModes, themeButton, levels, landscape)
};

constexpr float kHorizon = 280;
// The panels show 0 to 8, each at the index of its own number.
constexpr int kNumberPanels = 9;

// Orders in the world. The camera view takes the landscape's place, and whatever stands on the ground has
// order 0 and so sorts by depth.
enum Order { kSky = kCameraViewOrder - 4, kFarAway, kGrass, kHills, kRoad = -2, kShadow };

// The camera starts 13.3 behind the origin, where the runner is placed, and the follower is given
// the same distance. One constant serves both, so that they can't drift apart.
CameraFollow& AddCamera(Scene& scene) {
  // On the shortest screen the nearest wall just fits between the instruction and the gauge.
  constexpr float kDistance = 13.3f;
  Object& object = scene.Add("camera").At(0, 5.9f, -kDistance).SetRotation({11, 0, 0});
  object.With<Camera>().depth = -1;  // the main one from the start, so that the kit leaves the shell's alone
  object.With<KeepWidthInView>(0.262f);  // the road's width, and room either side
  auto& follow = object.With<CameraFollow>();
  follow.distance = kDistance;
  return follow;
}

void AddSky(Scene& scene, const Landscape& land) {
  scene.Add("sky").With<Gradient>(land.skyTop, land.skyBottom).Order(kSky);
  // The scale of 20 applies to the children too: the sun at (2.55, 1.9) stands 51 to the right of
  // the middle and 38 up.
  Object& far = scene.Add("horizon").At(0, 0, kHorizon).SetScale(20);
  far.With<SpriteView>(land.hills).Order(kHills);
  far.Add("sun")
      .At(2.55f, 1.9f)
      .SetScale(0.75f)
      .With<SpriteView>("voice_road/sun")
      .Order(kFarAway)
      .Owner()
      .With<Idle>(Idle::Motion{.pulse = 0.04f, .sway = 6, .seconds = 4});
  for (const Vec2 at : {Vec2(-2.1f, 1.8f), Vec2(0.9f, 3.3f), Vec2(-2.4f, 4.2f)}) {
    Object& cloud = far.Add("cloud").At(at).SetScale(0.4f);
    cloud.With<SpriteView>("ui/cloud").Order(kFarAway);
    // The period depends on the height and comes to 15.6, 18.6 and 20.4 seconds, so the clouds
    // drift out of step.
    cloud.With<Idle>(Idle::Motion{.bob = {0.4f, 0}, .seconds = 12 + at.y * 2});
  }
}

// A tile laid flat, from behind the camera to where the horizon is at the end of the longest level.
SpriteView& AddGround(Object& road, const char* name, Sprite tile, float width) {
  // Turned by 90 degrees, the strip has its height along the road, and the bottom pivot makes z
  // -20 its near end. Its 440 units then reach z 420, which is 140 past the horizon's starting
  // place.
  Object& strip =
      road.Add(name).At(0, 0, -20).SetRotation({90, 0, 0}).Pivot(kBottom).Size(width, kHorizon + 160);
  auto& view = strip.With<SpriteView>(std::move(tile));
  view.tiled = true;
  return view;
}

AnimalSoundRoad& AddRoad(Scene& scene, const Landscape& land) {
  Object& road = scene.Add("road");
  constexpr float kRoadWidth = px(960);
  SpriteView& grass = AddGround(road, "grass", "voice_road/grass", 200);
  // The grass belongs to the landscape: its order is two below the camera view's, so the view
  // covers it along with the sky and the hills.
  grass.Order(kGrass).Tint(land.grass);
  // The tarmac hides the grass under it, but for a sliver at each kerb, so that no seam opens there.
  grass.hole = Rect::Around({0, 0}, {kRoadWidth - px(40), 10000});
  AddGround(road, "tarmac", "voice_road/road", kRoadWidth).Order(kRoad);
  // A generator of its own with a fixed seed gives a course the same roadside on each build.
  Rng scatter(7);
  float side = 1;
  // Sparser with distance, where they crowd together on the screen anyway, each drawn mostly over those
  // beyond it: past the nearest, a step in proportion to the distance.
  for (float z = 4; z < kHorizon - 10; z += std::max(1.6f, z / 30), side = -side) {
    // Multiplying two random values crowds the plants towards the kerb. The spread widens with
    // distance: beyond the first 4.7 it is up to about 3.7 at z 4, and up to 43 at z 240.
    const float x = side * (4.7f + scatter.Value() * scatter.Value() * (3 + z / 6));
    const Sprite& sprite = land.roadside[scatter.Range(0, Count(land.roadside))];
    road.Add("plant").At(x, 0, z).SetScale(scatter.Range(1.0f, 1.35f)).With<SpriteView>(sprite);
  }
  return road.With<AnimalSoundRoad>();
}

// The disc lies flat and is a child of what casts it, so it moves along. Its order puts it over
// the tarmac and under whatever stands on the ground.
Object& AddShadow(Object& parent, Vec2 size) {
  return parent.Add("shadow")
      .SetRotation({90, 0, 0})
      .Size(size)
      .With<SpriteView>("ui/disc")
      .Order(kShadow)
      .Tint(kInk.WithAlpha(0.22f))
      .Owner();
}

// The panels are stacked hidden on one spot, to be shown by index. The colours repeat after five,
// so 5 is violet like 0.
std::vector<Ref<Object>> AddNumberPanels(Object& parent, float y) {
  constexpr Color kColors[] = {kViolet, kRed, kOrange, kGreen, kBlue};
  std::vector<Ref<Object>> panels;
  for (int number = 0; number < kNumberPanels; ++number) {
    Object& panel = parent.Add("numberPanel").Hidden().SetY(y);
    panel.With<SpriteView>("voice_road/number_tile").Tint(kColors[number % Count(kColors)]);
    panel.With<Label>(std::to_string(number), Outlined(px(200)));
    panels.emplace_back(panel);
  }
  return panels;
}

// The wall's pieces burst away from the runner, on down the road, and tumble and fade; its shadow soon goes
// with them. Flying off, they look smaller as they go, and so hide less of what they pass over.
TweenPlayer& AddCollapse(Object& wall, Object& pieces, Object& shadow) {
  constexpr float kSeconds = 0.9f, kShadowSeconds = 0.25f;
  // Units a second: over the flight they cover 16 of the 18 to the next wall, which rides the same road.
  constexpr float kForward = 18;
  struct Flight {
    Ref<Object> piece;
    Vec2 from, velocity;
    float spin;
  };
  std::vector<Flight> flights;
  Rng& rng = Random::Cosmetic();
  // The starting places are read here, once, so a piece added later would not take part. The sign
  // is a child like the bricks and flies off whole, with its picture and caption.
  for (Object& piece : pieces.Children()) {
    const Vec2 from = piece.Position();
    // Pieces head away from a spot 1.2 up the middle of the wall, with some jitter. One level with
    // that spot on the right, jitter aside, gets the direction (1, 0) and so the velocity (10, 3):
    // outwards, with the lift of 3 that is added to each.
    const Vec2 away = Normalized(from - Vec2(0, 1.2f)) + 0.35f * rng.InCircle();
    flights.push_back({piece, from, away * Vec2(10, 6) + Vec2(0, 3), rng.Range(-320.0f, 320.0f)});
  }
  const Vec3 shadowSize = shadow.Scale();
  // The pose depends on the time alone and carries nothing from frame to frame, so a time of 0
  // stands the wall up again. The flights are copied into it because it outlives this call. The
  // group is held by reference, as it sits on the same wall as the tween.
  const auto pose = [flights, &group = wall.With<Group>(), shadow = Ref<Object>(shadow),
                     shadowSize](float time) {
    for (const Flight& flight : flights) {
      // The fall is 11 times the time squared: at velocity (10, 3), half a second takes a piece 5
      // across and 1.25 down. The floor of 0.4 in the next step keeps it from sinking into the
      // road, so it slides on along it.
      const Vec2 at = flight.from + flight.velocity * time - Vec2(0, 11 * time * time);
      flight.piece->At(at.x, std::max(at.y, 0.4f), kForward * time).SetAngle(flight.spin * time);
    }
    // The bounds are reversed, so the value falls with time: the alpha is 1 at 0.495 seconds and 0
    // at 0.9, and the shadow goes from its whole size at 0 to nothing at 0.25.
    group.alpha = InverseLerp(kSeconds, 0.55f * kSeconds, time);
    shadow->SetScale(shadowSize * InverseLerp(kShadowSeconds, 0, time));
  };
  // Running linearly from 0 to 0.9 in 0.9 seconds, the value handed to the pose is the elapsed
  // time in seconds.
  return wall.With<TweenPlayer>([pose](Tweener it) { return it.Value(0, kSeconds, kSeconds, pose).Linear(); },
                                false);
}

void AddBricks(Object& pieces, Color color) {
  constexpr int kRows = 6;
  constexpr Vec2 kBrick = px(280, 160);
  for (int row = 0; row < kRows; ++row) {
    // Even rows have whole bricks at -1, 0 and 1. Odd rows have whole ones at -0.5 and 0.5, and a
    // half at each end, pulled in from 1.5 to 1.25 so that it covers 1 to 1.5. Both kinds of row
    // thus end 1.5 brick widths from the middle.
    const float reach = row % 2 ? 1.5f : 1;
    for (float column = -reach; column <= reach; ++column) {
      const bool isHalf = std::abs(column) > 1;
      const float x = isHalf ? std::copysign(1.25f, column) : column;
      pieces.Add("brick")
          .At(kBrick * Vec2(x, row + 0.5f))
          .With<SpriteView>(isHalf ? "voice_road/half_brick" : "voice_road/brick")
          .Tint(Lerp(color, kWhite, Random::Cosmetic().Range(0.0f, 0.22f)));
    }
  }
}

AnimalSoundWall& AddWall(Object& road, Color brickColor) {
  Object& root = road.Add("wall").Hidden().Tagged(kSolidTag);
  auto& wall = root.With<AnimalSoundWall>();
  // Deep, so that the longest frame cannot carry the runner through it.
  wall.targetCollider = root.With<Volume>(Vec3(6, 6, 3));
  // Half the depth, so that the volume begins at the wall's face and reaches 3 beyond it.
  wall.targetCollider->offset.z = 1.5f;
  Object& shadow = AddShadow(root, {6, 2.2f});
  Object& pieces = root.Add("pieces").With<SortGroup>().Owner();
  wall.looks = {shadow, pieces};
  AddBricks(pieces, brickColor);

  Object& sign = pieces.Add("sign").At(0, 4.2f).With<SortGroup>(1).Owner();
  wall.spriteWall = sign.Add("spriteWall").At(px(0, 40)).With<SpriteView>("voice_road/halo").Owner();
  // A child of the halo, so hiding the halo hides the picture with it. The picture for the panel
  // is a separate view beside the panel.
  wall.spriteDisplay = wall.spriteWall->Add("spriteDisplay").With<SpriteView>();
  wall.colorWall = sign.Add("colorWall").With<SpriteView>("voice_road/panel").Owner();
  wall.panelImage = sign.Add("panelImage").At(px(0, 56)).With<SpriteView>();
  wall.numberPanels = AddNumberPanels(sign, px(56));
  wall.panelTextDisplay = sign.Add("panelTextDisplay").Size(px(430, 470)).With<Label>("", Outlined(px(116)));
  Object& plaque = sign.Add("wallTextDisplay").At(px(0, -220)).Size(px(580, 150));
  plaque.With<SortGroup>(1);  // over the halo, which is higher and so nearer to the tilted camera
  plaque.With<SpriteView>("voice_road/plaque");
  wall.wallTextDisplay = plaque.With<Label>("", Outlined(px(94)));
  // This must follow the bricks and the sign, since it records the pieces that exist by now.
  wall.collapseTween = AddCollapse(root, pieces, shadow);
  return wall;
}

Object& AddFinish(Object& road) {
  Object& finish = road.Add("boxFinish").Tagged(kFinishTag);
  finish.With<Volume>(Vec3(6, 6, 3)).offset.z = 1.5f;
  finish.With<SpriteView>("voice_road/banner");
  // One post picture serves both sides, plain first and then mirrored.
  for (const bool right : {false, true}) finish.With<SpriteView>("voice_road/post").flipX = right;
  finish.Add("word").At(px(0, 580)).With<Label>("FINISH", Outlined(px(110)));
  finish.With<SortGroup>();
  return finish;
}

AnimalSoundPlayer& AddRunner(Scene& scene) {
  Object& root = scene.Add("player");
  root.With<Volume>(Vec3(1, 2, 1.6f), true);
  // The shadow hangs on the root beside the figure, so that moving the figure alone leaves it on
  // the ground.
  AddShadow(root, {2, 1.5f});
  auto& runner = root.With<AnimalSoundPlayer>();
  runner.figure = root.Add("figure").With<SortGroup>().Owner();
  for (const float side : {-1, 1}) {
    runner.legs.emplace_back(
        runner.figure->Add("leg").At(px(side * 54, 150)).With<SpriteView>("voice_road/leg").Owner());
  }
  // The legs are siblings of the body, not its children, so its pulse doesn't stretch them.
  Object& body = runner.figure->Add("body").At(px(0, 240));
  body.With<Idle>(Idle::Motion{.pulse = 0.025f});
  runner.body = body;
  runner.spriteDisplay = body.Add("spriteDisplay").With<SpriteView>();
  runner.wheel = body.Add("wheel").At(px(0, 30)).With<SpriteView>("voice_road/wheel").Owner();
  runner.wheel->With<Idle>(Idle::Motion{.spin = 90});
  runner.centerImageDisplay = body.Add("centerImageDisplay").At(px(0, 30)).With<SpriteView>();
  runner.colorRing = body.Add("colorRing").With<SpriteView>("voice_road/ring");
  runner.numberPanels = AddNumberPanels(body, 0);
  runner.defaultSprite = "voice_road/hum";
  runner.defaultColor = kWhite;
  return runner;
}

AnimalSoundGauge& AddGauge(Object& hud) {
  constexpr float kWidth = 900;
  Object& root = hud.Add("soundGauge").Anchor(kBottom).At(36, kBannerHeight + 70);
  auto& gauge = root.With<AnimalSoundGauge>();
  gauge.displayBar = ProgressBar(root.Add("bar"), kWidth, kYellow);
  root.Add("microphone").At(-kWidth / 2 - 50, 0).With<Image>("ui/mic");
  for (int slot = 0; slot < kGaugeSlots; ++slot) {
    // FillAt gives the slot's share of the bar, and taking off a half measures it from the bar's
    // middle: on a bar 900 wide, a share of 0.6 would put the element at 90.
    const float x =
        gauge.displayBar->Owner().Size().x * (AnimalSoundGauge::FillAt(slot + 1, kGaugeSlots) - 0.5f);
    Object& object = root.Add("element").At(x, 52).Pivot(kBottom).Size(156, 156);
    object.Add("pointer").Anchor(kBottom).At(0, -34).With<Image>("voice_road/pointer");
    auto& element = object.With<AnimalGaugeElement>();
    element.plate = object.Add("plate").Stretch().With<Image>("ui/slot");
    element.spriteHolder = object.Add("spriteHolder").Stretch(16);
    element.spriteDisplay = element.spriteHolder->With<Image>(Sprite(), Image::Fit::Contain);
    element.textDisplay = object.Add("textDisplay").Stretch(16).With<Label>("", Outlined(104));
    gauge.animalElements.emplace_back(element);
  }
  return gauge;
}

AnimalSoundThemeElement& AddThemeButton(Object& lobby, ASGameMode theme, const Sprite& picture) {
  Object& object =
      lobby.Add("themeElement").Anchor(kBottomRight).At(-130, kBannerHeight + 160).Size(170, 170);
  object.With<Image>("ui/slot");
  auto& element = object.With<AnimalSoundThemeElement>();
  element.button = Clickable(object);
  element.iconDisplay = object.Add("iconDisplay").Stretch(20).With<Image>(Sprite(), Image::Fit::Contain);
  element.adsIcon = object.Add("adsIcon").Anchor(kTopRight).At(-14, -8).With<Image>("ui/video_badge");
  object.Add("txtLabel").Anchor(kBottom).At(0, -14).With<Label>("THEME", Outlined(46));
  element.SetUp(theme, picture);
  return element;
}

AnimalSoundUIControl& AddScreens(LevelKit& kit, const VoiceData& data, const Course& course) {
  auto& ui = kit.hud->With<AnimalSoundUIControl>();
  ui.uiWin = kit.uIGameWin;
  Object& controls = kit.hud->Add("controls").Stretch();
  // Under Home, which both modes' overlays have in the corner, so that it stays put.
  Object& back = controls.Add("backBtn").Anchor(kTopLeft).At(114, -262).SetScale(0.8f);
  ui.backBtn = RoundButton(back, "ui/left", Hue::Blue);
  back.Add("txtLabel").At(0, -96).With<Label>("BACK", Outlined(46));
  kit.txtInstruction->Owner().SetY(-436);
  // The challenge's overlay counts its own levels, and one number is enough.
  Object& pill = controls.Add("levelPill").Anchor(kTop).At(0, -244).Size(380, 104);
  pill.SetActive(!kit.IsChallenge());
  pill.With<Image>("ui/pill");
  pill.Add("microphone").At(-128, 0).SetScale(0.7f).With<Image>("ui/mic");
  ui.levelDisplay = pill.Add("levelDisplay").At(36, 0).Size(240, 0).With<Label>("", Plain(58));

  Object& start = controls.Add("start").Anchor(kBottom).At(0, kBannerHeight + 160);
  start.With<Idle>(Idle::Motion{.pulse = 0.04f, .seconds = 1});
  ui.startBtn = TextButton(start.Add("startBtn"), "START", Hue::Green, {540, 170}, "ui/mic");
  if (const auto theme = course.themeButton) {
    ui.themeElement = AddThemeButton(controls, *theme, data.spriteSkin.at(static_cast<int>(*theme)));
  }
  ui.warningMessage = controls.Add("warningMessage").Hidden().At(0, 60);
  Panel(ui.warningMessage, {900, 320});
  ui.warningMessage->Add("text").Stretch(50).With<Label>(data.refusalNotice, Plain(60)).style.wrap = true;
  ui.soundGauge = AddGauge(controls);

  ui.themeSelect = AddScreen(kit.hud, "AnimalSoundThemeSelect").With<AnimalSoundThemeSelect>();
  ui.themeSelect->Build("PICK A THEME");
  ui.themeSelect->placement = kThemePlacement;
  ui.themeSelect->spriteSkin = data.spriteSkin;
  return ui;
}

void BuildScene(Scene& scene, std::string_view courseName) {
  const auto& data = scene.Data<VoiceData>("voice");
  const auto& course = scene.Data<Course>(courseName);
  LevelKit& kit = AddKit(scene, data.kit);
  AddSky(scene, course.landscape);
  AnimalSoundRoad& road = AddRoad(scene, course.landscape);

  auto& game = scene.Add("AnimalSoundStageControl").With<AnimalSoundStageControl>();
  game.kit = kit;
  game.micInput = game.Owner().With<MicrophoneInput>();
  game.micInput->sampleWindow = MicrophoneInput::kVoiceWindow;
  game.uiControl = AddScreens(kit, data, course);
  game.player = AddRunner(scene);
  game.player->road = road;
  game.player->cameraFollow = AddCamera(scene);
  game.player->cameraFollow->target = game.player->Owner();
  game.soundData = &data.soundData;
  game.availableGameModes = course.availableGameModes;
  game.levelIdentifier = course.levelIdentifier;
  game.levels = course.levels;
  const std::vector<Color>& bricks = course.landscape.bricks;
  // As many walls are made as the longest level can have, so a shorter one leaves some unused.
  for (int i = 0; i < kMostWalls; ++i)
    game.walls.emplace_back(AddWall(road.Owner(), bricks[i % Count(bricks)]));
  game.boxFinish = AddFinish(road.Owner());
  game.switchCheckInterval = data.switchCheckInterval;
  // The first entry is the controls object, reached as the back button's parent, so the button
  // must stay directly under it. That takes in the level pill, the start and theme buttons, the
  // warning and the gauge. The theme picker hangs on the hud itself and is not part of it.
  game.listGameObjIngame = {game.uiControl->backBtn->Owner().Parent(), kit.txtInstruction->Owner()};
  game.listeningLine = data.kit.instruction;
  game.noMicrophoneLine = data.noMicrophoneLine;
}

}  // namespace

// Both scenes come from the same code, and the name of the course makes the difference between
// them.
void BuildAnimalScene(Scene& scene) { BuildScene(scene, "voice_meadow"); }
void BuildCreatureScene(Scene& scene) { BuildScene(scene, "voice_dusk"); }

}  // namespace Minigame::Kovra
