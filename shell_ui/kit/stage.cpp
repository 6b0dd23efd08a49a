#include "shell_ui/kit/stage.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/engine.h"

namespace Pelquin {
namespace {

constexpr int kSkyOrder = -1000;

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
