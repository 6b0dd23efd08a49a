#include "engine/render/still.h"

#include "engine/render/painter.h"

void Still::Show(Sprite picture) {
  picture_ = std::move(picture);
  coversScreen = static_cast<bool>(picture_);
}

void Still::Draw(Painter& painter) {
  if (!painter.IsCoveringScreen() || !picture_) {
    if (color.a > 0) painter.Quad(Sprite::White(), LocalBounds(), color);
    return;
  }
  // The screen is cleared to the dimmer's colour, and the picture lies over it as the dimmer would let it
  // show through: the same pixels as the dimmer over the live scene, for the fill of one layer.
  painter.Quad(picture_, LocalBounds(), kWhite.WithAlpha(1 - color.a));
}

void UnderStill::Tint() {
  Drawable* drawable = Owner().Get<Drawable>();
  if (!drawable || !still_) return;
  const Color dim = still_->color;
  drawable->color = Lerp(kWhite, dim.WithAlpha(1), dim.a);
}
