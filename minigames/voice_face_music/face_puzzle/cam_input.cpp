#include "minigames/voice_face_music/face_puzzle/cam_input.h"

#include "engine/base/log.h"
#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"
#include "minigames/voice_face_music/face_puzzle/screens.h"
#include "platform/platform.h"
#include "shell_ui/kit/permission.h"

namespace Minigame::Kovra {
namespace {

constexpr Vec2i kRequestedSize{1920, 1080};

bool IsAllowed() { return Platform::Get().permissions->IsGranted(Platform::kCameraPermission); }

void Warn(bool isShown, const std::string& line = {}) {
  FacePuzzleManager::Instance()->UIControl->ShowWarning(isShown, line);
}

// A picture shows only within the window's oval, which fills `box`. Upright, it is cut to the oval as it is
// drawn, so that what lies outside is neither drawn nor filled; turned sideways, which a cut cannot follow,
// the window's mask hides what lies outside.
void ShowInWindow(SpriteView& picture, Vec2 box, bool isSideways) {
  picture.hole = isSideways ? Hole{} : Hole::OutsideOval(Rect::Around(Vec2(0), box));
  picture.masking = isSideways ? Drawable::Masking::Inside : Drawable::Masking::None;
}

}  // namespace

FacePuzzleCamInput::FacePuzzleCamInput() = default;
FacePuzzleCamInput::~FacePuzzleCamInput() = default;

void FacePuzzleCamInput::Init() {
  // There is no point in asking for a camera that is not there.
  if (Platform::Get().cameras->Devices().empty()) return Warn(true, noCameraLine);
  if (!IsAllowed()) return AskCameraPermission();
  imgCam->SetActive(true);
  InitializeCamera();
}

void FacePuzzleCamInput::AskCameraPermission() {
  Pelquin::AskPermission(*this, Platform::kCameraPermission, [this](bool granted) {
    if (!granted) {
      Log::Warning("Permission {} Denied", Platform::kCameraPermission);
      return Warn(true, refusedLine);
    }
    AfterUnscaled(0, [this] {
      Warn(false);
      imgCam->SetActive(true);
      InitializeCamera();
    });
  });
}

void FacePuzzleCamInput::InitializeCamera() {
  isOpenCamera = true;
  Platform::Cameras& cameras = *Platform::Get().cameras;
  const std::vector<Platform::CameraDevice> devices = cameras.Devices();
  const auto front = std::ranges::find(devices, true, &Platform::CameraDevice::frontFacing);
  if (front != devices.end()) {
    webcamTexture.reset();  // a camera serves one feed at a time
    webcamTexture = cameras.Open(front->name, kRequestedSize);
    webcamTexture->Play();
    AdjustAspectRatio();
  } else if (!webcamTexture) {
    webcamTexture = cameras.Open("", kRequestedSize);
    webcamTexture->Play();
  }
  if (!webcamTexture->IsPlaying()) Warn(true, noCameraLine);
}

// Covers the display box with the picture, mirrored as a front camera shows it, cropping what overflows.
void FacePuzzleCamInput::AdjustAspectRatio() {
  const int angle = webcamTexture->RotationAngle();
  imgCam->Owner().SetRotation({webcamTexture->IsVerticallyMirrored() ? 0 : 180, 180, angle});
  const Vec2i frame = webcamTexture->Frame().size;
  const float ratio = static_cast<float>(frame.x) / frame.y;
  const Vec2 box = displayBox->Size();
  const bool isSideways = std::abs(angle) % 180 == 90;
  const float p = isSideways ? box.x : box.y;
  const float q = isSideways ? box.y : box.x;
  imgCam->Owner().Size(ratio * p > q ? Vec2(ratio * p, p) : Vec2(q, q / ratio));
  ShowInWindow(*imgCam, box, isSideways);
}

bool FacePuzzleCamInput::IsReady() const { return webcamTexture && webcamTexture->IsPlaying(); }

void FacePuzzleCamInput::OnFrame() {
  if (!webcamTexture || !webcamTexture->Poll()) return;
  imgCam->sprite.SetPicture(webcamTexture->Frame());
  if (glass) glass->SetActive(false);
  AdjustAspectRatio();  // the device may have changed its size
}

Routine FacePuzzleCamInput::Capture() {
  co_await EndOfFrame();
  if (!webcamTexture) co_return;
  // The window shows only the middle of the picture, as the display box crops it; the rest need not be kept
  // or drawn. The same number of pixels goes from each side, so that the middle stays where it was.
  const Picture& frame = webcamTexture->Frame();
  const Vec2 box = displayBox->Size(), drawn = imgCam->Owner().Size();
  const bool isSideways = std::abs(webcamTexture->RotationAngle()) % 180 == 90;
  const Vec2 shown = glm::min(Vec2(1), (isSideways ? Vec2(box.y, box.x) : box) / drawn);
  const Vec2i cut = Vec2i(glm::floor(Vec2(frame.size) * (1.0f - shown) / 2.0f + 0.01f));  // whole pixels
  const Vec2i kept = frame.size - 2 * cut;
  const Sprite photo = Sprite::FromPicture(frame.Cropped(cut, kept));
  for (SpriteView& image : captureImages) {
    image.sprite = photo;
    image.Owner().Size(drawn * Vec2(kept) / Vec2(frame.size)).SetRotation(imgCam->Owner().Rotation());
    ShowInWindow(image, box, isSideways);
    image.SetActive(true);
  }
  if (glass) glass->SetActive(false);
  webcamTexture.reset();
  Owner().SetActive(false);
}

void FacePuzzleCamInput::OnDestroy() { webcamTexture.reset(); }

}  // namespace Minigame::Kovra
