#pragma once

#include "minigames/casual/connect_dots/dots.h"
#include "minigames/casual/connect_dots/drawing.h"

namespace MG_PhysicsDraw2D {

// Lines that start on a dot, and stay only if they reach the other dot of its kind.
class PD2_DrawingManager : public DrawingManager {
 public:
  static Ref<PD2_DrawingManager> Instance();

  Ref<ConnectDots::LinkDotGameplayController> controller;
  Physics::Layers dotLayer = Physics::LayerBit(Layer::kDot);
  Ref<ConnectDots::DotElement> DotElementStart;
  std::string FxDone;  // a particle effect
  Template<> _notiPrefab;
  Event<> A_DoneDot;

  // Whether the finger is on a dot that is still open, which then is DotElementStart.
  bool CheckClickDot();
  void SpawnFXDone(Vec2 position, Color color);
  void SpawnNoti(Vec2 position);

  void OnPointerUp() override;
  void OnPointerUpDone() override;
  Meeting MeetAt(Vec2 worldPoint) override;
  void OnCreate() override;

 private:
  bool MayStart() override { return CheckClickDot(); }
  PD2_Drawing& StartDrawing(Vec2 position) override;
};

}  // namespace MG_PhysicsDraw2D
