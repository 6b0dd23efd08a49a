/*
 * Shows the device's camera in an image behind the play. Init checks the permission, asking for it
 * if need be, and StartFeed opens a camera and fits the image to it; from then on OnFrame copies
 * new frames in until TurnOff drops the feed. The TurnOnCam flag of GameManager remembers that the
 * view is on, and BtnCamera reads it at its start to open the view again.
 */
#include "shell_ui/device_camera.h"

#include "core/game_manager.h"
#include "core/ui_ulti.h"
#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "platform/platform.h"
#include "shell_ui/kit/permission.h"
#include "shell_ui/style.h"

using Pelquin::GameManager;

namespace {

constexpr Vec2i kRequestedSize{1920, 1080};

bool IsAllowed() { return Platform::Get().permissions->IsGranted(Platform::kCameraPermission); }

}  // namespace

DeviceCamera::DeviceCamera() = default;
// Defined here because the header only declares CameraFeed, and unique_ptr needs the full type to
// delete it.
DeviceCamera::~DeviceCamera() = default;

void DeviceCamera::Init() {
  if (!IsAllowed()) return GameManager::Instance()->WhenLevelShown(*this, [this] { AskCameraPermission(); });
  imgCam->SetActive(true);
  InitializeCamera();
}

void DeviceCamera::AskCameraPermission() {
  Pelquin::AskPermission(*this, Platform::kCameraPermission, [this](bool granted) {
    if (!granted) return Log::Warning("Permission {} Denied", Platform::kCameraPermission);
    // Runs on unscaled time, so a paused game does not hold the camera back.
    AfterUnscaled(0, [this] {
      imgCam->SetActive(true);
      InitializeCamera();
    });
  });
}

void DeviceCamera::InitializeCamera() {
  isOpenCamera = true;
  GameManager::Instance()->TurnOnCam = 1;
  StartFeed(true);
}

void DeviceCamera::InitializeCameraNotFace() { StartFeed(false); }

void DeviceCamera::ChangeCam() {
  if (!IsAllowed()) return;
  isNotCamFace = !isNotCamFace;
  // The flag is flipped first and then names the side to open.
  isNotCamFace ? InitializeCameraNotFace() : InitializeCamera();
}

void DeviceCamera::TurnOff() {
  isOpenCamera = false;
  GameManager::Instance()->TurnOnCam = 0;
  imgCam->SetActive(false);
  imgCam->sprite = {};
  // Dropping the feed also stops the work in OnFrame, which tests for it.
  webcamTexture.reset();
}

// Without a camera that faces that way, a running feed goes on and otherwise the default camera serves.
void DeviceCamera::StartFeed(bool frontFacing) {
  Platform::Cameras& cameras = *Platform::Get().cameras;
  const std::vector<Platform::CameraDevice> devices = cameras.Devices();
  const auto device = std::ranges::find(devices, frontFacing, &Platform::CameraDevice::frontFacing);
  if (device == devices.end() && webcamTexture) return;
  webcamTexture.reset();  // a camera serves one feed at a time
  // An empty name asks for the default camera.
  webcamTexture = cameras.Open(device == devices.end() ? "" : device->name, kRequestedSize);
  webcamTexture->Play();
  AdjustAspectRatio();
}

void DeviceCamera::AdjustAspectRatio() {
  const int angle = webcamTexture->RotationAngle();
  imgCam->Owner().SetRotation({webcamTexture->IsVerticallyMirrored() ? 0 : 180, 0, angle});

  Vec2 box = displayBox->Size();
  // At a quarter turn the picture's width runs along the box's height, so the box is compared with
  // its sides swapped.
  if (std::abs(angle) % 180 == 90) std::swap(box.x, box.y);
  const float ratio = static_cast<float>(webcamTexture->Frame().size.x) / webcamTexture->Frame().size.y;
  // Takes the smallest size with the frame's shape that covers the box. A 1920x1080 frame,
  // unturned, over a 1080x1920 box becomes about 3413x1920: the height fits and the width runs
  // over.
  Pelquin::Utilities::UIUlti::SetSize(
      imgCam->Owner(), ratio * box.y > box.x ? Vec2(ratio * box.y, box.y) : Vec2(box.x, box.x / ratio));
}

void DeviceCamera::OnFrame() {
  if (webcamTexture && webcamTexture->Poll()) ShowCameraFrame(*imgCam, webcamTexture->Frame());
}

void ShowCameraFrame(Image& view, const Picture& frame) {
  // The size can change with the camera, and TurnOff empties the sprite; in both cases a new
  // sprite is made.
  if (view.sprite && Vec2i(view.sprite.PixelBounds().Size()) == frame.size) {
    view.sprite.SetPicture(frame);
  } else {
    view.sprite = Sprite::FromPicture(frame);
  }
}

void BtnCamera::OnStart() {
  // Must come before the last line of this method, which may use deviceCamera at once.
  if (!deviceCamera) deviceCamera = GameManager::Instance()->deviceCamera;
  btnCamera->clicked.Add(
      *this, [this] { deviceCamera->isOpenCamera ? deviceCamera->TurnOff() : deviceCamera->Init(); });
  if (GameManager::Instance()->TurnOnCam == 1) deviceCamera->Init();
}

DeviceCamera& AddDeviceCamera(Object& scene) {
  Object& root = scene.Add("DeviceCamera");
  root.With<Canvas>(kCameraViewOrder, Canvas::Mode::Camera);
  auto& view = root.With<DeviceCamera>();
  view.displayBox = root;
  // Stays hidden until Init, or the answer to the permission request, shows it.
  view.imgCam = root.Add("imgCam").Hidden().With<Image>(Sprite());
  return view;
}

BtnCamera& AddCameraButton(Object& object) {
  auto& button = object.With<BtnCamera>();
  button.btnCamera = RoundButton(object, "ui/camera", Hue::Blue);
  return button;
}
