/*
 * Runs the selfie game: the camera, the falling pieces and the panel that chooses the mode.
 * SelfieController clears the last mode before it sets up the next, then either spawns a character
 * or starts SelfieCamera and waits for a photo. From there each tap drops the current piece and
 * advances to the next, until the last one wins the level. The current piece, _indexMove and
 * _isCanMove carry that progress and have to change together. SelfiePersionController plays the
 * same photo strips alone, without modes or a win. Both controllers share one hold on the frame
 * rate.
 */
#include "minigames/voice_face_music/selfie/selfie.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "core/ui_ulti.h"
#include "core/vibration.h"
#include "engine/app/app.h"
#include "platform/platform.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/device_camera.h"
#include "shell_ui/kit/permission.h"
#include "shell_ui/style.h"

using Pelquin::GameManager;

namespace Selfie {
namespace {

// A strip falls 800 units a second and its perfect window is 10 units tall. At 60 frames a second
// it would move 13.3 units a frame and could jump the window; at 300 it moves about 2.7.
constexpr int kPlayFrameRate = 300;
constexpr int kSelectionHaptic = 15;  // milliseconds: a light tick
// A feed this narrow or narrower is taken as not having reported its true size yet.
constexpr int kLeastAdjustableWidth = 100;
constexpr double kFirstFrameSeconds = 4;

bool IsCameraAllowed() { return Platform::Get().permissions->IsGranted(Platform::kCameraPermission); }

// Shared by the camera, which records a refusal, and the mode panel, which explains it.
CameraAnswers& Answers() { return PerRun<CameraAnswers>(); }

// The colour of one pixel, whose bytes are red, green, blue and alpha from the lowest.
Color ColorOf(uint32_t pixel) {
  // For 0xFF0080FF the lowest byte gives red 1, the next green 0.5 and the third blue 0. The shift
  // binds tighter than the mask. The pixel's own alpha is ignored.
  return {(pixel & 255) / 255.0f, (pixel >> 8 & 255) / 255.0f, (pixel >> 16 & 255) / 255.0f, 1};
}

// A pixel counted from the lower left, the nearest one inside the picture.
Color PixelAt(const Picture& picture, Vec2i at) {
  // Needs a picture with at least one pixel, or the upper limit would fall below the lower.
  const Vec2i inside = glm::clamp(at, Vec2i(0), picture.size - 1);
  // Rows are stored from the top while y counts from the bottom. In a picture 4 wide and 3 high,
  // the pixel (1, 0) is at (3 - 1 - 0) * 4 + 1 = 9, in the last row.
  return ColorOf(picture.pixels[(picture.size.y - 1 - inside.y) * picture.size.x + inside.x]);
}

// Puts the photo into the picture and the strips, and lets the first strip fall.
void ShowPhoto(const Sprite& photo, Image& display, const std::vector<Ref<Image>>& strips,
               const std::vector<Ref<ObjFaceMoveDown>>& pieces, bool sizesStrips) {
  display.sprite = photo;
  for (Image& strip : strips) strip.sprite = photo;
  if (sizesStrips) {
    for (ObjFaceMoveDown& piece : pieces) piece.SetSizeBG(display.Owner());
  }
  display.SetActive(true);
}

// Play runs at a high frame rate, and the shell's comes back once no controller of either kind is left.
struct FrameRateHold {
  int holders = 0;
  int shellRate = 0;

