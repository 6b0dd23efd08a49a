#pragma once

#include <vector>

#include "core/game_fsm.h"
#include "minigames/voice_face_music/doremi/ball.h"
#include "minigames/voice_face_music/doremi/panels.h"
#include "minigames/voice_face_music/doremi/track.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::DoReMi {

void BuildScene(Scene& scene);

// The kit's clips, by index.
enum class Sound { Start, Bump, Pick, Land };

// A mesh that a theme dresses: the ball, the road or the pillars. Every one of a role wears its theme's
// texture, including those made after a change.
class ThemedMesh : public Component {
 public:
  enum class Role { Ball, Road, Pillar };

  ThemedMesh(Role role, float length = 0) : role(role), length(length) {}

  Role role;
  float length;  // along z, for a tile that repeats once every kTileLength; 0 stretches it

  void Wear(const Sprite& sprite);
  void OnCreate() override;
};

// The themes, each a texture for the ball, the road and the pillars, and the icon that rides on the ball.
class SkinManager : public Component {
 public:
  static Ref<SkinManager> Instance() { return PerRun<Ref<SkinManager>>(); }

  std::vector<Sprite> texBall, texRoad, texPillar;
  std::vector<Sprite> SprBall;  // may be fewer
  std::vector<bool> isRotate;   // the icon faces the other way
  Ref<SpriteView> IconBall;
  int numNow = 0;

  int Count() const { return ::Count(texBall); }
  void ChangeMatAll(int numChange);
  const Sprite& TextureOf(ThemedMesh::Role role) const;

  void OnCreate() override { PerRun<Ref<SkinManager>>() = this; }
};

// Random tracks: a stored choice of segments, the same in both modes until one of them wins it.
class MapRandom : public Component {
 public:
  static constexpr int kFewest = 5, kMost = 7;  // segments
  static constexpr int kDefaultCount = 6;

  std::vector<TrackData> objMap;  // the segments
  const std::vector<Sprite>* shapes = nullptr;
  std::vector<Ref<Object>> listObjMap;
  Ref<Object> pointEnd;  // the finish

  void SetLvlNew();
  void Init();
  void DeleteAll();
  static void SaveObjDo(int index, int value);
  int GetValueObjDo(int index) const;
  // The stored count, or a new layout when it is out of range.
  int SegmentCount();
};

// The gauge at the side: full when the ball is at the top.
class PowerBar : public Component {
 public:
  Ref<Image> powerBar;
  Ref<Object> pointSquere;

  void OnFrame() override { powerBar->fill = Clamp01(pointSquere->WorldPosition().y / kTopHeight); }
};

class DoReMiManager : public Component {
 public:
  static Ref<DoReMiManager> Ins() { return PerRun<Ref<DoReMiManager>>(); }

  Ref<LevelKit> kit;
  GameState gameState = GameState::LOBBY;
  Ref<SquereMovement> squereMove;
  Ref<SkinManager> skinManager;
  Ref<UIChooseSkinDoReMi> uIChooseSkinDoReMi;
  Ref<Button> btnOpenTut, btnCloseTut, btnBackChoose;
  Ref<Object> objTapToPlay;
  Ref<Object> objPowerBar;
  Ref<Object> objTutTap;
  Ref<Object> objPowerVoice, objPowerTap;
  Ref<Object> objTut;
  Ref<TutDoreMi> tutDoreMi;
  bool isInGame = false;
  bool isFisrtOpen = false;
  bool isInChooseMode = false;
  std::vector<TrackData> objMap;  // the hand-made tracks, by level
  const std::vector<Sprite>* shapes = nullptr;
  Ref<Object> objMapNow;
  Ref<MapRandom> mapRandom;
  Ref<UIChooseModeDoReMi> uIChooseModeDoReMi;
  bool isModeVoice = false;
  int numRd = 0;  // the theme
  Ref<Label> txtLevelNum, txtToPlay, textWarning;
  Tween doRotateBall;

  void InitVoice();
  void InitTapTap();
  void WinGame();
  static int GetLevelNormal();
  static int GetLevelNormalVoice();
  void SetLevelNormal(int lvl);
  void SetLevelNormalVoice(int lvl);
  // Over the mode choice, which is closing as it is asked for, the tutorial comes up once the choice has
  // gone.
  void OpenTut();
  void ChangeMapFollowLevel(int lvl);
  void ResetMap();
  int Level() const { return isModeVoice ? GetLevelNormalVoice() : GetLevelNormal(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Init(int lvl, const char* prompt);
  void ShowTut();
  void BuildMap(int lvl);
  void StartCheck();
  void UpdateInGame();
  void CloseTut();
  void BackChoose();
  bool HearsAMicrophone() const { return squereMove->microInput->IsRecording(); }

  bool isTutDue_ = false;  // asked for while the mode choice closes
};

}  // namespace Pelquin::DoReMi
