#pragma once

#include <optional>

#include "engine/render/drawable.h"

// A sprite over its object's box, nine-sliced if it has borders. An object with no box takes the sprite's
// size and pivot, and until it is given another box each later sprite shows at its own size too. Images let
// the pointer through; see Touchable.
class Image : public DrawableOf<Image> {
 public:
  enum class Fit { Stretch, Contain, Cover, Tile };
  // The side that a partly filled image grows from, or the way it sweeps round from the top.
  enum class FillFrom { Left, Right, Bottom, Top, Clockwise, Anticlockwise };

  explicit Image(Sprite sprite = Sprite::White(), Fit fit = Fit::Stretch)
      : sprite(std::move(sprite)), fit(fit) {}

  Sprite sprite;
  Fit fit;
  float fill = 1;  // 0..1
  FillFrom fillFrom = FillFrom::Left;
  float borderScale = 1;
  Vec2 scroll{0};  // in tiles

  // Gives the object the sprite's own size, and its pivot unless one was chosen.
  Image& SizeToSprite();

  // The part of its box that it paints wholly opaque, in its object's space, as far as its sprite tells; an
  // empty rectangle if none.
  Rect OpaquePart() const;

  void OnAttach() override;
  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;

 private:
  // What SizeToSprite last gave the object, to tell whether anyone has changed it since.
  std::optional<Vec2> takenSize_;
  Vec2 takenPivot_ = kCentre;
};
