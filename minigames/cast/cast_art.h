#pragma once

#include <vector>

#include "engine/audio/clip.h"
#include "engine/render/sprite.h"
#include "minigames/cast/cast.h"

namespace Pelquin {

// The pictures of a cast's creatures, and their calls if asked for, found as the scene is built: the first
// look-up in the cast's sheet or sound bank loads all of it, which no frame of play should wait for. Made in
// `BuildScene` and held by the game for the scene's life, which keeps the sheet loaded for as long.
class CastArt {
 public:
  enum class Calls { Without, With };

  CastArt() = default;
  explicit CastArt(const Cast& cast, Calls calls = Calls::Without);

  // Of a creature of this cast; anything else throws std::out_of_range.
  const Sprite& SpriteOf(const Creature& creature) const;
  // An empty clip unless the calls were found.
  const Clip& CallOf(const Creature& creature) const;

 private:
  size_t IndexOf(const Creature& creature) const;

  const Cast* cast_ = nullptr;
  std::vector<Sprite> sprites_;  // in the cast's order
  std::vector<Clip> calls_;      // likewise
};

}  // namespace Pelquin
