#pragma once

#include "engine/scene/object.h"

// Physics steps 50 times a second, out of time with the display. So from the late hooks until the frame is
// drawn, whatever a step moved stands part of the way back to where it was; all other code sees it in its
// true place. Bodies get this by themselves.
//
// This component does the same for an object that step hooks or stepped tweens move: a camera, a raft.
class Smoothed : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

// For the physics module and the frame loop.
namespace Smoothing {

struct Pose {
  explicit Pose(const Object& object) : position(object.Position()), angle(object.Angle()) {}
  Vec3 position;
  float angle;
};

void BeginStep();
void EndStepHooks();
void NoteMove(Object& object, const Pose& before);

void Show();
bool Hide();  // true if they were shown

}  // namespace Smoothing
