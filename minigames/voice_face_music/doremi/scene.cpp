/*
 * Turns the content loaded as "doremi" into a playable scene. BuildScene rejects bad content
 * first, then makes the kit, scenery, skins, track root, ball and camera, and ends with the HUD.
 * The ball keeps to its line while the track comes to it, so whatever has to travel belongs under
 * the track root, which carries MapMove. DoReMiManager is the meeting point: results are stored in
 * it as they are built, and later steps read what earlier ones stored, so the order of the calls
 * matters. Tweens are made paused, for other code to start.
 */
#include "engine/content/baked.h"
#include "minigames/voice_face_music/doremi/doremi.h"
#include "shell_ui/style.h"

namespace Pelquin::DoReMi {
namespace {

struct Theme {
  Sprite ball, road, pillar;
  Sprite icon;     // rides on the ball
  Sprite preview;  // on the theme panel
  bool isRotate = false;
  JSON_FIELDS(ball, road, pillar, icon, preview, isRotate)
};

struct Scenery {
  Color skyTop, skyBottom, grass;
  Sprite hills;
  JSON_FIELDS(skyTop, skyBottom, grass, hills)
};

// CheckContent guards the links between these lists. The manager and MapRandom keep the address of
// `shapes`, so the loaded data must outlive them.
struct DoReMiData {
  KitSetup kit;
  std::vector<float> numMoc;  // the note heights
  std::vector<Clip> notes;    // one looped note for each
  std::vector<Theme> themes;
  std::vector<Sprite> shapes;
  std::vector<TrackData> tracks;    // hand-made, one for each of the first levels
  std::vector<TrackData> segments;  // for the random tracks that follow
  Scenery scenery;
  std::string noMicrophoneLine, refusalNotice;
  JSON_FIELDS(kit, numMoc, notes, themes, shapes, tracks, segments, scenery, noMicrophoneLine, refusalNotice)
};

// The camera stands behind the ball and a little to its left, looking up the road, so that the notes'
// heights read as steps.
constexpr Vec3 kCameraAt{-2.6f, 5.6f, -10.5f};
constexpr Vec3 kCameraTurn{13, 9, 0};

// Leaves `target` unset; BuildScene points it at the ball. The ball stays at z = 0, so the
// distance to it is the camera's own z turned positive, 10.5.
CameraFollow& AddCamera(Scene& scene) {
  Object& object = scene.Add("camera").At(kCameraAt).SetRotation(kCameraTurn);
  object.With<Camera>().depth = -1;
  object.With<KeepWidthInView>(0.36f);  // the road's width, and room either side
  auto& follow = object.With<CameraFollow>();
  follow.distance = -kCameraAt.z;
  return follow;
}

// The order numbers layer the view from the back: sky -40, clouds -39, hills -38, grass -37. They
// matter for the clouds, which stand at z 139, a unit nearer than the hills, yet belong behind
// them.
void AddScenery(Scene& scene, const Scenery& land) {
  scene.Add("sky").With<Gradient>(land.skyTop, land.skyBottom).Order(-40);
  Object& far = scene.Add("hills").At(0, -2, 140).SetScale(26);
  far.With<SpriteView>(land.hills).Order(-38);
  for (const Vec3 at : {Vec3(-40, 38, 139), Vec3(22, 52, 139), Vec3(-10, 66, 139)}) {
    Object& cloud = scene.Add("cloud").At(at).SetScale(9);
    cloud.With<SpriteView>("ui/cloud").Order(-39);
    // The height sets the period, so that the clouds drift out of step: 13.8 seconds at y 38, 15.2
    // at 52 and 16.6 at 66.
    cloud.With<Idle>(Idle::Motion{.bob = {3, 0}, .seconds = 10 + at.y / 10});
  }
  // Laid flat and pivoted on its near edge, the 170-long field runs from z = -20 to 150, past the
  // hills at 140. At -0.3 it is level with the underside of the road, whose top is at 0.
  Object& grass = scene.Add("grass").At(0, -0.3f, -20).SetRotation({90, 0, 0}).Pivot(kBottom).Size(260, 170);
  grass.With<SpriteView>("doremi/grass").Order(-37).Tint(land.grass).tiled = true;
}

// Stays on the road under the ball, and shrinks as the ball rises.
class GroundShadow : public Component {
 public:
  Ref<Object> ball;

