#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Pelquin {

// The expression on its object's SpriteView or Image: a lasting mood, and brief reactions over it.
class Face : public Component {
 public:
  explicit Face(Sprite mood) : mood_(std::move(mood)) {}

  void SetMood(Sprite mood);  // shows once the reaction, if any, is over
  void React(const Sprite& expression, float seconds = 0.2f);

  void OnCreate() override { Show(mood_); }

 private:
  void Show(const Sprite& expression);

  Sprite mood_;
  Task reaction_;
};

// A child named "face", in the world.
Face& AddFace(Object& parent, Sprite mood, Vec2 position, int order);

}  // namespace Pelquin
