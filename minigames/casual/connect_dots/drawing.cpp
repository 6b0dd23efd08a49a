/*
 * Draws lines with a finger and turns them into physics bodies. On each frame DrawingManager
 * starts a line on a press, feeds it the position of a pointer that is pulled after the finger, or
 * ends it on release. A line probes its newest stretch with the manager's MeetAt as each point
 * arrives and can therefore end itself in the middle of AddPoint, so callers must not count on
 * currentDrawing afterwards. OnPointerUp discards a line and OnPointerUpDone keeps it; both pass
 * through EndDrawing, which empties currentDrawing before finishing the line.
 */
#include "minigames/casual/connect_dots/drawing.h"

#include "engine/app/app.h"
#include "engine/base/polygon.h"
#include "engine/engine.h"
#include "engine/physics/target_joint.h"

namespace MG_PhysicsDraw2D {
namespace {

// Well under a line's width, so that no stroke is quick enough to jump one.
constexpr float kLongestProbeGap = 0.05f;

// The unit normal to the left of the direction of travel: from (0, 0) to (1, 0) it is (0, 1).
Vec2 NormalOf(Vec2 from, Vec2 to) { return Normalized(Vec2(from.y - to.y, to.x - from.x)); }

}  // namespace

// Walks out along one side of the line and back along the other, giving one closed path. With
// tolerance 0, a line from (0, 0) to (1, 0) with a reach of 0.15 becomes (0, 0.15), (1, 0.15), (1,
// -0.15), (0, -0.15). Fewer than two points give an empty path.
std::vector<Vec2> OutlineOf(const Line& line, float tolerance) {
  // Simplifying the middle line first keeps a trembling finger from fraying the edges.
  const std::vector<Vec2> spine = tolerance > 0 ? Polygon::Simplify(line.points, tolerance) : line.points;
  const float reach = line.width / 2 + line.outline;
  std::vector<Vec2> forward, back;
  for (int i = 1; i < Count(spine); ++i) {
    const Vec2 offset = NormalOf(spine[i - 1], spine[i]) * reach;
    for (const Vec2 end : {spine[i - 1], spine[i]}) {
      forward.push_back(end + offset);
      back.push_back(end - offset);
    }
  }
  forward.insert(forward.end(), back.rbegin(), back.rend());
  return tolerance > 0 ? Polygon::Simplify(forward, tolerance) : forward;
}

PD2_Drawing& AddDrawing(Object& parent, float width) {
  Object& object = parent.Add("drawing").SetLayer(Layer::kCurrentDrawing);
  auto& drawing = object.With<PD2_Drawing>();
  drawing.lineRenderer = object.With<Line>(width);
  drawing.rigidbody2 = object.With<Body>(Body::Type::Static);
  drawing.polygonCollider = object.With<PolygonCollider>();
  return drawing;
}

void PD2_Drawing::AddPoint(Vec2 position) {
  std::vector<Vec2>& points = lineRenderer->points;
  if (!points.empty()) {
    const auto hits = Physics::CastAll(Owner().WorldPosition(), position);
    const auto shape =
        std::ranges::find_if(hits, [](const auto& hit) { return hit.collider->Owner().name == "Shape"; });
    length += shape == hits.end() ? glm::distance(_lastPoint, position)
                                  : glm::distance(points.back(), shape->point - _lastPoint);
  }
  points.push_back(Owner().ToLocal(position));
  _lastPoint = position;
  UpdateCollider();
}

// Only the newest stretch is probed: the ones before it were clear when they were drawn.
void PD2_Drawing::UpdateCollider(bool skip) {
  if (skip || !stopDrawingIfCollide || PointsCount() < 2) return;
  std::vector<Vec2>& points = lineRenderer->points;
  const Vec2 from = points.end()[-2];
  const Vec2 to = points.back();
  // A stretch of 0.12 gets three samples, 0.04 apart. If the second one meets something, the line
  // is cut back to the first, the last place found clear.
  const float samples = std::ceil(glm::distance(from, to) / kLongestProbeGap);
  for (int i = 1; i <= samples; ++i) {
    const auto meeting = _drawingManager->MeetAt(Owner().ToWorld(Lerp(from, to, i / samples)));
    if (meeting == DrawingManager::Meeting::Nothing) continue;
    points.back() = Lerp(from, to, (i - 1) / samples);
    return meeting == DrawingManager::Meeting::Goal ? _drawingManager->OnPointerUpDone()
                                                    : _drawingManager->OnPointerUp();
  }
}

void PD2_Drawing::BecomeBody(int layer) {
  rigidbody2->SetType(fixedPosition ? Body::Type::Static : Body::Type::Dynamic);
  Owner().SetLayer(layer);
  // Passing the field back in starts its countdown, so time spent drawing doesn't use up the
  // configured lifetime.
  SetLifeTime(lifeTime);
}

void PD2_Drawing::FinishDrawing() {
  BecomeBody(Layer::kFailed);
  Destroy();
}

void PD2_Drawing::FinishDone() {
  BecomeBody(Layer::kThings);
  Gen();
}

void PD2_Drawing::GenerateBorderCollider() {
  const std::vector<Vec2>& points = lineRenderer->points;
  std::vector<Vec2> path;
  // Each stretch adds the four corners of a rectangle borderWidth wide, half of it on either side
  // of the line.
  for (int i = 1; i < Count(points); ++i) {
    const Vec2 offset = NormalOf(points[i - 1], points[i]) * (borderWidth / 2);
    path.insert(path.end(),
                {points[i - 1] + offset, points[i - 1] - offset, points[i] - offset, points[i] + offset});
  }
  polygonCollider->SetShape(std::move(path));
}

void PD2_Drawing::SetLifeTime(float time) {
  lifeTime = time;
  PD2_EventManager& events = _drawingManager->eventManager;
  // Stopping first leaves one listener at most, however often the lifetime is set. Zero or less
  // means no limit.
  events.StopListening(PD2Event::OnUpdate, *this);
  if (lifeTime > 0) events.StartListening(PD2Event::OnUpdate, *this, [this] { ManageLifeTime(); });
}

void PD2_Drawing::ManageLifeTime() {
  lifeTime -= Time::Delta();
  if (lifeTime <= 0) Destroy();
}

void PD2_Drawing::Destroy() {
  if (_drawingManager) _drawingManager->RemoveDrawing(*this);
}

void PD2_Pointer::OnAttach() {
  Owner().SetLayer(Layer::kCurrentDrawing);
  _rigbody2D = Owner().With<Body>().SetGravityScale(0).Freeze(false, false, true);
  circleCollider = Owner().With<CircleCollider>(0.5f);
  circleCollider->SetTrigger().SetMaterial(0, 0);
  _targetJoint = Owner().With<TargetJoint>();
  _targetJoint->frequency = 30;
  _targetJoint->maxForce = 20000;
}

void PD2_Pointer::OnEnable() {
  _drawingManager->eventManager.StartListening(PD2Event::OnUpdate, *this, [this] { FollowPointer(); });
}

void PD2_Pointer::OnDisable() { _drawingManager->eventManager.StopListening(PD2Event::OnUpdate, *this); }
void PD2_Pointer::FollowPointer() { _targetJoint->target = PointerInWorld(); }

void PD2_Pointer::BringPointerToTouchPoint() {
  // Target and position are made equal and the speed cleared, or the joint would go on pulling the
  // pointer from its old place.
  FollowPointer();
  Owner().SetWorldPosition(_targetJoint->target);
  _rigbody2D->SetVelocity(Vec2(0));
}

void PD2_FreezableElement::OnEnable() { _drawingManager->freezableElementList.emplace_back(this); }

void PD2_FreezableElement::OnDisable() {
  if (_drawingManager) std::erase(_drawingManager->freezableElementList, this);
}

void PD2_FreezableElement::Freeze() {
  Body& body = *Owner().Get<Body>();
  // Speeds are saved before they are cleared. A second Freeze without an Unfreeze between would
  // save zeros and lose them.
  _velocity = body.Velocity();
  _angularVelocity = body.Spin();
  body.SetVelocity(Vec2(0)).SetSpin(0).Freeze(true, true, true);
}

void PD2_FreezableElement::Unfreeze() {
  Body& body = *Owner().Get<Body>();
  if (body.GetType() == Body::Type::Static) return;
  body.Freeze(false, false, false).SetVelocity(_velocity).SetSpin(_angularVelocity);
}

void DrawingManager::OnAttach() {
  drawingContainer = Owner();
  pointer = Owner().Add("pointer").With<PD2_Pointer>();
  // The pointer listens through this reference when it is enabled, so it must be set before then.
  pointer->_drawingManager = this;
}

void DrawingManager::OnCreate() {
  Owner().SetWorldPosition(Vec3(0));
  App::SetTargetFrameRate(300);
  // A finished line stops the next one by being probed. It must not just fend the pointer off.
  Physics::SetLayersCollide(Layer::kCurrentDrawing, Layer::kThings, false);
}

// The collision setting belongs to Physics, not to this manager, so the change is taken back here.
void DrawingManager::OnDestroy() { Physics::SetLayersCollide(Layer::kCurrentDrawing, Layer::kThings, true); }

void DrawingManager::OnFrame() {
  eventManager.TriggerEvent(PD2Event::OnUpdate);
  if (Ui::PressedOutside() && !currentDrawing && MayStart()) {
    OnPointerDown();
    eventManager.TriggerEvent(PD2Event::OnPointerDown);
  }
  if (!currentDrawing) return;
  if (Input::Held()) {
    OnPointer();
    eventManager.TriggerEvent(PD2Event::OnPointer);
    return;
  }
  // The pointer trails the finger by a step or two, which a quick stroke must not be punished for.
  pointer->BringPointerToTouchPoint();
  OnPointer();
  OnPointerUp();
  eventManager.TriggerEvent(PD2Event::OnPointerUp);
}

void DrawingManager::OnPointerDown() {
  if (maxTotalLength > 0 && totalLength >= maxTotalLength) return;
  pointer->BringPointerToTouchPoint();
  if (enablePointerCollider) pointer->circleCollider->SetTrigger(false);
  const PD2_Drawing& drawing = StartDrawing(pointer->Position());
  const float breadth = drawing.lineRenderer->width + 0.1f;
  // An override of StartDrawing may begin elsewhere than at the finger, so the pointer is moved to
  // the line's first point. Its circle is 1 across, so scaling by breadth makes it 0.1 wider than
  // the line.
  pointer->Owner().SetScale(breadth, breadth).SetWorldPosition(drawing.LastPoint());
  if (Physics::OverlapPoint(drawing.LastPoint(), ~noStopDrawingLayers)) OnPointerUp();
}

PD2_Drawing& DrawingManager::StartDrawing(Vec2 position) {
  PD2_Drawing& drawing = Spawn(drawingTemplate, drawingContainer);
  drawing._drawingManager = this;
  // The drawing has to be in place before its first point, which AddPoint converts to local space.
  drawing.Owner().SetWorldPosition(position);
  drawing.AddPoint(position);
  AddDrawing(drawing);
  return currentDrawing = drawing;
}

void DrawingManager::OnPointer() {
  PD2_Drawing& drawing = currentDrawing;
  if (glm::distance(pointer->Position(), drawing.LastPoint()) < minPointsDistance) return;
  if (maxTotalLength > 0 && EndWithin(maxTotalLength - totalLength - drawing.length)) return;
  if (drawing.maxLength > 0 && EndWithin(drawing.maxLength - drawing.length)) return;
  drawing.AddPoint(pointer->Position());
}

// Ends the line at the first tenth of the new stretch that uses up the room, and tells whether it
// did. With 0.5 left and a stretch of 1.2, 0.48 still fits, so the line ends at 0.6. No room left
// ends it where it stands. The limit thus holds to within a tenth of a stretch.
bool DrawingManager::EndWithin(float room) {
  const Vec2 last = currentDrawing->LastPoint();
  for (int tenth = 0; tenth < 10; ++tenth) {
    const Vec2 sample = Lerp(last, pointer->Position(), tenth / 10.0f);
    if (glm::distance(last, sample) < room) continue;
    currentDrawing->AddPoint(sample);
    OnPointerUp();
    return true;
  }
  return false;
}

DrawingManager::Meeting DrawingManager::MeetAt(Vec2 worldPoint) {
  return Physics::OverlapPoint(worldPoint, ~noStopDrawingLayers) ? Meeting::Obstacle : Meeting::Nothing;
}

void DrawingManager::OnPointerUp() { EndDrawing(&PD2_Drawing::FinishDrawing); }
void DrawingManager::OnPointerUpDone() { EndDrawing(&PD2_Drawing::FinishDone); }

void DrawingManager::EndDrawing(void (PD2_Drawing::*finish)()) {
  if (currentDrawing) {
    A_OnPointerUp();
    PD2_Drawing& drawing = std::exchange(currentDrawing, {});
    // currentDrawing is already empty here, so finishing can't end the same line twice. Discarded
    // lines count towards the total as well.
    totalLength += drawing.length;
    (drawing.*finish)();
  }
  if (enablePointerCollider) pointer->circleCollider->SetTrigger();
}

void DrawingManager::AddDrawing(PD2_Drawing& drawing) {
  if (!std::ranges::count(drawingList, Ref(drawing))) drawingList.emplace_back(drawing);
}

void DrawingManager::RemoveDrawing(PD2_Drawing& drawing) {
  // A drawing no longer in the list is left alone, so its object is destroyed once.
  if (std::erase(drawingList, &drawing) > 0) drawing.Owner().Destroy();
}

void DrawingManager::RemoveDrawing(int index) {
  if (index >= 0 && index < Count(drawingList)) RemoveDrawing(*drawingList[index]);
}

void DrawingManager::RemoveDrawingAll() {
  while (!drawingList.empty()) RemoveDrawing(Count(drawingList) - 1);
}

}  // namespace MG_PhysicsDraw2D