  // Runs late so that it reads the height the ball has reached in this frame. At height 4 the rise
  // is 0.5: the disc shrinks to 0.725 and its alpha falls from 0.25 to 0.175. At the top they are
  // 0.45 and 0.1, so the shadow never quite vanishes.
  void OnLateFrame() override {
    const float rise = Clamp01(ball->WorldPosition().y / kTopHeight);
    Owner().SetScale(1 - 0.55f * rise);
    Owner().Get<SpriteView>()->Tint(kInk.WithAlpha(0.25f * (1 - 0.6f * rise)));
  }
};

// Each level has its own motion, so that they don't disturb one another: the root carries the
// position and the volume, `bounce` the squash, `sphere` the spin. The icon sits beside the
// sphere, not under it, and so doesn't turn with it. BuildScene finds the sphere and the icon by
// their path of names, so a rename here must be made there too.
SquereMovement& AddBall(Scene& scene, const DoReMiData& data, Object& trackRoot) {
  Object& root = scene.Add("squereMove");
  // Lifted by half a unit to match the body: the volume spans 0.05 to 0.95 above the root, whose
  // own height is that of the ball's underside.
  root.With<Volume>(Vec3(0.9f), true).offset.y = 0.5f;
  root.With<DestroyBox>();
  auto& ball = root.With<SquereMovement>();
  ball.numMoc = data.numMoc;
  ball.soundAll = AddSoundAll(root, data.notes, "notes");
  ball.mapMove = trackRoot.With<MapMove>();
  ball.mapMove->movement = ball;

  // A child of the scene, not of the ball, so that it stays on the ground. The 0.02 keeps it just
  // above the road's top at 0.
  Object& shadow = scene.Add("shadow").At(0, 0.02f, 0).SetRotation({90, 0, 0}).Size(1, 1);
  shadow.With<SpriteView>("ui/disc").Tint(kInk.WithAlpha(0.25f));
  shadow.With<GroundShadow>().ball = root;
  // The bounce squashes the ball onto the point that it rests on, and settles back to it.
  Object& bounce = root.Add("bounce");
  ball.bounceTarget = bounce;
  ball.bounceTween = Animate(bounce).Punch({0.08f, -0.08f}, 0.3f).Repeat().Keep().Pause();
  Object& body = bounce.Add("body").At(0, 0.5f, 0);
  Object& sphere = body.Add("sphere").SetScale(0.92f);
  sphere.With<MeshView>(MeshView::Shape::Sphere);
  sphere.With<ThemedMesh>(ThemedMesh::Role::Ball);
  Object& icon = body.Add("IconBall").At(0, 0.05f, -0.5f);
  icon.With<SpriteView>(data.themes.front().icon).Order(2);
  return ball;
}

Object& AddPowerBar(Object& hud, SquereMovement& ball, DoReMiManager& game) {
  Object& root = hud.Add("objPowerBar").Anchor(kRight).At(-84, -40).Size(64, 760);
  root.With<Image>("ui/bar_back");
  auto& bar = root.With<PowerBar>();
  bar.powerBar = root.Add("fill").Stretch(10).With<Image>("ui/bar_fill");
  bar.powerBar->fillFrom = Image::FillFrom::Bottom;
  bar.powerBar->Tint(kViolet);
  bar.pointSquere = ball.Owner();
  // The fill is 740 high, the bar's 760 less 10 at each end, so a note has 92.5. Taking off 46
  // puts each tick near the middle of its eighth: 56.5 for note 1, 704 for note 8. A new bar size
  // needs new numbers here.
  for (int note = 1; note <= 8; ++note) {
    root.Add("tick")
        .Anchor(kBottom)
        .At(-40, 10 + note * 92.5f - 46)
        .Size(26, 8)
        .With<Image>("ui/dot")
        .Tint(kInk);
  }
  game.objPowerVoice = root.Add("objPowerVoice").Anchor(kBottom).At(0, -70).Size(96, 96);
  game.objPowerVoice->With<Image>("ui/mic", Image::Fit::Contain);
  game.objPowerTap = root.Add("objPowerTap").Anchor(kBottom).At(0, -70).Size(96, 96);
  game.objPowerTap->With<Image>("ui/hand", Image::Fit::Contain);
  return root;
}

// The hand of the first run, which taps while the ball is low and holds once it is high enough.
Animator& AddHand(Object& hint) {
  // The poses below capture the scene's object, not a local, so they stay valid after this returns
  // for as long as the hand itself exists.
  Object& hand = hint.Add("hand").At(120, -80).Size(150, 150);
  hand.With<Image>("ui/hand", Image::Fit::Contain);
  auto& animator = hand.With<Animator>();
  animator.AddState({.name = "Idle", .seconds = 1, .pose = [](float) {}, .loop = true});
  // Half a sine wave: the scale goes from 1 to 0.82 in the middle of the state and back to 1, so
  // the loop joins without a jump. Hold then swings around 0.84, close to the deepest point of a
  // tap.
  animator.AddState({.name = "Tap",
                     .seconds = 0.4f,
                     .pose = [&hand](float t) { hand.SetScale(1 - 0.18f * std::sin(t * kPi)); },
                     .loop = true});
  animator.AddState({.name = "Hold",
                     .seconds = 1,
                     .pose = [&hand](float t) { hand.SetScale(0.84f + 0.03f * std::sin(t * 2 * kPi)); },
                     .loop = true});
  animator.AddRule("* -> Tap if isTap").AddRule("* -> Hold if isHold");
  return animator;
}

TutDoreMi& AddTutorial(Object& hud, DoReMiManager& game) {
  Object& screen = hud.Add("objTut").Stretch().Hidden();
  screen.With<Canvas>(CanvasOrder::kEndScreen);
  AddStillScreen(screen);
  Object& panel = screen.Add("panel").At(0, 40);
  Panel(panel, {900, 1300});
  Ribbon(panel.Add("title").Anchor(kTop), "HOW TO PLAY");
  auto& tut = screen.With<TutDoreMi>();
  Object& shaft = panel.Add("shaft").At(-150, 60).Size(40, 1080);
  shaft.With<Image>("ui/rounded").Tint(Color::Hex(0xd9cdf2));
  tut.pointBall = shaft.Add("pointBall").At(0, TutDoreMi::kBallLow).Size(150, 150);
  tut.pointBall->With<Image>("doremi/ball_picture", Image::Fit::Contain);
  tut.doVibra = Animate(tut.pointBall).Shake({8, 8}, 0.5f).Repeat().Keep().Pause();
  Object& hand = panel.Add("hand").At(200, -250);
  // Pressing, the hand is a little lower and smaller.
  tut.objFinger1 = hand.Add("objFinger1").At(0, -16).SetScale(0.9f).Size(230, 230);
  tut.objFinger1->With<Image>("ui/hand", Image::Fit::Contain);
  tut.objFinger2 = hand.Add("objFinger2").At(14, 20).Size(230, 230);
  tut.objFinger2->With<Image>("ui/hand", Image::Fit::Contain);
  tut.fxTouch = hand.Add("fxTouch").At(-20, 70).With<Particles>("doremi/touch");
  tut.txtTut = panel.Add("txtTut").At(160, 120).Size(420, 260).With<Label>("", Plain(62));
  tut.txtTut->style.wrap = true;
  game.btnCloseTut = TextButton(panel.Add("btnCloseTut").Anchor(kBottom).At(0, -10), "GOT IT", Hue::Green);
  game.objTut = screen;
  return tut;
}

UIChooseModeDoReMi& AddModePanel(Object& hud, const DoReMiData& data) {
  Object& screen = AddScreen(hud, "UIChooseModeDoReMi");
  screen.With<Canvas>(CanvasOrder::kEndScreen);
  AddStill(screen).isOverPlay = true;
  auto& modes = screen.With<UIChooseModeDoReMi>();
  modes.isStillWhileClosing = true;
  Object& panel = PopIn(screen.Add("panel").At(0, 60));
  Panel(panel, {900, 1000});
  Ribbon(panel.Add("title").Anchor(kTop), "HOW WILL YOU PLAY?");
  panel.Add("picture").At(0, 240).SetScale(0.9f).With<Image>("doremi/ball_picture").SizeToSprite();
  modes.BtnVoice = TextButton(panel.Add("BtnVoice").At(0, -20), "SING", Hue::Yellow, {600, 170}, "ui/mic");
  modes.BtnTapTap = TextButton(panel.Add("BtnTapTap").At(0, -220), "TAP", Hue::Green, {600, 170}, "ui/hand");
  modes.BtnBackHome = RoundButton(panel.Add("BtnBackHome").Anchor(kBottom).At(0, 20), "ui/home", Hue::Blue);
  // Over the picture, which it stands for while it shows.
  modes.objWarning = panel.Add("objWarning").Hidden().At(0, 240);
  Panel(*modes.objWarning, {780, 300});
  modes.objWarning->Add("text").Stretch(40).With<Label>(data.refusalNotice, Plain(54, kRed)).style.wrap =
      true;
  return modes;
}

UIChooseSkinDoReMi& AddThemePanel(Object& hud, const DoReMiData& data) {
  auto& themes = AddScreen(hud, "UIChooseSkinDoReMi").With<UIChooseSkinDoReMi>();
  for (const Theme& theme : data.themes) themes.spriteSkin.push_back(theme.preview);
  themes.Build("PICK A THEME");
  themes.placement = kThemePlacement;
  return themes;
}

// Call it after the ball is stored in `game`: the tap hint, its hand and its text are wired
// straight into `squereMove`, and the power bar is given the ball's object.
void AddHud(LevelKit& kit, DoReMiManager& game, const DoReMiData& data) {
  Object& hud = *kit.hud;
  Object& back = hud.Add("btnBackChoose").Anchor(kTopLeft).At(114, -262).SetScale(0.8f);
  game.btnBackChoose = RoundButton(back, "ui/left", Hue::Blue);
  back.Add("txtLabel").At(0, -96).With<Label>("MODES", Outlined(46));
  Object& help = hud.Add("btnOpenTut").Anchor(kTopRight).At(-114, -262).SetScale(0.8f);
  game.btnOpenTut = RoundButton(help, "ui/hint", Hue::Yellow);
  help.Add("txtLabel").At(0, -96).With<Label>("HELP", Outlined(46));
  game.txtLevelNum =
      hud.Add("txtLevelNum").Anchor(kTop).At(0, -540).Size(500, 110).With<Label>("", Outlined(86));
  kit.txtInstruction->Owner().SetY(-436);

  Object& prompt = hud.Add("objTapToPlay").Hidden().Anchor(kBottom).At(0, kBannerHeight + 250).Size(620, 150);
  prompt.With<Image>("ui/pill");
  prompt.With<Idle>(Idle::Motion{.pulse = 0.05f, .seconds = 1});
  game.txtToPlay = prompt.Add("txtToPlay").Stretch(20).With<Label>("", Plain(70));
  game.objTapToPlay = prompt;

  game.textWarning = hud.Add("textWarning")
                         .Hidden()
                         .At(0, 120)
                         .Size(880, 200)
                         .With<Label>(data.noMicrophoneLine, Outlined(60, kYellow));
  game.textWarning->style.wrap = true;

  Object& hint = hud.Add("objTutTap").Hidden().Anchor(kBottom).At(0, kBannerHeight + 200);
  AddHand(hint);
  game.squereMove->aniHand = hint.Find("hand")->Get<Animator>();
  game.squereMove->txtTut = hint.Add("txtTut").At(-90, 0).Size(460, 120).With<Label>("TAP TAP", Outlined(84));
  game.objTutTap = hint;
  game.squereMove->objTutTap = hint;

  game.objPowerBar = AddPowerBar(hud, *game.squereMove, game);
  game.tutDoreMi = AddTutorial(hud, game);
  game.uIChooseSkinDoReMi = AddThemePanel(hud, data);
  game.uIChooseModeDoReMi = AddModePanel(hud, data);
}

// What the file's format cannot say for itself.
void CheckContent(const DoReMiData& data) {
  const auto fail = [](const std::string& problem) { throw Baked::Error("doremi.json", problem); };
  if (data.tracks.empty() || data.segments.empty()) fail("no tracks or no segments");
  if (Count(data.themes) < 3) fail("the theme panel offers two themes besides the current one");
  if (data.numMoc.empty() || Count(data.notes) != Count(data.numMoc)) fail("a note for each note height");
  // Pointers avoid copying the lists, and comparing addresses tells the message which list failed.
  for (const auto* tracks : {&data.tracks, &data.segments}) {
    for (int i = 0; i < Count(*tracks); ++i) {
      // Check knows only the piece, so the list and index are added here: a piece at 9.5 in the
      // third segment, of length 8, gives "segment 2: a piece at 9.5 leaves the track". The new
      // error leaves the loop, since a catch block doesn't guard itself.
      try {
        Check((*tracks)[i]);
      } catch (const std::invalid_argument& error) {
        fail(fmt::format("{} {}: {}", tracks == &data.tracks ? "track" : "segment", i, error.what()));
      }
    }
  }
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& data = scene.Data<DoReMiData>("doremi");
  // Before anything is added, so that bad content leaves no half-built scene. It also makes
  // `themes.front()` in AddBall valid.
  CheckContent(data);
  LevelKit& kit = AddKit(scene, data.kit);
  AddScenery(scene, data.scenery);

  auto& skins = scene.Add("skinManager").With<SkinManager>();
  // The five lists run in parallel: entry i of each belongs to theme i, so a theme must add to all
  // of them. AddThemePanel lists the previews in the same order.
  for (const Theme& theme : data.themes) {
    skins.texBall.push_back(theme.ball);
    skins.texRoad.push_back(theme.road);
    skins.texPillar.push_back(theme.pillar);
    skins.SprBall.push_back(theme.icon);
    skins.isRotate.push_back(theme.isRotate);
  }

  Object& track = scene.Add("mapMove");
  // Starts 3.5 behind the camera, so that the near end of the road stays out of view.
  AddRoad(track, -14, 0);  // where the ball waits
  auto& game = scene.Add("DoReMiManager").With<DoReMiManager>();
  game.kit = kit;
  game.skinManager = skins;
  game.squereMove = AddBall(scene, data, track);
  game.squereMove->microInput = game.squereMove->Owner().With<MicrophoneInput>();
  game.squereMove->microInput->sampleWindow = MicrophoneInput::kVoiceWindow;
  game.squereMove->cameraFollow = AddCamera(scene);
  game.squereMove->cameraFollow->target = game.squereMove->Owner();
  skins.IconBall = game.squereMove->Owner().Find("bounce/body/IconBall")->Get<SpriteView>();
  // A whole turn at even speed ends where it began, so the repeats join without a jerk.
  game.doRotateBall = Animate(*game.squereMove->Owner().Find("bounce/body/sphere"))
                          .Rotate(Vec3(360, 0, 0), 0.8f)
                          .Relative()
                          .Linear()
                          .Repeat()
                          .Keep()
                          .Pause();
  game.objMap = data.tracks;
  game.shapes = &data.shapes;

  auto& random = track.Add("mapRandom").With<MapRandom>();
  random.objMap = data.segments;
  random.shapes = &data.shapes;
  random.pointEnd = BuildFinish(track);
  game.mapRandom = random;
  AddHud(kit, game, data);
}

}  // namespace Pelquin::DoReMi
