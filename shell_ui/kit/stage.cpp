#include "shell_ui/kit/stage.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/engine.h"
#include "engine/render/texture.h"

namespace Pelquin {
namespace {

// A first prop that only repeats a wallpaper's pattern over its box, and neither moves nor takes a colour,
// lies on the sky as the sky's own pattern: the view is filled once for both.
bool IsWallpaper(const Backdrop& backdrop) {
  if (backdrop.props.empty()) return false;
  const Prop& wall = backdrop.props.front();
  const bool still = wall.drift == Vec2(0) && wall.sway == 0 && wall.angle == 0 && !wall.flip;
  const bool white = wall.tint.r == 1 && wall.tint.g == 1 && wall.tint.b == 1;
  const bool beneath =
      std::ranges::all_of(backdrop.props, [&](const Prop& prop) { return prop.order >= wall.order; });
  return wall.tiled && wall.size.x > 0 && wall.size.y > 0 && still && white && beneath;
}

// So is a first prop that is a white sunburst behind all the others: its beams are laid on the sky.
bool IsOnSky(const Backdrop& backdrop) {
  if (backdrop.props.empty()) return false;
  const Prop& rays = backdrop.props.front();
  const bool white = rays.tint.r == 1 && rays.tint.g == 1 && rays.tint.b == 1;
  const bool beneath =
      std::ranges::all_of(backdrop.props, [&](const Prop& prop) { return prop.order >= rays.order; });
  return rays.beams && white && beneath;
}

// Where the lights that follow the first `from` props end, if they lie behind all the others and so are laid
// on the sky; else `from`.
size_t LightsOnSky(const Backdrop& backdrop, size_t from) {
  size_t to = from;
  while (to < backdrop.props.size() && backdrop.props[to].light) ++to;
  for (size_t light = from; light < to; ++light) {
    for (size_t other = light + 1; other < backdrop.props.size(); ++other) {
      if (backdrop.props[other].order < backdrop.props[light].order) return from;
    }
  }
  return to;
}

}  // namespace

float CameraSize::Stretch() { return Screen::Size().y / Screen::kShortest; }

void CameraSize::Fit() {
  if (const Ref<Camera> camera = Camera::Main()) camera->size = size_ * Stretch();
}

void CameraSize::SetSize(float size) {
  size_ = size;
  Fit();
}

// Again only when the window changes, so that a game may still set the size itself.
void CameraSize::OnCreate() {
  Fit();
  // A game's own perspective camera, as a runner's behind its runner, stands where the game put it.
  const Ref<Camera> camera = Camera::Main();
  if (camera && camera->fieldOfView <= 0) camera->Owner().SetWorldPosition(Vec3(at_, kShellPlace.z));
  App::ScreenResized().Add(*this, &CameraSize::Fit);
}

void CameraSize::OnDestroy() {
  if (const Ref<Camera> camera = Camera::Main()) {
    camera->size = kShell;
    camera->Owner().SetWorldPosition(kShellPlace);
  }
}

Object& AddStage(Object& scene, std::string name) { return scene.Add(std::move(name)); }

Object& AddProp(Object& parent, const Prop& prop, Pixels px) {
  const float perUnit = prop.light ? 1 : prop.sprite.PixelsPerUnit();
  Object& object = parent.Add("prop").At(px(prop.at)).SetAngle(prop.angle - prop.sway / 2);
  object.SetScale(prop.scale * px(perUnit)).Size(prop.size / perUnit / prop.scale);
  if (prop.light) {
    object.With<Light>(*prop.light).Order(prop.order).Tint(prop.tint);
  } else if (prop.beams) {
    object.With<Sunburst>(prop.sprite, *prop.beams).Order(prop.order).Tint(prop.tint);
  } else {
    auto& view = object.With<SpriteView>(prop.sprite).Order(prop.order).Tint(prop.tint);
    view.tiled = prop.tiled;
    view.flipX = prop.flip;
  }

  const auto toAndFro = [](Tween tween) { tween.Relative().Eased(Ease::InOutSine).Yoyo(); };
  if (prop.drift != Vec2(0)) toAndFro(Animate(object).Move(px(prop.drift), prop.seconds));
  if (prop.sway != 0) toAndFro(Animate(object).Rotate(prop.sway, prop.seconds));
  return object;
}

void PaintSky(Painter& painter, const Gradient& sky, const Rect& box, Color veil) {
  painter.SetMatrix(sky.Owner().Matrix());
  const std::optional<Vec2> high = painter.InView(box.max), low = painter.InView(box.min);
  if (!high || !low) return;
  // The sky blends from its top at the view's top edge (1) to its bottom at the bottom edge (-1).
  const Color top = sky.top * sky.color, bottom = sky.bottom * sky.color;
  const auto seen = [&](float y) {
    const Color behind = bottom + (top - bottom) * ((y + 1) / 2);
    return (behind * (1 - veil.a) + veil * veil.a).WithAlpha(behind.a);
  };
  const Rect& laid = sky.patternBox;
  if (!sky.pattern || laid.Size().x <= 0 || laid.Size().y <= 0)
    return painter.Patterned(box, seen(high->y), seen(low->y), Sprite(), Vec2(0), Vec2(0), 0);
  // Its copies of the pattern where the sky lays them, as Painter::FillView does.
  const Vec2 tile = painter.BoundsOf(sky.pattern).Size();
  painter.Patterned(box, seen(high->y), seen(low->y), sky.pattern, tile,
                    sky.patternScroll + (box.min - laid.min) / tile, sky.patternStrength);
}

void SkyVeil::Draw(Painter& painter) {
  if (!sky) return;
  const Object& behind = sky->Owner();
  for (const Rect& box : parts.empty() ? std::span(&Owner().Box(), 1) : std::span(parts)) {
    const Vec2 a = behind.ToLocal(Owner().ToWorld(box.min)), b = behind.ToLocal(Owner().ToWorld(box.max));
    PaintSky(painter, *sky, {glm::min(a, b), glm::max(a, b)}, veil);
  }
}

Object& AddPanelOnSky(Object& stage, const Prop& prop, Color middle, Pixels px) {
  Object& panel = AddProp(stage, prop, px);
  const Object* sky = stage.Find("backdrop/sky");
  const Ref<Gradient> blend = sky ? sky->Get<Gradient>() : Ref<Gradient>();
  if (!blend || blend->pattern || !prop.sprite.IsSliced()) return panel;
  // Within the borders, as Sliced lays them: a sheet pixel of them is 1 / PixelsPerUnit of the prop's units.
  const Baked::Borders& borders = prop.sprite.Internals().frame.borders;
  const float perUnit = prop.sprite.PixelsPerUnit();
  const Rect box = panel.Box();
  const Rect inside{box.min + Vec2(borders.left, borders.bottom) / perUnit,
                    box.max - Vec2(borders.right, borders.top) / perUnit};
  if (inside.Size().x <= 0 || inside.Size().y <= 0) return panel;
  panel.Get<SpriteView>()->hole = Hole(inside);
  panel.Add("middle").At(inside.Centre()).Size(inside.Size()).With<SkyVeil>(blend, middle).Order(prop.order);
  return panel;
}

Object& AddBackdrop(Object& stage, const Backdrop& backdrop, Pixels px) {
  Object& root = stage.Add("backdrop");
  Object& sky = root.Add("sky");
  auto& blend = sky.With<Gradient>(backdrop.top, backdrop.bottom).Order(kSkyOrder);
  const bool onSky = IsWallpaper(backdrop);
  if (onSky) {
    const Prop& wall = backdrop.props.front();
    const float scale = wall.scale * px(wall.sprite.PixelsPerUnit());
    sky.At(px(wall.at)).SetScale(scale);
    blend.pattern = wall.sprite;
    blend.patternStrength = wall.tint.a;
    blend.patternBox = Rect::Around(Vec2(0), wall.size / wall.sprite.PixelsPerUnit() / wall.scale);
  }
  const size_t first = onSky ? 1 : 0;
  const size_t lightsEnd = IsOnSky(backdrop) ? first : LightsOnSky(backdrop, first);
  LitSky* lit = lightsEnd > first ? &sky.With<LitSky>(blend).Order(kSkyOrder) : nullptr;
  Sunburst* rays = nullptr;
  std::vector<Ref<SpriteView>> inFront;
  for (size_t index = first; index < backdrop.props.size(); ++index) {
    const Prop& prop = backdrop.props[index];
    Object& object = AddProp(root, prop, px);
    if (index == 0 && IsOnSky(backdrop)) {
      rays = object.Get<Sunburst>();
      rays->LayOn(&blend);
    } else if (rays && prop.order > rays->order) {
      if (SpriteView* view = object.Get<SpriteView>()) inFront.emplace_back(view);
    }
    if (index < lightsEnd) lit->Add(*object.Get<Light>());
  }
  // What the props in front hide of the sky, as a stage's curtains do, is left out of it and its rays.
  if (rays) rays->SetInFront(std::move(inFront));
  return root;
}

}  // namespace Pelquin