  void Take() {
    // Read by the first holder only; a second one would save the play rate as the shell's. If a
    // new controller arrives before the old one leaves, the count goes 1, 2, 1 and the rate stays
    // up.
    if (holders++ == 0) shellRate = App::TargetFrameRate();
    App::SetTargetFrameRate(kPlayFrameRate);
  }
  void Give() {
    if (holders > 0 && --holders == 0) App::SetTargetFrameRate(shellRate);
  }
};

FrameRateHold& FrameRate() { return PerRun<FrameRateHold>(); }

// The creation and destruction rule of both controllers.
template <class Controller>
void Claim(Controller& self, bool& holdsFrameRate) {
  // A second controller removes itself before it takes a hold, so its Release neither gives back a
  // frame rate it never took nor clears the first one's place.
  if (Controller::Ins() && Controller::Ins() != &self) return self.Owner().DestroyNow();
  Controller::Ins() = &self;
  holdsFrameRate = true;
  FrameRate().Take();
}

template <class Controller>
void Release(Controller& self, bool& holdsFrameRate) {
  // The exchange makes the hold go back once, even if Release were to run again.
  if (std::exchange(holdsFrameRate, false)) FrameRate().Give();
  if (Controller::Ins() == &self) Controller::Ins() = {};
}

}  // namespace

SelfieCamera::SelfieCamera() = default;
SelfieCamera::~SelfieCamera() = default;

// Ends in one of three ways: a notice when there is no device, an immediate start when permission
// is already given, or a question whose answer arrives later. The notice and the button are reset
// first, so nothing from an earlier try remains.
void SelfieCamera::StartCamera() {
  Tell("");
  _captureButton->SetActive(false);
  // There is no point in asking for a camera that is not there.
  if (Platform::Get().cameras->Devices().empty()) return ShowNoCamera(noCameraLine);
  if (IsCameraAllowed()) {
    _imgCam->SetActive(true);
    return InitializeCamera();
  }
  // An answer that comes after the player has gone back to the modes starts nothing.
  Pelquin::AskPermission(*this, Platform::kCameraPermission, [this, asked = ++attempt_](bool granted) {
    if (asked != attempt_) return;
    if (!granted) {
      Log::Warning("Permission {} Denied", Platform::kCameraPermission);
      Answers().refused = true;
      return Tell(refusedLine);
    }
    Answers().refused = false;
    AfterUnscaled(0, [this, asked] {
      // Checked a second time because StopCamera may have run between the answer and this delayed
      // start.
      if (asked != attempt_) return;
      _imgCam->SetActive(true);
      InitializeCamera();
    });
  });
}

void SelfieCamera::InitializeCamera() {
  Platform::Cameras& cameras = *Platform::Get().cameras;
  const std::vector<Platform::CameraDevice> devices = cameras.Devices();
  const auto front = std::ranges::find(devices, true, &Platform::CameraDevice::frontFacing);
  // Only a front camera will do, so a device with just a rear one is treated as having none.
  if (front == devices.end()) return ShowNoCamera(noCameraLine);
  _webcamTexture = cameras.Open(front->name, kRequestedSize);
  _webcamTexture->Play();
  if (!_webcamTexture->IsPlaying()) return ShowNoCamera(busyLine);
  // Ends the wait of an earlier feed, so that one routine at most is sizing the picture.
  adjusting_.Stop();
  adjusting_ = Start(AdjustAspectRatio());
}

// The feed gives its true size only with its first frames. A camera that gives none in good time is as good
// as busy, and the player is told so rather than left waiting.
Routine SelfieCamera::AdjustAspectRatio() {
  const double giveUpAt = Time::RealNow() + kFirstFrameSeconds;
  co_await WaitUntil{[this, giveUpAt] {
    return (Live() && Live()->size.x > kLeastAdjustableWidth) || Time::RealNow() > giveUpAt;
  }};
  // The wait ends on a good size or on the time limit, so the size is tested again to tell which.
  // A feed that stopped meanwhile also lands here.
  if (!Live() || Live()->size.x <= kLeastAdjustableWidth) co_return ShowNoCamera(busyLine);
  const int angle = _webcamTexture->RotationAngle();
  // A half turn about y mirrors the picture, as the player expects of a front camera.
  _imgCam->Owner().SetRotation({_webcamTexture->IsVerticallyMirrored() ? 0 : 180, 180, angle});
  Vec2 box = frame->Size();
  // A quarter turn exchanges width and height. For a frame of 900 by 1100 and an angle of 90 or
  // 270, the picture is sized 1100 by 900 and fills the frame once turned.
  if (std::abs(angle) % 180 == 90) std::swap(box.x, box.y);
  Pelquin::Utilities::UIUlti::SetSize(_imgCam->Owner(), box);
  // Shown only now, so the player is not offered a photo before there is a real picture to take.
  _captureButton->SetActive(true);
  Animate(_captureButton).Scale(0, 0.3f).From().Eased(Ease::OutBack);
}

// Only the drawn picture shows, and there is nothing to photograph.
void SelfieCamera::ShowNoCamera(const std::string& line) {
  _webcamTexture.reset();
  _imgCam->SetActive(true);
  _imgCam->sprite = _tex;
  // Undoes any mirroring left by an earlier feed, which would turn the drawn picture round as
  // well.
  _imgCam->Owner().SetRotation(Vec3(0));
  Tell(line);
}

void SelfieCamera::StopCamera() {
  // Makes any permission answer still on its way out of date, since the callbacks compare their
  // own number with this one.
  ++attempt_;
  adjusting_.Stop();
  _webcamTexture.reset();
  _imgCam->SetActive(false);
  _imgCam->sprite = {};
  _captureButton->SetActive(false);
}

// The picture belongs to the open feed, so the pointer must not be kept past StopCamera or
// ShowNoCamera, which both release it.
const Picture* SelfieCamera::Live() const {
  return _webcamTexture && _webcamTexture->IsPlaying() ? &_webcamTexture->Frame() : nullptr;
}

// The notice and the instruction take turns: a line of text shows the first and hides the second,
// and an empty line does the reverse.
void SelfieCamera::Tell(const std::string& line) {
  txtNotice->text = line;
  txtNotice->Owner().Parent()->SetActive(!line.empty());
  if (txtInstruction) txtInstruction->SetActive(line.empty());
}

void SelfieCamera::OnFrame() {
  if (_webcamTexture && _webcamTexture->Poll()) ShowCameraFrame(*_imgCam, _webcamTexture->Frame());
}

void SelfieController::OnCreate() { Claim(*this, holdsFrameRate_); }
void SelfieController::OnDestroy() { Release(*this, holdsFrameRate_); }

void SelfieController::OnStart() {
  kit->Begin();
  btnBackModes->clicked.Add(*this, &SelfieController::BackToModes);
  camera->_captureButton->clicked.Add(*this, &SelfieController::CaptureAndDisplay);
  // ChooseMode and BackToModes keep the choice in the GameManager, outside this scene. A scene
  // that starts with a mode already set skips the panel and goes straight into play.
  switch (GameManager::Instance()->MINIGAME_CURRENT_MODE) {
    case MINIGAME_CURRENT_MODE::NONE:
      return BackToModes();
    case MINIGAME_CURRENT_MODE::VOICE:
      typeModeSelfie = TypeModeSelfie::PERSON;
      break;
    case MINIGAME_CURRENT_MODE::TAP:
      typeModeSelfie = TypeModeSelfie::AI;
      break;
  }
  _uichooseMode->Show(false, false);
  Initialize();
}

void SelfieController::ChooseMode(TypeModeSelfie mode) {
  if (kit->isDoneGame) return;
  typeModeSelfie = mode;
  Initialize();
  _uichooseMode->Show(false, true);
  GameManager::Instance()->MINIGAME_CURRENT_MODE =
      mode == TypeModeSelfie::PERSON ? MINIGAME_CURRENT_MODE::VOICE : MINIGAME_CURRENT_MODE::TAP;
}

// Puts away whatever the last mode left: the camera, the photo, the character and the falling pieces.
void SelfieController::Clear() {
  camera->StopCamera();
  if (aiClone) aiClone->Owner().DestroyNow();
  aiClone = {};
  // These references point at parts of the character just destroyed, so they are dropped with it.
  _objFaceMoveDownAI.clear();
  _currentobectMoveDownAI = {};
  _currentobectMoveDown = {};
  for (ObjFaceMoveDown& strip : _objFaceMoveDowns) {
    strip.IsMove = strip.IsStop = false;
    strip.Raise();
  }
  _displayImage->SetActive(false);
  colorssss->SetActive(false);
  // CaptureAndDisplay refuses to run while a photo is held, so emptying this is what allows the
  // next one.
  texture2D = {};
  colorTexture = {};
  _isCanMove = false;
  _indexMove = 0;
}

void SelfieController::BackToModes() {
  if (kit->isDoneGame) return;
  Clear();
  // With no mode set, OnFrame ignores taps while the panel is up.
  typeModeSelfie = TypeModeSelfie::NONE;
  GameManager::Instance()->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::NONE;
  _ModePerson->SetActive(false);
  _ModeAI->SetActive(false);
  _ModeAIControls->SetActive(false);
  btnBackModes->SetActive(false);
  kit->txtInstruction->Owner().SetActive(false);
  _uichooseMode->Show(true, true);
}

void SelfieController::Initialize() {
  Clear();
  btnBackModes->SetActive(true);
  kit->txtInstruction->Owner().SetActive(true);
  if (typeModeSelfie == TypeModeSelfie::AI) {
    _ModePerson->SetActive(false);
    _ModeAI->SetActive(true);
    _ModeAIControls->SetActive(true);
    kit->txtInstruction->text = "Stop each part where it fits!";
    // Init picks up unlocks earned since the last visit, and every button is released before the
    // first is marked.
    for (ElementPics& button : elementPics) {
      button.Init();
      button.DeSellect();
    }
    // The DOG is spawned and the first button selected independently, so the two agree only while
    // the DOG comes first in the tuning.
    SpawnCharactorAI(TypeCharactorAI::DOG);
    _taptoplayTxt->SetActive(true);
    CurrentElementPic = elementPics.front();
    CurrentElementPic->Sellect();
    return;
  }
  _ModePerson->SetActive(true);
  _ModeAI->SetActive(false);
  _ModeAIControls->SetActive(false);
  kit->txtInstruction->text = "Fit your face in the frame and snap!";
  _shapeFace->SetActive(true);
  // Comes after the instruction is shown, because the camera may have to hide it again behind a
  // notice.
  camera->StartCamera();
  if (!_objFaceMoveDowns.empty()) _currentobectMoveDown = _objFaceMoveDowns.front();
}

const Template<AICharactorFace>* SelfieController::GetAICharactorOfType(TypeCharactorAI type) const {
  const auto info = std::ranges::find(_aiCharators, type, &CharactorAIInfo::typeCharactorAI);
  return info == _aiCharators.end() ? nullptr : &info->aiCharactorFace;
}

void SelfieController::SpawnCharactorAI(TypeCharactorAI type) {
  const Template<AICharactorFace>* face = GetAICharactorOfType(type);
  if (!face) face = GetAICharactorOfType(TypeCharactorAI::DOG);
  aiClone = Spawn(*face, *_ModeAI);
  _objFaceMoveDownAI = aiClone->ObjectsFaceMoveDownAI;
  // _indexMove must already be 0 here; Clear and ChangeCharacterAI both reset it before they lead
  // to this call. A character without parts leaves no current piece.
  _currentobectMoveDownAI = _indexMove < Count(_objFaceMoveDownAI) ? _objFaceMoveDownAI[_indexMove] : nullptr;
  Animate(aiClone).Punch({0.08f, 0.08f}, 0.4f);
}

// Works in the middle of a fall too: progress is thrown away, a new face is spawned, and the next
// tap starts it from the first part.
void SelfieController::ChangeCharacterAI(TypeCharactorAI type) {
  if (kit->isDoneGame || typeModeSelfie != TypeModeSelfie::AI) return;
  _indexMove = 0;
  if (aiClone) aiClone->Owner().DestroyNow();
  SpawnCharactorAI(type);
  _taptoplayTxt->SetActive(true);
  _isCanMove = false;
}

void SelfieController::CaptureAndDisplay() {
  if (kit->isDoneGame || texture2D || !camera->IsLive()) return;
  // Copied before StopCamera releases the feed. The copy also serves the later colour lookups.
  colorTexture = *camera->Live();
  texture2D = Sprite::FromPicture(colorTexture);
  // The photo is shown as the live picture was, mirrored.
  for (Image& image : _img) image.Owner().SetRotation(camera->_imgCam->Owner().Rotation());
  _displayImage->Owner().SetRotation(camera->_imgCam->Owner().Rotation());
  ShowPhoto(texture2D, *_displayImage, _img, _objFaceMoveDowns, true);
  camera->StopCamera();
  _shapeFace->SetActive(false);
  kit->txtInstruction->text = "Stop each strip where it fits!";
  Play(Sound::Shutter);
  _isCanMove = true;
  if (_currentobectMoveDown) {
    _currentobectMoveDown->IsMove = true;
    Play(Sound::Whoosh);
  }
  GetColorAtPointer();
}

Color SelfieController::SkinColorOf(const Picture& photo) {
  constexpr int kPatch = 4;  // pixels either side
  // A picture with fewer pixels than its size promises would be read past its end. White is
  // returned instead, which leaves the tinted images unchanged.
  if (photo.size.x <= 0 || photo.size.y <= 0 || Count(photo.pixels) < photo.size.x * photo.size.y)
    return kWhite;
  // Just below the middle, on the cheeks and the nose.
  const Vec2i middle(photo.size.x / 2, photo.size.y * 9 / 20);
  Color sum{0, 0, 0, 0};
  int count = 0;
  // Averages 9 by 9 pixels, 81 in all, so that one odd pixel counts for little. Near the edge of a
  // tiny photo PixelAt repeats the border, and the count stays 81.
  for (int y = middle.y - kPatch; y <= middle.y + kPatch; ++y) {
    for (int x = middle.x - kPatch; x <= middle.x + kPatch; ++x) {
      sum = sum + PixelAt(photo, {x, y});
      ++count;
    }
  }
  return (sum * (1.0f / count)).WithAlpha(1);
}

void SelfieController::GetColorAtPointer() {
  if (colorTexture.pixels.empty()) return Log::Warning("No photo to take a colour from");
  const Color skin = SkinColorOf(colorTexture);
  colorssss->color = skin;
  colorssss->SetActive(true);
  Animate(colorssss).Scale(0, 0.35f).From().Eased(Ease::OutBack);
  for (Image& image : PartFaceDrop) image.color = skin;
}

void SelfieController::OnClick() {
  if (colorTexture.pixels.empty()) return;
  const Object& shown = _displayImage->Owner();
  // The photo covers its box, so it is shown larger than the box along one side.
  const Vec2 size(colorTexture.size);
  // A 640 by 480 photo in a 900 by 900 box is scaled by the larger ratio, 1.875, to 1200 by 900.
  // With a centred pivot, a point 300 right of the middle gives 0.5 + 300 / 1200 = 0.75, which is
  // pixel column 480.
  const Vec2 whole = size * std::max(shown.Size().x / size.x, shown.Size().y / size.y);
  const Vec2 point = shown.ToLocal(FromScreen(shown, Input::Position()));
  colorssss->color = PixelAt(colorTexture, Vec2i((shown.Pivot() + point / whole) * size));
}

void SelfieController::ShowColor(int x, int y) {
  if (const Picture* live = camera->Live()) colorssss->color = PixelAt(*live, {x, y});
}

void SelfieController::OnFrame() {
  if (!kit->Tapped() || typeModeSelfie == TypeModeSelfie::NONE) return;
  Pelquin::SoundManager::Instance()->PlaySoundButton();
  Vibration::Vibrate(kSelectionHaptic);
  if (typeModeSelfie == TypeModeSelfie::AI) {
    // The first tap only starts the game and stops nothing. In camera mode the photo does this
    // job, so taps before it make a sound and a tick but move no strip.
    if (!_isCanMove) {
      _taptoplayTxt->SetActive(false);
      _isCanMove = true;
      if (_currentobectMoveDownAI) _currentobectMoveDownAI->IsMove = true;
      aiClone->StartGame();
      Play(Sound::Whoosh);
      return;
    }
    if (_currentobectMoveDownAI && _indexMove < Count(_objFaceMoveDownAI)) {
      Drop(*_currentobectMoveDownAI);
      Advance();
    }
    return;
  }
  if (_isCanMove && _currentobectMoveDown && _indexMove < Count(_objFaceMoveDowns)) {
    Drop(*_currentobectMoveDown);
    Advance();
  }
}

// The piece is halted before it is judged. The result only chooses the sound and the sparkle: a
// piece that misses stays where it stopped and play goes on. Must run before Advance, since the
// sound's second argument uses the current index, reaching 1.10 for the third piece.
void SelfieController::Drop(ObjFaceMoveDown& strip) {
  strip.IsStop = true;
  Play(strip.CheckPerfect() ? Sound::Perfect : Sound::Drop, 1 + 0.05f * _indexMove);
  Animate(strip).Punch({0.04f, -0.12f}, 0.25f);
}

void SelfieController::Drop(ObjectFaceMoveDownAI& part) {
  part.IsStop = true;
  Play(part.CheckPerfect() ? Sound::Perfect : Sound::Drop, 1 + 0.05f * _indexMove);
  Animate(part).Punch({0.1f, -0.14f}, 0.3f);
}

// With three strips, the first two drops send the next one falling, and the third raises the index
// to 3, clears the current piece and wins. Later taps then find nothing to drop.
void SelfieController::Advance() {
  ++_indexMove;
  const bool isAI = typeModeSelfie == TypeModeSelfie::AI;
  const int count = isAI ? Count(_objFaceMoveDownAI) : Count(_objFaceMoveDowns);
  if (_indexMove < count) {
    if (isAI) {
      _currentobectMoveDownAI = _objFaceMoveDownAI[_indexMove];
      _currentobectMoveDownAI->IsMove = true;
    } else {
      _currentobectMoveDown = _objFaceMoveDowns[_indexMove];
      _currentobectMoveDown->IsMove = true;
    }
    Play(Sound::Whoosh, 1 + 0.04f * _indexMove);
    return;
  }
  _currentobectMoveDownAI = {};
  _currentobectMoveDown = {};
  if (kit->Win()) btnBackModes->SetActive(false);
}

void UIChooseModeSelfie::OnCreate() {
  _otherButton->clicked.Add(*this, [] { SelfieController::Ins()->ChooseMode(TypeModeSelfie::AI); });
  _cameraButton->clicked.Add(*this, [] { SelfieController::Ins()->ChooseMode(TypeModeSelfie::PERSON); });
  BtnBackHome->clicked.Add(*this, &UIChooseModeSelfie::OnClickBtnHome);
}

// Refreshes on opening, so the camera button and note are right at once and need not wait for the
// next timed check.
void UIChooseModeSelfie::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (isShow) Refresh();
}

