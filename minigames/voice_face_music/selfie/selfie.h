#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/voice_face_music/selfie/pieces.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/ui_canvas.h"

namespace Platform {
class CameraFeed;
}

namespace Selfie {

void BuildScene(Scene& scene);
// The camera mode alone, with no kit and no ending.
void BuildCameraOnlyScene(Scene& scene);

enum class TypeModeSelfie { NONE = -1, PERSON = 0, AI = 1 };

// The kit's clips, as selfie.json lists them.
enum class Sound { Drop, Perfect, Whoosh, Shutter };

// What the player has told the camera prompt in this run: a refusal marks the camera choice.
struct CameraAnswers {
  bool refused = false;
};

// The front camera behind a face outline: asks for the permission, shows the live picture upright and
// mirrored as a mirror would, and takes one photo. Without a camera or a permission it says so in a line, and
// the player goes back to the modes.
class SelfieCamera : public Component {
 public:
  SelfieCamera();
  ~SelfieCamera() override;

  static constexpr Vec2i kRequestedSize{640, 480};

  Ref<Object> frame;  // what the live view and the photo cover
  Ref<Image> _imgCam;
  Sprite _tex;  // stands in for the live view when there is no camera
  Ref<Button> _captureButton;
  Ref<Label> txtNotice;
  Ref<Label> txtInstruction;  // gives way to the notice
  std::string noCameraLine, refusedLine, busyLine;

  void StartCamera();
  void StopCamera();
  // The live picture, or nothing when no camera plays.
  const Picture* Live() const;
  bool IsLive() const { return Live() != nullptr; }

  void OnFrame() override;

 private:
  void InitializeCamera();
  void ShowNoCamera(const std::string& line);
  void Tell(const std::string& line);
  Routine AdjustAspectRatio();

  std::unique_ptr<Platform::CameraFeed> _webcamTexture;
  Task adjusting_;
  int attempt_ = 0;  // of starting the camera; stopping it makes any answer on its way stale
};

// The face is built from pieces that fall one by one; each tap stops the falling one where it is. Camera mode
// cuts the player's photo into strips, character mode drops a drawn character's parts. The level is won when
// the last piece stops, however well it sits; there is no way to lose.
class SelfieController : public Component {
 public:
  static Ref<SelfieController>& Ins() { return PerRun<Ref<SelfieController>>(); }

  Ref<Pelquin::LevelKit> kit;
  Ref<SelfieCamera> camera;
  Ref<Image> _displayImage;
  std::vector<Ref<Image>> _img;
  std::vector<Ref<ObjFaceMoveDown>> _objFaceMoveDowns;
  std::vector<Ref<ObjectFaceMoveDownAI>> _objFaceMoveDownAI;
  std::vector<CharactorAIInfo> _aiCharators;
  TypeModeSelfie typeModeSelfie = TypeModeSelfie::NONE;
  Ref<Object> _ModePerson, _ModeAI;
  Ref<Object> _ModeAIControls;  // the character buttons and the prompt, on the canvas
  Ref<Object> _shapeFace;
  Ref<Object> _taptoplayTxt;
  std::vector<Ref<ElementPics>> elementPics;
  Ref<UICanvas> _uichooseMode;
  Ref<Button> btnBackModes;
  Ref<Image> colorssss;
  std::vector<Ref<Image>> PartFaceDrop;

  int _indexMove = 0;
  bool _isCanMove = false;
  Ref<ObjFaceMoveDown> _currentobectMoveDown;
  Ref<ObjectFaceMoveDownAI> _currentobectMoveDownAI;
  Ref<ElementPics> CurrentElementPic;
  Ref<AICharactorFace> aiClone;
  Sprite texture2D;      // the photo, which stays in memory
  Picture colorTexture;  // its pixels, for the skin colour

  void Initialize();
  void ChangeCharacterAI(TypeCharactorAI type);
  void SpawnCharactorAI(TypeCharactorAI type);
  const Template<AICharactorFace>* GetAICharactorOfType(TypeCharactorAI type) const;
  void CaptureAndDisplay();
  void GetColorAtPointer();
  // The swatch takes the photo's colour under the pointer, or the live picture's at (x, y) from the lower
  // left.
  void OnClick();
  void ShowColor(int x, int y);
  // The skin colour of a photo: the mean of a small patch at the middle of the face outline, inside any
  // frame.
  static Color SkinColorOf(const Picture& photo);

  void ChooseMode(TypeModeSelfie mode);
  void BackToModes();
  void Play(Sound sound, float pitch = 1) { kit->soundAll->PlayFxSound(static_cast<int>(sound), pitch); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void Clear();
  void Advance();
  void Drop(ObjFaceMoveDown& strip);
  void Drop(ObjectFaceMoveDownAI& part);

  bool holdsFrameRate_ = false;
};

// Camera or character, and the way home.
class UIChooseModeSelfie : public UICanvas {
 public:
  Ref<Button> _otherButton;
  Ref<Button> _cameraButton;
  Ref<Button> BtnBackHome;
  Ref<Label> txtCameraNote;
  std::string noCameraNote, refusedNote;

  void Show(bool isShown, bool isShowAni = true) override;
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Refresh();
  void OnClickBtnHome();

  double checkedAt_ = 0;  // Time::RealNow
};

// The camera mode alone, for a scene that has no modes: the same camera and strips, without sound, colour or
// an ending.
class SelfiePersionController : public Component {
 public:
  static Ref<SelfiePersionController>& Ins() { return PerRun<Ref<SelfiePersionController>>(); }

  Ref<SelfieCamera> camera;
  Ref<Image> _displayImage;
  std::vector<Ref<Image>> _img;
  std::vector<Ref<ObjFaceMoveDown>> _objFaceMoveDowns;
  Ref<Object> _shapeFace;
  int _indexMove = 0;
  bool _isCanMove = false;
  Ref<ObjFaceMoveDown> _currentobectMoveDown;

  void CaptureAndDisplay();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  bool holdsFrameRate_ = false;
};

}  // namespace Selfie
