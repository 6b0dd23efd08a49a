#pragma once

#include "engine/scene/object.h"

// Lets a finger anywhere off the UI push its object about, keeping the offset at which it took hold.
class DragMover : public Component {
 public:
  // Freezing does not end a drag: it goes on when freed, if the finger is still down.
  void SetStopMove(bool stop);

  void OnFrame() override;

 protected:
  // Where the object may go, given where it is and where the finger wants it. World units.
  virtual Vec2 Allow(Vec2 now, Vec2 wanted) const = 0;

 private:
  Vec2 grab_{0};
  bool isCanMove = false;
  bool isStopMove = false;
};

class MoveAll : public DragMover {
 public:
  float limitDown = 0;
  float limitUp = 0;
  float limitLeftRight = 2;  // from the screen's edges

 protected:
  Vec2 Allow(Vec2 now, Vec2 wanted) const override;
};

// Between x = -5 and 5.
class MoveLeftRight : public DragMover {
 protected:
  Vec2 Allow(Vec2 now, Vec2 wanted) const override;
};

class MoveUpDown : public DragMover {
 public:
  float limitDown = 0;
  float limitUp = 0;

 protected:
  Vec2 Allow(Vec2 now, Vec2 wanted) const override;
};
