#pragma once

#include <memory>

#include "engine/scene/object.h"

class Button;
class Image;
struct Picture;
namespace Platform {
class CameraFeed;
}

// The live picture of the device's camera, behind the play. It stays on across level loads.
class DeviceCamera : public Component {
 public:
  DeviceCamera();
  ~DeviceCamera() override;

  Ref<Object> displayBox;  // what the picture must cover
  Ref<Image> imgCam;
  bool isNotCamFace = false;
  bool isOpenCamera = false;

  void Init();  // shows the front camera, asking for the permission first, once the level is shown
  void TurnOff();
  void ChangeCam();  // between front and back

  void AskCameraPermission();
  void InitializeCamera();
  void InitializeCameraNotFace();
  void AdjustAspectRatio();

  void OnFrame() override;

 private:
  void StartFeed(bool frontFacing);

  std::unique_ptr<Platform::CameraFeed> webcamTexture;
};

// Turns the camera view on and off.
class BtnCamera : public Component {
 public:
  Ref<Button> btnCamera;
  Ref<DeviceCamera> deviceCamera;

  void OnStart() override;
};

// Puts a camera's newest frame into the view, in the texture that it has when the size is the same.
void ShowCameraFrame(Image& view, const Picture& frame);

DeviceCamera& AddDeviceCamera(Object& scene);
BtnCamera& AddCameraButton(Object& object);  // for the GameManager's view, unless given another
