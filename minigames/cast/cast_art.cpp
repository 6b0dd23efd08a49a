/*
 * Loads a cast's sprites and calls into two parallel lists and finds them by a creature's place in
 * the cast's own array, so the Cast must outlive this object with its list unchanged.
 */
#include "minigames/cast/cast_art.h"

#include <functional>

namespace Pelquin {

CastArt::CastArt(const Cast& cast, Calls calls) : cast_(&cast) {
  for (const Creature& creature : cast.creatures) {
    sprites_.emplace_back(creature.sprite);
    // The empty clip keeps both lists the same length.
    calls_.push_back(calls == Calls::With ? Clip(creature.call) : Clip());
  }
}

size_t CastArt::IndexOf(const Creature& creature) const {
  // Pointers into different arrays are ordered only by std::less.
  const std::less<const Creature*> before;
  // Identity is by address: a copy of a creature throws, even with the same id.
  if (!cast_ || before(&creature, cast_->creatures.data()) ||
      !before(&creature, cast_->creatures.data() + cast_->creatures.size()))
    throw std::out_of_range("the creature " + creature.id + " is not of this cast");
  return static_cast<size_t>(&creature - cast_->creatures.data());
}

const Sprite& CastArt::SpriteOf(const Creature& creature) const { return sprites_[IndexOf(creature)]; }

const Clip& CastArt::CallOf(const Creature& creature) const { return calls_[IndexOf(creature)]; }

}  // namespace Pelquin
