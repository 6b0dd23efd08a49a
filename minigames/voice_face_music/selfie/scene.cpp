/*
 * Builds the two selfie scenes from the "selfie" tuning data. BuildScene makes the full game: the
 * character mode, the camera mode and the panel that chooses between them, all wired to one
 * SelfieController. BuildCameraOnlyScene makes just the camera mode for SelfiePersionController.
 * Both get the camera mode from AddBooth, which returns references that the caller hands to its
 * own controller. Pieces that wait for something, such as the capture button and the swatch, are
 * built hidden and shown later by the controllers or the camera.
 */
#include "minigames/voice_face_music/selfie/selfie.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

using namespace Pelquin;

namespace Selfie {
namespace {

// A band of the photo, from the top of the frame down, in canvas units.
struct Strip {
  // Bands are stacked from the frame's top edge without gaps, so the heights together decide how
  // much of the photo gets covered.
  float height = 0;
  JSON_FIELDS(height)
};

struct Part {
  // Since the sprite is centred on the face, the part's object rests at height 0 wherever the
  // feature is drawn, which is the height CheckPerfect tests.
  Sprite sprite;  // drawn about the middle of the face, where it sits
  Vec2 at{0};     // its own middle, for the sparkle
  JSON_FIELDS(sprite, at)
};

struct Character {
  TypeCharactorAI type = TypeCharactorAI::DOG;
  Sprite head;  // the face with nothing on it yet
  std::vector<Part> parts;
  Sprite icon;
  // Copied to the button's _isUseAdsRW, which a stored unlock then overrides.
  bool locked = false;
  JSON_FIELDS(type, head, parts, icon, locked)
};

struct Lines {
  std::string noCamera, refused, busy;    // under the frame
  std::string noCameraNote, refusedNote;  // under the camera choice
  JSON_FIELDS(noCamera, refused, busy, noCameraNote, refusedNote)
};

struct SelfieTuning {
  KitSetup kit;
  Backdrop backdrop;
  Vec2 frame{0};  // the photo's, in canvas units
  std::vector<Strip> strips;
  std::vector<Character> characters;
  Lines lines;
  JSON_FIELDS(kit, backdrop, frame, strips, characters, lines)
};

constexpr Pixels px;
constexpr float kFrameY = -50;
constexpr float kInstructionY = -460;  // between the corner buttons and the frame

// The sparkle is a child of the part and falls with it, so it bursts over the drawn feature and
// not over the middle of the face.
ObjectFaceMoveDownAI& AddPart(Object& face, const Part& data, int order) {
  Object& part = face.Add("part");
  auto& piece = part.With<ObjectFaceMoveDownAI>();
  piece.look = part.With<SpriteView>(data.sprite).Order(order);
  piece._fxPerfect = part.Add("fxPerfect").At(px(data.at)).With<Particles>("ui/sparkle");
  return piece;
}

// Builds two versions of the face under one root: a finished demo, and a bare head with loose
// parts for play. AICharactorFace shows one or the other. Only the demo gets the idle sway, so the
// head that the parts fall onto keeps still.
AICharactorFace& BuildCharacter(Object& parent, const Character& data) {
  Object& root = parent.Add("aiClone");
  auto& face = root.With<AICharactorFace>();
  Object& demo = root.Add("_iconFaceDemo");
  demo.With<SpriteView>(data.head);
  for (int i = 0; i < Count(data.parts); ++i)
    demo.Add("part").With<SpriteView>(data.parts[i].sprite).Order(i + 1);
  demo.With<Idle>(Idle::Motion{.pulse = 0.02f, .sway = 2, .seconds = 2.2f});
  face._iconFaceDemo = demo;
  face._iconFacePLaying = root.Add("_iconFacePLaying").With<SpriteView>(data.head).Owner();
  for (int i = 0; i < Count(data.parts); ++i) {
    // The order is i + 1, as in the demo, so the assembled face is layered like the finished one.
    // The parts hang on the root and not on the bare head, which is hidden until play starts. Data
    // order is also falling order.
    ObjectFaceMoveDownAI& piece = AddPart(root, data.parts[i], i + 1);
    face._transParts.emplace_back(piece.Owner());
    face.ObjectsFaceMoveDownAI.emplace_back(piece);
  }
  return face;
}

ElementPics& AddCharacterButton(Object& row, const SelfieTuning& tuning, int index, float x) {
  const Character& data = tuning.characters[index];
  Object& object = row.Add("ElementPics").At(x, 0).Size(200, 200);
  auto& button = object.With<ElementPics>();
  button._sellectImage = object.With<Image>("ui/slot");
  button._sellectButton = Clickable(object);
  button._icon = object.Add("_icon").Stretch(18).With<Image>(Sprite(), Image::Fit::Contain);
  button._iconAds =
      object.Add("_iconAds").Anchor(kTopRight).At(-16, -12).With<Image>("ui/video_badge").Owner();
  button._typeCharacterAI = data.type;
  for (const Character& character : tuning.characters) button._sprIcons.push_back(character.icon);
  // The index picks the icon and also names the saved unlock, as in "CollectIcon2" for the third
  // character. Reordering the characters in the tuning would therefore move a player's unlocks to
  // other faces.
  button._indexIcon = index;  // and the stored unlock's
  button._isUseAdsRW = data.locked;
  button._iconSellect = "ui/slot_selected";
  button._iconNoneSellect = "ui/slot";
  return button;
}

// The characters hang on the stage, in world units, while their buttons and the tap prompt go on
// the HUD canvas. That is why the mode has two roots, which the controller must switch together.
void AddCharacterMode(Object& stage, LevelKit& kit, SelfieController& game, const SelfieTuning& tuning) {
  game._ModeAI = stage.Add("_ModeAI").Hidden();
  for (const Character& character : tuning.characters) {
    // Keeps a recipe for each character, so the controller can spawn a fresh face with its parts
    // unplaced on every change.
    game._aiCharators.push_back({character.type, MakeTemplate(BuildCharacter, character)});
  }
  Object& ui = kit.hud->Add("_ModeAIControls").Stretch().Hidden();
  game._ModeAIControls = ui;
  game._taptoplayTxt = ui.Add("_taptoplayTxt").Anchor(kBottom).At(0, kBannerHeight + 330).Size(900, 110);
  game._taptoplayTxt->With<Label>("TAP TO START", Outlined(96));
  game._taptoplayTxt->With<Idle>(Idle::Motion{.pulse = 0.06f, .seconds = 1});
  Object& row = ui.Add("characters").Anchor(kBottom).At(0, kBannerHeight + 140);
  const int count = Count(tuning.characters);
  for (int i = 0; i < count; ++i) {
    // Centres the row on its anchor: four buttons land at -354, -118, 118 and 354, with 36 units
    // between them. Dividing by 2.0f matters, since whole-number division would push an even row
    // off centre by half a step.
    game.elementPics.emplace_back(AddCharacterButton(row, tuning, i, (i - (count - 1) / 2.0f) * 236));
  }
}

// Returns the label, not the panel. SelfieCamera::Tell shows and hides the label's parent, so the
// label has to stay a direct child of the panel.
Label& AddNotice(Object& parent) {
  Object& panel = parent.Add("cameraNotice").Hidden().At(0, 0);
  Panel(panel, {720, 300});
  Label& text = panel.Add("txtNotice").Stretch(46).With<Label>("", Plain(54));
  text.style.wrap = true;
  return text;
}

// The camera mode's pieces, which either controller takes.
struct Booth {
  Ref<Object> mode;
  Ref<SelfieCamera> camera;
  Ref<Image> displayImage;
  std::vector<Ref<Image>> photos;  // the strips' pictures
  std::vector<Ref<Image>> backs;   // behind them, for the skin colour
  std::vector<Ref<ObjFaceMoveDown>> strips;
  Ref<Object> shapeFace;
  Ref<Image> swatch;
};

// Cuts the frame into bands, each a mask over its own full-size copy of the photo. With a frame
// 1000 high and bands of 400, 300 and 300, the middles come out at 300, -50 and -350.
void AddStrips(Object& frame, Booth& booth, const SelfieTuning& tuning) {
  Object& clip = frame.Add("strips").Stretch();
  clip.With<Mask>();
  float top = tuning.frame.y / 2;
  for (const Strip& band : tuning.strips) {
    const float middle = top - band.height / 2;
    top -= band.height;
    Object& object = clip.Add("ObjFaceMoveDown").Size(tuning.frame.x, band.height);
    object.With<Mask>();
    auto& strip = object.With<ObjFaceMoveDown>();
    strip._posPerfect = middle;
    // Waits 1280 units above its place, where the outer mask hides it. With bands that fill the
    // frame, a frame taller than 1280 would let the lowest one show before its fall.
    strip.Raise();
    // The opposite offset puts the picture's middle back on the frame's: a strip at 300 holds its
    // picture at -300. At rest the bands then join into one photo.
    Object& back = object.Add("recttransformBG").At(0, -middle).Size(tuning.frame);
    // White, so that the skin colour set later shows as it is.
    booth.backs.emplace_back(back.With<Image>(Sprite::White()));
    booth.photos.emplace_back(back.Add("photo").Stretch().With<Image>(Sprite(), Image::Fit::Cover));
    strip.recttransformBG = back;
    object.Add("edge").Anchor(kTop).Size(tuning.frame.x, 8).With<Image>().color = kWhite.WithAlpha(0.85f);
    object.Add("edge").Anchor(kBottom).Size(tuning.frame.x, 8).With<Image>().color = kWhite.WithAlpha(0.85f);
    // Placed on the frame at the resting height, outside the strip's mask and unaffected by its
    // movement.
    strip._fxPerfect = frame.Add("fxPerfect").At(0, middle).With<Particles>("ui/sparkle");
    booth.strips.emplace_back(strip);
  }
}

// The instruction may be empty, as in the camera-only scene; SelfieCamera checks for that before
// using it.
Booth AddBooth(Object& hud, const SelfieTuning& tuning, Ref<Label> instruction) {
  Booth booth;
  Object& mode = hud.Add("_ModePerson").Stretch();
  booth.mode = mode;
  Object& frame = mode.Add("frame").At(0, kFrameY).Size(tuning.frame);
  frame.Add("back").Stretch().With<Image>("selfie/booth_back");
  auto& camera = mode.With<SelfieCamera>();
  camera.frame = frame;
  Object& live = frame.Add("view").Stretch();
  live.With<Mask>();
  camera._imgCam = live.Add("_imgCam").Hidden().Size(tuning.frame).With<Image>(Sprite(), Image::Fit::Cover);
  camera._tex = "selfie/no_camera";
  booth.displayImage =
      live.Add("_displayImage").Hidden().Size(tuning.frame).With<Image>(Sprite(), Image::Fit::Cover);
  // The whole photo stays faintly visible as a guide to where each strip belongs.
  booth.displayImage->color = kWhite.WithAlpha(0.3f);
  AddStrips(frame, booth, tuning);
  booth.shapeFace =
      frame.Add("_shapeFace").At(0, -40).With<Image>("selfie/face_outline").SizeToSprite().Owner();
  frame.Add("border").Stretch(-34).With<Image>("selfie/booth_frame");
  camera.txtNotice = AddNotice(frame);
  camera.txtInstruction = instruction;
  camera.noCameraLine = tuning.lines.noCamera;
  camera.refusedLine = tuning.lines.refused;
  camera.busyLine = tuning.lines.busy;

  // Sits 140 units below the frame's lower edge, so it follows the tuned frame size. It stays
  // hidden until the camera delivers a usable picture.
  Object& capture = mode.Add("_captureButton").At(0, kFrameY - tuning.frame.y / 2 - 140).Hidden();
  camera._captureButton = RoundButton(capture, "ui/camera", Hue::Red);
  capture.SetScale(1.2f);
  Object& swatch = frame.Add("colorssss").Hidden().Anchor(kBottomRight).At(-70, 70).Size(96, 96);
  booth.swatch = swatch.With<Image>("selfie/swatch");
  swatch.Add("shine").Stretch().With<Image>("selfie/swatch_shine");
  booth.camera = camera;
  return booth;
}

void AddCameraMode(LevelKit& kit, SelfieController& game, const SelfieTuning& tuning) {
  Booth booth = AddBooth(kit.hud, tuning, kit.txtInstruction);
  booth.mode->SetActive(false);
  game._ModePerson = booth.mode;
  game.camera = booth.camera;
  game._displayImage = booth.displayImage;
  game._img = booth.photos;
  game.PartFaceDrop = booth.backs;
  game._objFaceMoveDowns = booth.strips;
  game._shapeFace = booth.shapeFace;
  game.colorssss = booth.swatch;
}

UIChooseModeSelfie& AddModePanel(LevelKit& kit, const SelfieTuning& tuning) {
  Object& root = AddScreen(kit.hud, "UIChooseModeSelfie");
  auto& panel = root.With<UIChooseModeSelfie>();
  panel.isStillWhileClosing = true;
  AddStill(root, 0.35f).isOverPlay = true;
  panel.BtnBackHome = RoundButton(root.Add("BtnBackHome").Anchor(kTopLeft).At(114, -114), "ui/home");
  // The challenge's overlay has its own Home in that corner.
  panel.BtnBackHome->SetActive(!LevelKit::IsChallenge());

  Object& card = PopIn(root.Add("panel").At(0, 40));
  Panel(card, {960, 1180});
  Ribbon(card.Add("title").Anchor(kTop), "Selfie Stack", 760);
  card.Add("txtQuestion").At(0, 380).With<Label>("Whose face will you build?", Plain(60));
  for (const auto& [name, x, picture] : {std::tuple("pictureCamera", -220.0f, "selfie/mode_camera"),
                                         {"pictureCharacter", 220.0f, "selfie/mode_character"}}) {
    Object& shown = card.Add(name).At(x, 90);
    shown.With<Image>(picture).SizeToSprite();
    // Half a phase apart, so the two pictures do not sway in step.
    shown.With<Idle>(Idle::Motion{.pulse = 0.03f, .sway = 3, .seconds = 2.4f, .phase = x > 0 ? 0.5f : 0});
  }
  panel._cameraButton =
      TextButton(card.Add("_cameraButton").At(-220, -250), "CAMERA", Hue::Blue, {400, 180}, "ui/camera");
  panel._otherButton =
      TextButton(card.Add("_otherButton").At(220, -250), "CHARACTER", Hue::Green, {400, 180});
  panel.txtCameraNote = card.Add("txtCameraNote").At(0, -420).Size(860, 120).With<Label>("", Plain(44, kRed));
  panel.txtCameraNote->style.wrap = true;
  panel.noCameraNote = tuning.lines.noCameraNote;
  panel.refusedNote = tuning.lines.refusedNote;
  return panel;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<SelfieTuning>("selfie");
  // The controller takes the first character button without checking that there is one. The tuning
  // also needs a DOG, the character spawned first and used in place of any type that has no entry.
  if (tuning.characters.empty() || tuning.strips.empty())
    throw std::runtime_error("selfie: no characters or strips");
  auto [kit, stage, game] =
      AddGameStage<SelfieController>(scene, "SelfieController", tuning.kit, tuning.backdrop, px);
  kit.txtInstruction->Owner().SetY(kInstructionY);
  AddCharacterMode(stage, kit, game, tuning);
  AddCameraMode(kit, game, tuning);
  // In a challenge the button moves 148 units down, clear of the overlay's Home in that corner.
  Object& back = kit.hud->Add("btnBackModes").Anchor(kTopLeft).At(114, LevelKit::IsChallenge() ? -262 : -114);
  back.SetScale(0.8f);
  game.btnBackModes = RoundButton(back, "ui/left", Hue::Blue);
  back.Add("txtLabel").At(0, -96).With<Label>("MODES", Outlined(46));
  game._uichooseMode = AddModePanel(kit, tuning);
}

void BuildCameraOnlyScene(Scene& scene) {
  const auto& tuning = scene.Data<SelfieTuning>("selfie");
  Object& stage = AddStage(scene, "SelfiePersionController");
  AddBackdrop(stage, tuning.backdrop, px);
  Object& hud = scene.Add("canvas").With<Canvas>().Owner();
  // There is no level kit here, so no instruction line is passed. This controller samples no skin
  // colour either: the strip backs stay white and the swatch hidden.
  const Booth booth = AddBooth(hud, tuning, {});
  auto& game = stage.With<SelfiePersionController>();
  game.camera = booth.camera;
  game._displayImage = booth.displayImage;
  game._img = booth.photos;
  game._objFaceMoveDowns = booth.strips;
  game._shapeFace = booth.shapeFace;
}

}  // namespace Selfie
