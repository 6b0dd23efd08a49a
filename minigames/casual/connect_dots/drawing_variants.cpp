/*
 * Small stand-alone helpers for the line drawing: one forwards an instance lookup, the rest set
 * collider shapes or colours from the renderer they are given or find beside them.
 */
#include "minigames/casual/connect_dots/drawing_variants.h"

#include "minigames/casual/connect_dots/dot_drawing.h"

namespace MG_PhysicsDraw2D {

Ref<PD2_DrawingManager> DrawingManagerCustomer::Instance() { return PD2_DrawingManager::Instance(); }

// With skipTest true this does nothing, and the collider keeps the shape it had.
void OptimizePhysicsLineCustomer::Generator(bool skipTest) {
  if (!skipTest) polygonCollider->SetShape(OutlineOf(lineRenderer, _optimization));
}

void GeneratorColliderLineRenderer::UpdateCollider() {
  Owner().Get<LineCollider>()->SetShape(Owner().Get<Line>()->points, 0);
}

void GeneratorColliderOutline::OnStart() {
  const auto* view = Owner().Get<SpriteView>();
  if (!view || !view->sprite) return Log::Warning("{} has no sprite to outline", Owner().Path());
  std::vector<Vec2> outline = view->sprite.Outline();
  if (outline.empty()) {
    // Without an outline, the sprite's bounds serve instead. The corners go round in order, so the
    // four-sided shape does not cross itself.
    for (const Vec2 corner : {kBottomLeft, kBottomRight, kTopRight, kTopLeft}) {
      outline.push_back(view->sprite.Bounds().At(corner));
    }
  }
  Log::Info("{} is outlined with {} points", Owner().Path(), outline.size());
  Owner().Get<PolygonCollider>()->SetShape(std::move(outline));
}

void LineCustom::OnStart() {
  if (!lineRenderer) lineRenderer = Owner().Get<Line>();
  lineRenderer->colors = {{1, 0, 0, 1}, {1, 0.5f, 0.5f, 0.5f}, {1, 0, 0, 1}};
}

}  // namespace MG_PhysicsDraw2D
