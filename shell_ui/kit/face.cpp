/*
 * Shows a lasting mood with brief reactions over it: a mood set during a reaction is only stored,
 * and the reaction's end shows whichever mood is stored by then.
 */
#include "shell_ui/kit/face.h"

#include "engine/render/sprite_view.h"
#include "engine/ui/image.h"

namespace Pelquin {

void Face::SetMood(Sprite mood) {
  mood_ = std::move(mood);
  if (!reaction_.IsRunning()) Show(mood_);
}

void Face::React(const Sprite& expression, float seconds) {
  Show(expression);
  // Otherwise the end of an earlier reaction would cut this one short.
  reaction_.Stop();
  reaction_ = After(seconds, [this] { Show(mood_); });
}

void Face::Show(const Sprite& expression) {
  if (auto* view = Owner().Get<SpriteView>()) view->sprite = expression;
  if (auto* image = Owner().Get<Image>()) image->sprite = expression;
}

Face& AddFace(Object& parent, Sprite mood, Vec2 position, int order) {
  Object& object = parent.Add("face").At(position);
  object.With<SpriteView>(mood).Order(order);
  return object.With<Face>(std::move(mood));
}

}  // namespace Pelquin
