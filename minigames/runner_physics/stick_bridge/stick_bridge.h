#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/level_name.h"
#include "engine/engine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/revive_popup.h"

// A row of platforms over a chasm. Hold to grow a stick from the edge of the one the hero stands on, let go
// and it falls over as a bridge; the hero crosses, hops the last bit, or walks off the end. The flag on the
// last platform wins; a fall offers one more try for a video. Lengths are world units, times seconds.
namespace Glimer::Minigame::StickBridge {

void BuildScene(Scene& scene);

// A platform of a row, and the gap before it.
struct SBridge_Step {
  float gap = 0;
  float width = 1;
  JSON_FIELDS(gap, width)
};
using SBridge_Row = std::vector<SBridge_Step>;

// Throws, naming the file, unless every row has two platforms or more, each wider than the hero, and every
// gap is open and, with the platform after it, within `reach`.
void CheckRows(const std::vector<SBridge_Row>& rows, float bodyWidth, float reach,
               const std::string& fileName);

enum class TypeBridgeFall { FAILED, ALMOST, SUCCESS };
enum class PlayerState {
  STATIC,  // may build
  WAIT,    // the bridge is falling, or being crossed
  RUN,
};

// The kit's clips, as stick_bridge.json lists them.
enum Sound { kGrow, kDrop, kStep, kHop, kLand, kFall, kFlag };

class SBridge_LevelManager;

// One gap's stick. Its object stands at the right edge of its platform, and turns about it as it falls.
class SBridge_Bridge : public Component {
 public:
  Ref<Collider> collider2D;
  Vec3 fallRot{0, 0, -90};
  Ref<Object> visualBridge;  // its local y scale is the length
  Ref<Object> startPoint;    // the foot
  Ref<Object> endPoint;      // the tip, at the top of the visual

  void Setup();  // upright, without length, solid
  void SetScaleY(float length);
  void Fall(std::function<void()> onComplete);
  TypeBridgeFall GetTypeBridgeFall(const class SBridge_Platform& next, float bodySize,
                                   float almostOffset = 0.25f) const;
  Vec3 GetJumpPoint(float bodySize) const;
  Vec3 GetFallPoint(float bodySize) const;
  float GetDistanceToMoveAccross() const { return visualBridge->Scale().y; }
};

class SBridge_Platform : public Component {
 public:
  Ref<Object> finishFlag;
  Ref<Object> startPoint;  // the top left corner
  Ref<Object> endPoint;    // the top right corner
  Ref<SBridge_Bridge> childBridge;

  Vec3 GetCenterPoint() const;
};

class SBridge_LevelMap : public Component {
 public:
  std::vector<Ref<SBridge_Platform>> arrPlatforms;  // from the start; the last holds the flag

  SBridge_Platform& GetPlatformByIndex(int index) const { return *arrPlatforms.at(index); }
  SBridge_Platform* TryGetNextPlatform(const SBridge_Platform& platform) const;
  bool IsLastPlatform(const SBridge_Platform& platform) const;
};

// Its height is the death line.
class SBridge_DieLine : public Component {};

// Presses that begin off the UI, and their release, wherever that is.
class SBridge_InputHandler : public Component {
 public:
  std::function<void()> actionPointerDown;
  std::function<void()> actionPointerUp;

  void OnFrame() override;
  void OnDestroy() override;

 private:
  bool isPressed_ = false;
};

// Trails a target sideways, in the physics steps, and never leaves the camera's own height unless told to.
class SBridge_CameraFollow : public Component {
 public:
  bool isBound = false;
  bool isFollowY = false;
  Ref<Object> cam;  // the camera's object, which the shell's CameraSize puts back on leaving
  Ref<Object> target;
  float smoothFactor = 5;
  Vec3 offset{0};
  Vec3 minValues{0};
  Vec3 maxValues{0};
  bool isFollowing = false;

  void OnStep() override;
};

// The hero's poses, swapped as it stands, walks, hops and falls.
class SBridge_Look : public Component {
 public:
  enum class Pose { Idle, Walk, Jump, Fall };

  Ref<SpriteView> body;
  std::vector<Sprite> idle;  // 2 frames each
  std::vector<Sprite> walk;
  Sprite jump;
  Sprite fall;

  void SetPose(Pose pose);
  Pose GetPose() const { return pose_; }
  void OnAnimate() override;

 private:
  Pose pose_ = Pose::Idle;
  float clock_ = 0;
};

class SBridge_Player : public Component {
 public:
  static constexpr float kMostFallSeconds = 2;  // however a fall comes to rest, it ends by then

  Ref<SBridge_InputHandler> inputHandler;
  Ref<Collider> collider2D;
  Ref<Body> rb;  // only while falling
  Ref<SBridge_Look> look;
  float minJumpPower = 1;
  float maxJumpPower = 2;
  float crossBridgeSpeed = 1;
  float buildSpeed = 2;
  float bodyHoriSize = 0;
  float bridgeHeightValue = 0;
  bool isControllable = false;
  bool isDead = false;
  bool isTouching = false;
  PlayerState currentState = PlayerState::STATIC;
  Ref<SBridge_Platform> currentPlatform;
  Ref<SBridge_LevelManager> levelManager;

  void Init(SBridge_LevelManager& manager, float bodyWidth);
  void SetPlatform(SBridge_Platform& platform);
  void Revive();
  // The longest stick that still shows whole, from the current platform's edge.
  float MostBridgeLength() const;

  void OnFrame() override;

 private:
  void OnPointerDown();
  void OnPointerUp();
  void OnBridgeFallen();
  void ArriveAt(SBridge_Platform& platform, float delay);
  void StartFall();
  Routine PushOff();
  Routine DelayState(PlayerState state, float seconds);
  void Die();

  float fallSeconds_ = 0;
};

class UiRevive : public Pelquin::RevivePopup {
 public:
  Ref<SBridge_LevelManager> levelManager;

  void Show(bool isShown, bool isShowAni = true) override;
  void OnCreate() override;

 private:
  void OnClickBtnRevive();
  void OnVideoReward();
  void OnClickBtnNoThanks();
};

class SBridge_LevelManager : public Component {
 public:
  static Ref<SBridge_LevelManager> Instance();

  Ref<Pelquin::LevelKit> kit;
  bool isEndgame = false;
  Ref<SBridge_CameraFollow> cameraFollow;
  Ref<SBridge_DieLine> dieLine;
  Ref<SBridge_LevelMap> levelMap;
  Ref<SBridge_Player> player;
  Ref<UiRevive> uiRevive;
  Ref<Label> txtProgress;  // platforms reached of the row's

  void Endgame(LevelResult result);
  void ShowUiEndgame(LevelResult result);
  void Revive();
  bool CheckEndgame(const SBridge_Platform& platform) const { return levelMap->IsLastPlatform(platform); }
  void ShowProgress();

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace Glimer::Minigame::StickBridge
