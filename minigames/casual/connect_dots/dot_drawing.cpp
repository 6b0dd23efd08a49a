/*
 * Turns general line drawing into linking dots. CheckClickDot picks the open dot under the finger,
 * StartDrawing begins the line at its centre in its colours, and MeetAt judges what the line runs
 * into as it grows. Reaching the other dot of the kind marks both done and returns Goal, upon
 * which the line ends through OnPointerUpDone; other endings go through OnPointerUp.
 * DotElementStart carries the chosen dot from one step to the next.
 */
#include "minigames/casual/connect_dots/dot_drawing.h"

namespace MG_PhysicsDraw2D {
namespace {

using ConnectDots::DotElement;

enum Sound { kLink, kSnap, kTouch };  // the kit's clips, as dots.json lists them

constexpr float kFingerRadius = 0.5f;

}  // namespace

Ref<PD2_DrawingManager> PD2_DrawingManager::Instance() {
  auto& instance = PerRun<Ref<PD2_DrawingManager>>();
  if (!instance) instance = Scenes::Find<PD2_DrawingManager>();
  return instance;
}

void PD2_DrawingManager::OnCreate() {
  DrawingManager::OnCreate();
  // Dots must not count as obstacles for the base class, or a line would stop on the very dot it
  // starts from. MeetAt looks them up itself.
  noStopDrawingLayers |= dotLayer;
}

bool PD2_DrawingManager::CheckClickDot() {
  const Vec2 finger = PointerInWorld();
  const std::vector<Collider*> hits = Physics::OverlapCircle(finger, kFingerRadius, dotLayer);
  if (hits.empty()) return false;
  // A finger's breadth can cover two neighbours.
  const Collider* nearest = std::ranges::min(hits, {}, [&](const Collider* hit) {
    return glm::distance(finger, Vec2(hit->Owner().WorldPosition()));
  });
  DotElement* dot = nearest->Owner().Get<DotElement>();
  // Only the nearest dot counts: if it is done, an open neighbour under the same finger is not
  // taken.
  if (!dot || dot->IsDone()) return false;
  DotElementStart = dot;
  return true;
}

PD2_Drawing& PD2_DrawingManager::StartDrawing(Vec2) {
  PD2_Drawing& drawing = DrawingManager::StartDrawing(DotElementStart->Owner().WorldPosition());
  drawing.lineRenderer->color = DotElementStart->ColorLink;
  drawing.lineRenderer->sprite = DotElementStart->TextureLink;
  controller->levelClone->Excite(DotElementStart->_typeDot);
  controller->kit->soundAll->PlayFxSound(kTouch);
  return drawing;
}

DrawingManager::Meeting PD2_DrawingManager::MeetAt(Vec2 worldPoint) {
  const Collider* hit = Physics::OverlapPoint(worldPoint, dotLayer);
  DotElement* dot = hit ? hit->Owner().Get<DotElement>() : nullptr;
  if (!dot || DotElementStart == dot) return DrawingManager::MeetAt(worldPoint);
  if (dot->IsDone() || dot->_typeDot != DotElementStart->_typeDot) return Meeting::Obstacle;

  for (DotElement* linked : {dot, DotElementStart.Get()}) {
    linked->ChangeIconFun();
    linked->SetIsDone(true);
    SpawnFXDone(linked->Owner().WorldPosition(), dot->ColorLink);
  }
  return Meeting::Goal;
}

void PD2_DrawingManager::OnPointerUp() {
  if (currentDrawing && currentDrawing->PointsCount() >= kFewestPoints) {
    // The base call empties currentDrawing, so the snap has to be placed first.
    SpawnNoti(currentDrawing->Owner().ToWorld(currentDrawing->lineRenderer->points.back()));
  }
  DrawingManager::OnPointerUp();
}

void PD2_DrawingManager::OnPointerUpDone() {
  if (currentDrawing) {
    A_DoneDot();
    controller->TurnOffTut();
  }
  DrawingManager::OnPointerUpDone();
}

void PD2_DrawingManager::SpawnFXDone(Vec2 position, Color color) {
  Particles::Burst(Owner(), FxDone, position, color);
  controller->kit->soundAll->PlayFxSound(kLink);
  Vibration::Vibrate(80);
}

void PD2_DrawingManager::SpawnNoti(Vec2 position) {
  Vibration::Vibrate(50);
  Spawn(_notiPrefab, Owner()).SetWorldPosition(position);
  controller->kit->soundAll->PlayFxSound(kSnap);
}

}  // namespace MG_PhysicsDraw2D
