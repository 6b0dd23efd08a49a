#include "shell_ui/kit/stage.h"

#include "engine/engine.h"

namespace Pelquin {
namespace {

constexpr int kSkyOrder = -1000;

}  // namespace

void CameraSize::OnCreate() { Camera::Main()->size = size_; }

void CameraSize::OnDestroy() {
  if (const Ref<Camera> camera = Camera::Main()) camera->size = kShell;
}

float FitWidth::Factor() { return Screen::kShortest / Screen::Size().y; }

Object& AddStage(Object& scene, std::string name) {
  return scene.Add(std::move(name)).With<FitWidth>().Owner();
}

Object& AddProp(Object& parent, const Prop& prop, Pixels px) {
  const float perUnit = prop.sprite.PixelsPerUnit();
  Object& object = parent.Add("prop").At(px(prop.at)).SetAngle(prop.angle - prop.sway / 2);
  object.SetScale(prop.scale * px(perUnit)).Size(prop.size / perUnit / prop.scale);
  auto& view = object.With<SpriteView>(prop.sprite).Order(prop.order).Tint(prop.tint);
  view.tiled = prop.tiled;
  view.flipX = prop.flip;

  const auto toAndFro = [](Tween tween) { tween.Relative().Eased(Ease::InOutSine).Yoyo(); };
  if (prop.drift != Vec2(0)) toAndFro(Animate(object).Move(px(prop.drift), prop.seconds));
  if (prop.sway != 0) toAndFro(Animate(object).Rotate(prop.sway, prop.seconds));
  return object;
}

Object& AddBackdrop(Object& stage, const Backdrop& backdrop, Pixels px) {
  Object& root = stage.Add("backdrop");
  root.Add("sky").With<Gradient>(backdrop.top, backdrop.bottom).Order(kSkyOrder);
  for (const Prop& prop : backdrop.props) AddProp(root, prop, px);
  return root;
}

}  // namespace Pelquin
