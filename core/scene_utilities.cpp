/*
 * Small behaviours that put away, scroll, pose or turn their own object, and one that shows the
 * frame rate. They share no state and act from their component hooks: activation starts a timer or
 * sets a pose, and a frame adds speed times elapsed time.
 */
#include "core/scene_utilities.h"

#include <fmt/core.h>

#include "core/prefab_storage.h"
#include "engine/render/mesh_view.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_view.h"
#include "engine/render/text.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace Pelquin::Utilities {
namespace {

Vec3 WorldRotation(const Object& object) {
  return {object.Rotation().x, object.Rotation().y, object.WorldAngle()};
}
// The world angle is set second, since it has to replace the local z that SetRotation has just
// written.
void SetWorldRotation(Object& object, Vec3 degrees) { object.SetRotation(degrees).SetWorldAngle(degrees.z); }

}  // namespace

void AutoDestructor::OnEnable() {
  // Deactivation cancels this call, so a copy that is reused early gets its full time again.
  After(timeDestroy, [this] { AutoDestroy(); });
}

void AutoDestructor::AutoDestroy() {
  switch (typeDestroy) {
    case TypeDestroy::Disable:
      return SetActive(false);
    case TypeDestroy::PutToPool:
      return Despawn(Owner());
    case TypeDestroy::Destroy:
      return Owner().Destroy();
  }
}

void AutoDestructorFX::OnCreate() {
  Ref(Owner().Get<Particles>())->finished.Add(*this, [this] { Despawn(Owner()); });
}

void AutoScrollUV::OnFrame() {
  const Vec2 step = scrollSpeed * Time::Delta();
  if (auto* mesh = Owner().Get<MeshView>()) mesh->scroll += step;
  if (auto* view = Owner().Get<SpriteView>()) view->scroll += step;
  if (auto* image = Owner().Get<Image>()) image->scroll += step;
}

void PresetPositioner::SetPosition() {
  presetPosition = isLocally ? Owner().Position() : Owner().WorldPosition();
  presetRotation = isLocally ? Owner().Rotation() : WorldRotation(Owner());
  // The scale is the object's own in both modes.
  presetScale = Owner().Scale();
}

void PresetPositioner::OnEnable() {
  if (!canSet) return;
  if (isLocally) {
    Owner().At(presetPosition).SetRotation(presetRotation);
  } else {
    SetWorldRotation(Owner().SetWorldPosition(presetPosition), presetRotation);
  }
  Owner().SetScale(presetScale);
}

void Spinner::OnEnable() { lastEulerAngles = WorldRotation(Owner()); }

// The angles are summed here and not read back, so a turn that something else makes between frames
// is overwritten.
void Spinner::OnFrame() {
  lastEulerAngles += rotationSpeed * Time::Delta();
  SetWorldRotation(Owner(), lastEulerAngles);
}

void FpsCounter::OnFrame() {
  // The frame that finds the time used up adds neither itself nor its time. At 0.125 s a frame and
  // a refresh time of 0.5, four frames are counted and the fifth sets the rate to 4 / 0.5 = 8.
  if (m_timeCounter < m_refreshTime) {
    m_timeCounter += Time::Delta();
    ++m_frameCounter;
  } else {
    m_lastFramerate = std::exchange(m_frameCounter, 0) / std::exchange(m_timeCounter, 0);
  }
  fpsCounter->text = fmt::format("{}", m_lastFramerate);
}

}  // namespace Pelquin::Utilities