// A camera can be plugged in, or the permission given, while the panel is up.
void UIChooseModeSelfie::OnFrame() {
  constexpr double kCheckSeconds = 0.5;
  // Uses real time, so the check goes on twice a second whatever the game's own clock does.
  if (!isShow || Time::RealNow() < checkedAt_ + kCheckSeconds) return;
  Refresh();
}

void UIChooseModeSelfie::Refresh() {
  checkedAt_ = Time::RealNow();
  const bool hasCamera = !Platform::Get().cameras->Devices().empty();
  SetUsable(*_cameraButton, hasCamera, Hue::Blue);
  // A missing camera takes precedence over an earlier refusal. The expression yields a new string,
  // which the reference keeps alive to the end of the method. A refusal leaves the button usable,
  // so the player can be asked again.
  const std::string& note = !hasCamera ? noCameraNote : Answers().refused ? refusedNote : std::string();
  txtCameraNote->text = note;
  txtCameraNote->SetActive(!note.empty());
}

void UIChooseModeSelfie::OnClickBtnHome() {
  Store::SetInt("isPlaying", 0);
  Pelquin::SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadHome();
  Pelquin::PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

void SelfiePersionController::OnCreate() { Claim(*this, holdsFrameRate_); }
void SelfiePersionController::OnDestroy() { Release(*this, holdsFrameRate_); }

void SelfiePersionController::OnStart() {
  camera->StartCamera();
  camera->_captureButton->clicked.Add(*this, &SelfiePersionController::CaptureAndDisplay);
  _displayImage->SetActive(false);
  if (!_objFaceMoveDowns.empty()) _currentobectMoveDown = _objFaceMoveDowns.front();
}

void SelfiePersionController::CaptureAndDisplay() {
  // Nothing here sets _isCanMove back, so the scene takes a single photo.
  if (_isCanMove || !camera->IsLive()) return;
  // The strips are not resized, as AddStrips already gave their pictures the frame's size, which
  // the display shares.
  ShowPhoto(Sprite::FromPicture(*camera->Live()), *_displayImage, _img, _objFaceMoveDowns, false);
  camera->StopCamera();
  _shapeFace->SetActive(false);
  _isCanMove = true;
  if (_currentobectMoveDown) _currentobectMoveDown->IsMove = true;
}

void SelfiePersionController::OnFrame() {
  if (!Ui::PressedOutside() || !_isCanMove || !_currentobectMoveDown ||
      _indexMove >= Count(_objFaceMoveDowns))
    return;
  _currentobectMoveDown->IsStop = true;
  _currentobectMoveDown->CheckPerfect();
  // The index moves on before the comparison, so after the last strip it equals the count and the
  // current strip is cleared. The scene then rests on the finished photo, with no win to report.
  if (++_indexMove < Count(_objFaceMoveDowns)) {
    _currentobectMoveDown = _objFaceMoveDowns[_indexMove];
    _currentobectMoveDown->IsMove = true;
  } else {
    _currentobectMoveDown = {};
  }
}

}  // namespace Selfie
