/*
 * Builds the level from the face_puzzle data and wires it to the manager. Check runs first,
 * because the builders after it index faces, levels and difficulties without asking again. Classic
 * faces are kept as templates that the manager spawns when needed, while the selfie face is built
 * once and stays hidden until its mode starts. Both get their parts through AddParts, so the same
 * FaceControl plays either.
 */
#include <stdexcept>

#include "engine/physics/collider.h"

#include "minigames/voice_face_music/face_puzzle/cam_input.h"
#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"
#include "minigames/voice_face_music/face_puzzle/screens.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_canvas.h"

using namespace Pelquin;

namespace Minigame::Kovra {
namespace {

// Places and sizes are in pixels from the face's middle.
struct PartData {
  Sprite sprite;
  // Left empty, the part has a single frame and SwitchSprite leaves it alone.
  Sprite alt;
  Vec2 at{0};
  Vec2 size{0};  // what counts as the part
  JSON_FIELDS(sprite, alt, at, size)
};

// The order of parts is the order they come in below HARD, and also sets which is drawn over
// which. The name serves Check's error message.
struct FaceData {
  std::string name;
  Sprite base;
  Sprite portrait;
  std::vector<PartData> parts;
  JSON_FIELDS(name, base, portrait, parts)
};

struct LevelRow {
  // An index into faces; Check refuses one that is out of range, and several levels may share a
  // face.
  int face = 0;
  // Takes hold when a win moves on to this level: AdvanceLevel then saves it as the classic
  // difficulty.
  Difficulty difficulty = Difficulty::EASY;
  JSON_FIELDS(face, difficulty)
};

// The photo's oval and the parts that go on it.
struct SelfieData {
  Sprite frame;
  Sprite window;
  Vec2 windowSize{0};
  std::vector<PartData> parts;
  // Multiplies the swing limits, the height and the drop and strafe speeds in selfie mode.
  float realMultiplier = 1;
  JSON_FIELDS(frame, window, windowSize, parts, realMultiplier)
};

// Lengths in pixels, speeds in pixels or scale a second.
struct Motion {
  float verticalHeight = 0;
  Vec2 horizontalLimit{0};
  Vec2 scaleRange{1};
  float baseDropSpeed = 0, baseStrafeSpeed = 0, baseScaleSpeed = 0;
  JSON_FIELDS(verticalHeight, horizontalLimit, scaleRange, baseDropSpeed, baseStrafeSpeed, baseScaleSpeed)
};

struct FacePuzzleData {
  KitSetup kit;
  Backdrop backdrop;
  Motion motion;
  Vec2 faceAt{0};
  std::vector<FacePuzzleUIControl::DifficultyDisplayData> difficulties;
  std::vector<FaceData> faces;
  std::vector<LevelRow> levels;
  SelfieData selfie;
  Clip heartBreak;
  std::string noCameraLine, refusedLine, tutorialLine, selfieLine;
  JSON_FIELDS(kit, backdrop, motion, faceAt, difficulties, faces, levels, selfie, heartBreak, noCameraLine,
              refusedLine, tutorialLine, selfieLine)
};

constexpr Pixels px;
// Together these set how far off a part may be pinned. For a part 100 pixels wide the place's box
// is 40 and the part's is 80, so at scale 1 they meet while the middles are less than 60 apart
// sideways; the same goes for height.
constexpr float kPlaceShare = 0.4f;  // of a part's size, what its place counts as
constexpr float kPartShare = 0.8f;

// Parts start at 10 and add their index, so the hints at 5 stay behind every part and a later part
// covers an earlier one.
enum Order { kPhoto = 1, kFrame = 3, kBase = 4, kHint = 5, kPart = 10 };

// A mistake in the content is the developer's, and the file says where.
void Check(const FacePuzzleData& data) {
  const auto fail = [](const std::string& why) { throw std::runtime_error("face_puzzle.json: " + why); };
  if (Count(data.difficulties) != kDifficulties) fail("difficulties needs one entry for each difficulty");
  // The face choice leaves out the current level, so it needs at least one level more than it
  // offers. This also rules out an empty list, whose front AddScreens reads.
  if (Count(data.levels) <= FaceSelectUI::kEntries)
    fail("levels needs more faces than the face choice offers");
  for (const LevelRow& level : data.levels) {
    if (level.face < 0 || level.face >= Count(data.faces)) fail(fmt::format("no face {}", level.face));
  }
  for (const FaceData& face : data.faces) {
    // ActivateNextElement takes a part as soon as play begins and would throw on an empty list.
    if (face.parts.empty()) fail(face.name + " has no parts");
  }
  if (data.selfie.parts.empty()) fail("the selfie face has no parts");
}

// The place and the part start at the same spot; FaceElement::Init later lifts the part to the
// top, and the place stays behind as both hint and target.
FaceElement& AddPart(Object& face, const PartData& part, int index) {
  Object& place = face.Add("place").At(px(part.at));
  place.With<SpriteView>(part.sprite).Order(kHint).Tint(kInk.WithAlpha(0.2f));
  Object& object = face.Add("part").At(px(part.at));
  object.With<SpriteView>(part.sprite).Order(kPart + index).SetEnabled(false);  // until it comes in
  auto& element = object.With<FaceElement>();
  element.altSprite = part.alt;
  element.place = place.With<BoxCollider>(px(part.size) * kPlaceShare);
  // Must sit on the part's own object, where FaceElement::Init looks for it.
  object.With<BoxCollider>(px(part.size) * kPartShare);
  return element;
}

FaceControl& AddParts(Object& face, const std::vector<PartData>& parts) {
  auto& control = face.With<FaceControl>();
  for (int i = 0; i < Count(parts); ++i) control.elements.emplace_back(AddPart(face, parts[i], i));
  return control;
}

FaceControl& BuildFace(Object& parent, FaceData face) {
  Object& root = parent.Add("face");
  Object& base = root.Add("base");
  base.With<SpriteView>(face.base).Order(kBase);
  // The pulse is on the base alone; the places and parts hang from the root, so their boxes don't
  // move with it.
  base.With<Idle>(Idle::Motion{.pulse = 0.012f, .seconds = 2.4f});
  return AddParts(root, face.parts);
}

FaceControl& BuildSelfieFace(Object& stage, const FacePuzzleData& data, Ref<FacePuzzleCamInput>& cam) {
  const SelfieData& selfie = data.selfie;
  // Hangs from the stage and not from faceHolder, which InitSelfieMode hides as it shows this one.
  Object& root = stage.Add("realFace").Hidden().At(px(data.faceAt));
  // The live picture and the photo have orders 1 and 2 inside this group, which as a whole lies at
  // kPhoto, behind the frame.
  Object& window = root.Add("window").With<SortGroup>(kPhoto).Owner();
  window.With<SpriteMask>(selfie.window);
  Object& glass = window.Add("glass");
  glass.With<SpriteView>(selfie.window).Tint(Color::Hex(0xcdeeff));  // until the camera shows
  Object& live = window.Add("camInput").Hidden();
  auto& camera = live.With<FacePuzzleCamInput>();
  cam = camera;
  camera.glass = glass;
  camera.noCameraLine = data.noCameraLine;
  camera.refusedLine = data.refusedLine;
  live.Add("displayBox").Size(px(selfie.windowSize));
  camera.displayBox = live.Find("displayBox");
  camera.imgCam = live.Add("imgCam").Hidden().With<SpriteView>().Order(1);
  camera.imgCam->masking = Drawable::Masking::Inside;
  auto& photo = window.Add("capture").Hidden().With<SpriteView>().Order(2);
  photo.masking = Drawable::Masking::Inside;
  camera.captureImages.emplace_back(photo);
  root.Add("frame").With<SpriteView>(selfie.frame).Order(kFrame);
  return AddParts(root, selfie.parts);
}

TweenPlayer& AddHeart(Object& hud, int index) {
  // Heart 0 sits at -100 from the right edge and heart 1 at -240, so the left one goes first when
  // life falls from 2 to 1.
  Object& heart = hud.Add("heart").Anchor(kTopRight).At(-100 - 140 * index, -150).Size(120, 110);
  heart.With<Image>("ui/heart");
  return heart.With<TweenPlayer>(
      [](Tweener it) {
        return it.Sequence()
            .Then(it.Scale(1.4f, 0.12f))
            .Then(it.Scale(0.75f, 0.3f).Eased(Ease::OutBack))
            .Along(it.Tint(Color::Hex(0x8a7f99).WithAlpha(0.7f), 0.3f))
            .Keep();
      },
      false);
}

Button& AddModeCard(Object& panel, std::string name, float x, const Sprite& picture, std::string caption,
                    Color tint) {
  Object& card = panel.Add(std::move(name)).At(x, -30).Size(400, 560);
  card.With<Image>("ui/card");
  Object& window = card.Add("window").At(0, 60).Size(348, 348);
  window.With<Image>("ui/rounded").Tint(tint);
  Object& look = window.Add("picture").Stretch(18);
  look.With<Image>(picture, Image::Fit::Contain);
  look.With<Idle>(Idle::Motion{.sway = 3, .phase = x > 0 ? 0.5f : 0});
  card.Add("txtLabel").At(0, -190).With<Label>(std::move(caption), Outlined(74));
  return Clickable(card);
}

FacePuzzleModeSelect& AddModeSelect(Object& hud, const Sprite& classicPicture) {
  Object& screen = AddScreen(hud, "FacePuzzleModeSelect");
  AddStill(screen, 0.6f).isOverPlay = true;
  Object& panel = PopIn(screen.Add("panel").At(0, -40));
  Panel(panel, {940, 820});
  Ribbon(panel.Add("title").Anchor(kTop), "CHOOSE A MODE");
  auto& popup = screen.With<FacePuzzleModeSelect>();
  popup.isStillWhileClosing = true;
  // Despite their names the two buttons choose a mode: easyBtn classic, normalBtn selfie.
  popup.easyBtn = AddModeCard(panel, "easyBtn", -215, classicPicture, "CLASSIC", Color::Hex(0xbdeaff));
  popup.normalBtn =
      AddModeCard(panel, "normalBtn", 215, "face_puzzle/selfie_card", "SELFIE", Color::Hex(0xffe28a));
  return popup;
}

Object& AddCamWarning(Object& hud, FacePuzzleUIControl& ui) {
  Object& warning = hud.Add("camWarning").Hidden().At(0, -60);
  Panel(warning, {900, 470});
  warning.Add("glyph").Anchor(kTop).At(0, -20).With<Image>("ui/camera");
  ui.txtCamWarning = warning.Add("txtCamWarning").At(0, 40).Size(780, 170).With<Label>("", Plain(56));
  ui.txtCamWarning->style.wrap = true;
  ui.classicBtn = TextButton(warning.Add("classicBtn").At(0, -140), "PLAY CLASSIC", Hue::Blue, {560, 140});
  return warning;
}

FacePuzzleUIControl& AddScreens(LevelKit& kit, const FacePuzzleData& data) {
  Object& hud = kit.hud;
  auto& ui = hud.With<FacePuzzleUIControl>();
  ui.uiWin = kit.uIGameWin;
  ui.uiLose = kit.uILoseNormal;
  // Kept in the order of Difficulty, whose value SetDifficulty uses as the index.
  for (int i = 0; i < kDifficulties; ++i) ui.difficultyDisplayData[i] = data.difficulties[i];

  // In Home's corner: the shell's overlay is hidden once a mode is chosen.
  ui.backBtn = RoundButton(hud.Add("backBtn").Hidden().Anchor(kTopLeft).At(114, -114), "ui/left", Hue::Blue);

  // ShowLobby and HideUI reach this pill as the label's parent, so the label must stay its direct
  // child; the tag below works the same way.
  Object& pill = hud.Add("levelPill").Hidden().Anchor(kTop).At(0, -150).Size(400, 110);
  pill.With<Image>("ui/pill");
  ui.levelDisplay = pill.Add("levelDisplay").Stretch(10).With<Label>("", Plain(62));
  Object& tag = hud.Add("difficultyTag").Hidden().Anchor(kTop).At(0, -258).Size(280, 80);
  tag.With<Image>("ui/pill");
  ui.difficultyDisplay = tag.Add("difficultyDisplay").Stretch(8).With<Label>("", Outlined(46));
  // As many as FaceControl::life starts with, since UpdateHeart takes the life left as the index
  // of the first lost heart.
  for (int i = 0; i < 2; ++i) ui.heartDisplay.emplace_back(AddHeart(hud, i));
  kit.txtInstruction->Owner().Anchor(kTop).SetY(-370);

  // The holder pulses and is what ShowLobby shows, while ShowUIIngame hides the button inside it.
  Object& play = hud.Add("play").Hidden().Anchor(kBottom).At(0, kBannerHeight + 170);
  play.With<Idle>(Idle::Motion{.pulse = 0.04f, .seconds = 1});
  ui.playBtn = TextButton(play.Add("playBtn"), "PLAY", Hue::Green, {540, 170}, "ui/play");

  ui.tutorialPanel = hud.Add("tutorialPanel").Hidden().Anchor(kBottom).At(0, kBannerHeight + 190);
  Ribbon(ui.tutorialPanel->Add("ribbon"), data.tutorialLine, 620);
  Object& hand = ui.tutorialPanel->Add("hand").At(250, 90).SetAngle(-20);
  hand.With<Image>("ui/hand");
  hand.With<Idle>(Idle::Motion{.pulse = 0.1f, .bob = {0, 16}, .seconds = 0.6f});

  ui.camWarning = AddCamWarning(hud, ui);
  ui.modeSelect = AddModeSelect(hud, data.faces.at(data.levels.front().face).portrait);
  ui.faceSelectUI = AddScreen(hud, "FaceSelectUI").With<FaceSelectUI>();
  ui.faceSelectUI->Build("PICK A FACE");
  ui.faceSelectUI->placement = FaceSelectUI::kPlacement;
  // One portrait for each level and not for each face, since FaceSelectUI looks them up by level
  // index.
  for (const LevelRow& level : data.levels)
    ui.faceSelectUI->portraits.push_back(data.faces[level.face].portrait);
  return ui;
}

// The level brings its own camera, as wide as the shell's; a taller screen sees more above and below.
void AddCamera(Scene& scene) {
  Object& object = scene.Add("camera").At(0, 0, -10);
  auto& camera = object.With<Camera>();
  camera.depth = -1;
  camera.size = CameraSize::kShell;
}

}  // namespace

void BuildFacePuzzleScene(Scene& scene) {
  const auto& data = scene.Data<FacePuzzleData>("face_puzzle");
  Check(data);
  AddCamera(scene);
  auto [kit, stage, game] = AddGameStage<FacePuzzleManager>(scene, "FacePuzzle", data.kit, data.backdrop, px);
  kit.losesAsInFreePlay = true;
  for (const LevelRow& level : data.levels) {
    game.levels.push_back({MakeTemplate(BuildFace, data.faces[level.face]), level.difficulty});
  }
  // The offset lies on the holder, so a face sits at zero inside it.
  game.faceHolder = stage.Add("faceHolder").At(px(data.faceAt));
  game.placeEffect = stage.Add("placeEffect").With<Particles>("face_puzzle/place");
  game.heartBreakSound = data.heartBreak;
  game.UIControl = AddScreens(kit, data);

  const Motion& motion = data.motion;
  game.horizontalLimit = px(motion.horizontalLimit);
  game.verticalHeight = px(motion.verticalHeight);
  // Scale is a ratio and not a length, so neither its range nor its speed goes through px.
  game.scaleRange = motion.scaleRange;
  // Only the base speeds are set here; those in force stay 0 until SetDifficulty works them out.
  game.baseDropSpeed = px(motion.baseDropSpeed);
  game.baseStrafeSpeed = px(motion.baseStrafeSpeed);
  game.baseScaleSpeed = motion.baseScaleSpeed;

  game.realFace = BuildSelfieFace(stage, data, game.camInput);
  game.realMultiplier = data.selfie.realMultiplier;
  game.selfieLine = data.selfieLine;
  // Play puts this line in place of selfieLine once it has started the capture.
  game.playLine = data.kit.instruction;
}

}  // namespace Minigame::Kovra
