#pragma once

#include "minigames/casual/connect_dots/drawing.h"

// Relatives of the dots' drawing that a scene may use on their own.
namespace MG_PhysicsDraw2D {

class PD2_DrawingManager;

// Draws from a press anywhere, with no dots.
class DrawingManagerCustomer : public DrawingManager {
 public:
  static Ref<PD2_DrawingManager> Instance();
};

// Wraps a collider round a line.
class OptimizePhysicsLineCustomer : public Component {
 public:
  Ref<Line> lineRenderer;
  Ref<PolygonCollider> polygonCollider;
  float _optimization = 0.01f;

  void Generator(bool skipTest = false);
};

// Keeps the LineCollider beside it on the points of the Line beside it.
class GeneratorColliderLineRenderer : public Component {
 public:
  void UpdateCollider();
  void OnCreate() override { UpdateCollider(); }
};

// Gives the PolygonCollider beside it the shape of the SpriteView beside it.
class GeneratorColliderOutline : public Component {
 public:
  void OnStart() override;
};

// Colours a line red, paler and half clear in the middle.
class LineCustom : public Component {
 public:
  Ref<Line> lineRenderer;  // the one beside it, if left empty

  void OnStart() override;
};

}  // namespace MG_PhysicsDraw2D
