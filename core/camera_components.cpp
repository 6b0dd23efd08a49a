/*
 * Per-frame camera helpers: trailing a target in depth, fitting the field of view to the screen,
 * parallax, and facing the way the camera does.
 */
#include "core/camera_components.h"

#include "core/game_manager.h"
#include "engine/input/screen.h"
#include "engine/time/time.h"

void CameraFollow::UpdateInGame() {
  if (!isFollow) return;
  Vec3 position = Owner().WorldPosition();
  // Closes about three times the gap per second. The clamp stops a frame longer than a third of a
  // second from overshooting.
  position.z = Lerp(position.z, target->WorldPosition().z - distance, Clamp01(3 * Time::Delta()));
  Owner().SetWorldPosition(position);
}

void KeepWidthInView::OnFrame() {
  // With a halfWidth of 0.5 and a Tallness of 2, atan(1) is 45 degrees and the field of view 90.
  Owner().Get<Camera>()->fieldOfView = 2 * Degrees(std::atan(halfWidth * Screen::Tallness()));
}

void Parallaxing::OnLateFrame() {
  // The exchange reads the old position and stores the new one in one step, so the next frame
  // measures from here.
  const float moved = cam->WorldPosition().x - std::exchange(prevCamPos, cam->WorldPosition()).x;
  Owner().SetWorldPosition(Owner().WorldPosition() + Vec3(moved * parallaxEffectMultiplier, 0, 0));
}

void Pelquin::Utilities::LookAtCamera::OnFrame() {
  // The camera's forward direction, as this object's parent sees it.
  const Mat4& camera = GameManager::Instance()->mainCamera->Owner().Matrix();
  const Vec3 forward = Normalized(Vec3(glm::inverse(Owner().Parent()->Matrix()) * camera[2]));
  // A forward direction of (1, 0, 0) gives a pitch of 0 and a yaw of 90. Roll stays 0.
  Owner().SetRotation({Degrees(std::asin(-forward.y)), Degrees(std::atan2(forward.x, forward.z)), 0});
}
