#pragma once

#include <map>

#include "engine/physics/physics.h"
#include "engine/render/line.h"
#include "engine/scene/templates.h"

class TargetJoint;

// Lines drawn with a finger, which can become physical bodies.
namespace MG_PhysicsDraw2D {

class DrawingManager;

namespace Layer {
inline constexpr int kCurrentDrawing = 8;  // the line under way and the pointer
inline constexpr int kDot = 9;
inline constexpr int kThings = 10;  // lines that stay
inline constexpr int kFailed = 28;  // a line in its last frame
}  // namespace Layer

// The edge of the line's stroke, forward along one side and back along the other, in the line's own space.
// It is simplified to within `tolerance`, if that is above 0.
std::vector<Vec2> OutlineOf(const Line& line, float tolerance);

enum class PD2Event { OnUpdate, OnPointerDown, OnPointer, OnPointerUp };

class PD2_EventManager {
 public:
  void StartListening(PD2Event event, Entity& listener, std::function<void()> call) {
    _eventDictionaryObject[event].Add(listener, std::move(call));
  }
  void StopListening(PD2Event event, const Entity& listener) {
    _eventDictionaryObject[event].Remove(listener);
  }
  void TriggerEvent(PD2Event event) { _eventDictionaryObject[event](); }

 private:
  std::map<PD2Event, Event<>> _eventDictionaryObject;
};

// One line. Its object stands where it began.
class PD2_Drawing : public Component {
 public:
  Ref<Line> lineRenderer;
  Ref<Body> rigidbody2;
  Ref<PolygonCollider> polygonCollider;
  Ref<DrawingManager> _drawingManager;
  float length = 0;
  float lifeTime = 0;         // seconds that it lasts once finished; 0 is for good
  bool fixedPosition = true;  // else it falls once finished
  bool stopDrawingIfCollide = true;
  float maxLength = 0;         // 0 for no cap
  float optimization = 0.01f;  // how far its collider may stray from the stroke
  float borderWidth = 0.1f;

  int PointsCount() const { return Count(lineRenderer->points); }
  Vec2 LastPoint() const { return _lastPoint; }  // in the world

  // Extends the line to a point of the world. What it meets on the way may end it.
  void AddPoint(Vec2 position);
  void UpdateCollider(bool skip = false);

  void FinishDrawing();  // without a link: the line goes
  void FinishDone();     // with one: it stays, as a body
  void Gen() { polygonCollider->SetShape(OutlineOf(lineRenderer, optimization)); }
  // A collider of one quad, `borderWidth` wide, for each stretch.
  void GenerateBorderCollider();

  void SetLifeTime(float time);
  void ManageLifeTime();
  void Destroy();

  void OnDisable() override { Destroy(); }

 private:
  void BecomeBody(int layer);

  Vec2 _lastPoint{0};
};

// The template of a line of that width.
PD2_Drawing& AddDrawing(Object& parent, float width);

// The pen's tip: a body that is pulled after the finger, so that something solid can hold it back.
class PD2_Pointer : public Component {
 public:
  Ref<CircleCollider> circleCollider;
  Ref<DrawingManager> _drawingManager;

  Vec2 Position() const { return Owner().WorldPosition(); }
  void BringPointerToTouchPoint();
  void FollowPointer();

  void OnAttach() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<TargetJoint> _targetJoint;
  Ref<Body> _rigbody2D;
};

// Lets the Body beside it be held still, and go on afterwards as it was going.
class PD2_FreezableElement : public Component {
 public:
  Ref<DrawingManager> _drawingManager;

  void Freeze();
  void Unfreeze();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec2 _velocity{0};
  float _angularVelocity = 0;
};

// Turns the finger into lines, within a budget of length. Subclasses say where one may start and what it can
// meet.
class DrawingManager : public Component {
 public:
  enum class Meeting { Nothing, Obstacle, Goal };

  PD2_EventManager eventManager;
  Ref<PD2_Pointer> pointer;
  std::vector<Ref<PD2_Drawing>> drawingList;
  std::vector<Ref<PD2_FreezableElement>> freezableElementList;
  Ref<PD2_Drawing> currentDrawing;
  float totalLength = 0;     // of all the lines ended so far
  float maxTotalLength = 0;  // 0 for no budget
  float minPointsDistance = 0.01f;
  bool enablePointerCollider = true;
  Template<PD2_Drawing> drawingTemplate;
  Ref<Object> drawingContainer;
  Physics::Layers noStopDrawingLayers = Physics::LayerBit(Layer::kCurrentDrawing);
  Event<> A_OnPointerUp;  // a line has ended, in whatever way

  void OnPointerDown();
  void OnPointer();
  virtual void OnPointerUp();      // ends the line without a link
  virtual void OnPointerUpDone();  // and with one
  virtual Meeting MeetAt(Vec2 worldPoint);

  void AddDrawing(PD2_Drawing& drawing);
  void RemoveDrawing(PD2_Drawing& drawing);
  void RemoveDrawing(int index);
  void RemoveDrawingAll();

  void OnAttach() override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 protected:
  static constexpr int kFewestPoints = 3;  // of more than a slip of the finger

  // Asked at a press.
  virtual bool MayStart() { return true; }
  virtual PD2_Drawing& StartDrawing(Vec2 position);

 private:
  // The hooks of these names are for a Touchable or a Collider, which this object has not.
  using Component::OnPointerDown;
  using Component::OnPointerUp;

  void EndDrawing(void (PD2_Drawing::*finish)());
  // Ends the line on the way to the pointer, if it would grow by `room` or more. True if so.
  bool EndWithin(float room);
};

}  // namespace MG_PhysicsDraw2D
