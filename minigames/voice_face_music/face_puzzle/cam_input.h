#pragma once

#include <memory>
#include <string>

#include "engine/engine.h"

namespace Platform {
class CameraFeed;
}

namespace Minigame::Kovra {

// The front camera's live picture over the selfie face, until Play freezes a frame of it as the photo. The
// photo stays in memory.
class FacePuzzleCamInput : public Component {
 public:
  FacePuzzleCamInput();
  ~FacePuzzleCamInput() override;

  Ref<SpriteView> imgCam;
  Ref<Object> glass;       // the empty window, left out once a picture covers it
  Ref<Object> displayBox;  // the area that the picture must cover
  std::vector<Ref<SpriteView>> captureImages;
  bool isOpenCamera = false;
  std::string noCameraLine, refusedLine;

  void Init();
  void AskCameraPermission();
  void InitializeCamera();
  void AdjustAspectRatio();
  bool IsReady() const;
  Routine Capture();

  void OnFrame() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<Platform::CameraFeed> webcamTexture;
};

}  // namespace Minigame::Kovra
