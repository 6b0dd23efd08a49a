#include "shell_ui/kit/stage.h"

#include "engine/app/app.h"
#include "engine/engine.h"

namespace Pelquin {
namespace {

constexpr int kSkyOrder = -1000;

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
