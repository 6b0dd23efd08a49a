#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/line.h"
#include "minigames/shared/tobrask/relays.h"
#include "shell_ui/kit/level_kit.h"

// Carving a shape out of a thin sugar candy: the needle is dragged along the shape's outline, each stretch of
// the outline between two checkpoints breaks its piece of the rim away once both are touched, and a step off
// the sugar band breaks the candy. The challenge carves one candy against the clock; free play one after
// another.
namespace Tobrask::Game2 {

void BuildScene(Scene& scene);

// The outline of a candy's shape, as a fraction of its size at each angle. Every shape is seen whole from its
// middle, so that the rim's pieces and the shape's own are simple fans.
struct CandyShape {
  std::string kind = "circle";  // circle, polygon, star, flower or heart
  int corners = 3;              // of a polygon, points of a star, petals of a flower
  float inner = 0.5f;           // a star's inner corners, a flower's dips
  float turn = 0;               // degrees
  JSON_FIELDS(kind, corners, inner, turn)

  float RadiusAt(float radians) const;  // 1 at the farthest
  // `count` points counter-clockwise from the top, the farthest 1 from the middle.
  std::vector<Vec2> Outline(int count) const;
};

// A candy as it is made: the pieces, the checkpoints and where the needle begins.
class CandyPrefab : public Component {
 public:
  std::vector<Ref<Shape>> listFragmentOut;  // the rim's pieces, in order along the outline
  std::vector<Ref<Shape>> listFragmentIn;   // the shape's own, which break only on a loss
  std::vector<Ref<Collider>> fragmentCheckPoint;
  Ref<Collider> band;  // the sugar band along the outline
  Ref<Line> rimLine;   // the candy's edge, drawn behind its pieces
  Ref<Object> centerPoint, pointNeedle;
  std::vector<Vec2> outline;  // closed, in world units about the candy's middle, from the needle's start

  // The world points that carve the candy, all the way round and back to the start.
  std::vector<Vec2> TracedPath() const;
};

class CheckLine;

class NeedleMovement : public Component {
 public:
  Ref<CheckLine> checkLine;
  Ref<Utils::MouseDownEvent> mouseDownEvent;
  Ref<Utils::MouseDragEvent> mouseDragEvent;

  void OnStart() override;

 private:
  void HandleMouseDown();
  void HandleMouseDrag();

  Vec2 _oldPos{0};
};

class CheckLine : public Component {
 public:
  static constexpr const char* kTutKey = "TutCandySquid";
  static constexpr const char* kLevelKey = "currentLevelSugarCandy";
  static constexpr const char* kNormalKey = "index_rock_sugar";

  Ref<Pelquin::LevelKit> kit;
  Template<> dotPrefab;
  Ref<Object> needleTransform;
  Ref<SpriteView> renderNeedle;
  Ref<Utils::TriggerEnter2DEvent> needleTrigger;
  float offset = 0.15f;  // world units of travel between two tests of the path
  float moveTime = 0.6f, moveLength = 3;
  std::vector<Template<CandyPrefab>> candyOrigins;
  Clip crack, breakClip;

  std::vector<bool> isCheckPoint, isFragmentMove;
  Ref<CandyPrefab> candyPrefab;
  Vec2 _newPos{0}, _oldPos{0};
  bool isStopTouch = true, isDoneGame = true, isChallenge = false;
  std::vector<int> listLevelCurrentNormal;
  int indexLevelCurrent = 0;

  void NeedleTriggerEnter(Collider& other);
  void Reset();  // free play's pick
  void ChangeCandy(int candy);
  // Every `offset` along the needle's way since the last test: a dot, and a loss off the band.
  void CheckRay();
  void CheckTouch();
  void DoMove(Shape& piece);
  void WinGame();
  void LoseGame();
  void DoLose();

  void OnStart() override;
  void OnFrame() override;

 private:
  void Touch(int checkpoint);
  void ListFreeCandies();

  Ref<Pool> dots_;
  Task ending_;  // a win's wait for the next candy, which a pick cuts short
};

}  // namespace Tobrask::Game2
