#pragma once

#include <vector>

#include "minigames/voice_face_music/face_puzzle/face.h"
#include "shell_ui/kit/level_kit.h"

namespace Minigame::Kovra {

void BuildFacePuzzleScene(Scene& scene);

enum class Difficulty { EASY, NORMAL, HARD };
JSON_ENUM(Difficulty, EASY, NORMAL, HARD)
inline constexpr int kDifficulties = 3;

// One classic level: a face, and how hard it moves.
struct FacePuzzleLevel {
  Template<FaceControl> faceAsset;
  Difficulty difficulty = Difficulty::EASY;
};

class FacePuzzleUIControl;
class FacePuzzleCamInput;

// Classic mode plays the faces in turn at rising difficulty; selfie mode puts the parts on a photo of the
// player and gets harder with every win. The mode lasts for the run in the game manager's isPlaying:
// 0 not chosen, 1 classic, 2 selfie.
class FacePuzzleManager : public Component {
 public:
  static constexpr int kClassic = 1;
  static constexpr int kSelfie = 2;

  static Ref<FacePuzzleManager> Instance() { return PerRun<Ref<FacePuzzleManager>>(); }

  Ref<Pelquin::LevelKit> kit;
  std::vector<FacePuzzleLevel> levels;
  Ref<Object> faceHolder;
  Ref<Particles> placeEffect;
  Clip heartBreakSound;
  Ref<FaceControl> currentFace;
  Ref<FacePuzzleUIControl> UIControl;

  // In world units and seconds.
  Vec2 horizontalLimit{0};   // the least and most side swing
  float verticalHeight = 0;  // parts come in at half of it above the face's middle, and fall to half below
  Vec2 scaleRange{1};
  float baseDropSpeed = 0, baseStrafeSpeed = 0, baseScaleSpeed = 0;
  float dropSpeed = 0, strafeSpeed = 0, scaleSpeed = 0;  // those in force

  int currentLevelIndex = 0;
  int displayLevel = 1;
  Difficulty difficulty = Difficulty::EASY;
  bool isSelfieMode = false;

  Ref<FacePuzzleCamInput> camInput;
  Ref<FaceControl> realFace;
  float realMultiplier = 1;
  bool inTutorial = false;
  std::string selfieLine;  // says what to do before the photo
  std::string playLine;

  void InitClassicMode();
  void InitSelfieMode();
  void SetDifficulty(Difficulty target, bool isClassic);
  void Play();
  void EndGame(bool isWin);
  void AdvanceLevel();
  void SetFace(FaceControl& target);
  void ShowEffect(Vec3 position);
  // Play has begun: the face can no longer be swapped.
  bool IsPlaying() const { return isInPlay_; }

  void OnCreate() override { PerRun<Ref<FacePuzzleManager>>() = this; }
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  Routine ShowEnd(bool isWin);
  int NextFace() const;

  bool isInPlay_ = false;
};

// The mode chosen earlier in the run: 0 for none, which shows the mode popup, and for any unknown value.
int ChosenMode();

}  // namespace Minigame::Kovra
