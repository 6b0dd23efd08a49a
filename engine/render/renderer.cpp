#include "engine/render/renderer.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>

#include "engine/app/app.h"
#include "engine/base/per_run.h"
#include "engine/input/screen.h"
#include "engine/render/gl_device.h"
#include "engine/render/recorder.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace {

struct State {
  std::optional<Render::GlDevice> device;
  Render::DrawList list;
  Render::Recorder recorder{list};
  Sprite capture;
  int captures = 0;
  int captureUnheldFrames = 0;  // in a row that nothing held or drew it
  bool captureReleased = false;
  double driverMs = 0;  // since TakeDriverMilliseconds
  float explainOver = std::numeric_limits<float>::infinity();
  Renderer::FillShares fillShares;
};

State& state() { return PerRun<State>(); }

// Calls the device, and counts this thread's time in it as the driver's. There must be a device.
template <class Call>
decltype(auto) InDriver(Call&& call) {
  struct Timing {
    double began = Time::ThreadMilliseconds();
    ~Timing() { state().driverMs += Time::ThreadMilliseconds() - began; }
  } timing;
  return call(state().device.value());
}

// Made afresh only when the window has changed its size.
Sprite& CaptureTarget() {
  Sprite& target = state().capture;
  const Vec2i size = Screen::Viewport().Size();
  if (!target.Internals().texture || target.Internals().texture->size != size) {
    target = Sprite::CopyTarget(size);
  }
  if (state().device) InDriver([&](Render::GlDevice& device) { device.Upload(*target.Internals().texture); });
  return target;
}

// The target is as large as the screen, and most of a run takes no pictures: it goes back once nothing has
// held or drawn it for a while, and is made afresh when next wanted.
void ReleaseUnheldCapture() {
  State& s = state();
  if (!s.capture) return;
  // The target itself holds it once; every picture handed out and every draw of one holds it too.
  if (s.capture.Internals().texture.use_count() > 1) {
    s.captureUnheldFrames = 0;
  } else if (++s.captureUnheldFrames > Renderer::kUnheldCaptureFramesKept) {
    s.capture = {};
    s.captureUnheldFrames = 0;
    s.captureReleased = true;
  }
}

}  // namespace

void Renderer::Start() {
  using Kind = Render::Surface::Kind;
  const App::Options& options = App::Setup();
  if (options.drawing == App::Drawing::Never) return;
  const bool shown = options.drawing == App::Drawing::EveryFrame;
  state().device.emplace(shown ? Kind::Window : Kind::Hidden, options.windowSize,
                         options.dataFolder / "shaders.cache");
  if (shown) Screen::SetWindowSize(GetSurface().PixelSize());
}

int Renderer::Record(bool underCovers) {
  State& s = state();
  s.recorder.Record(nullptr, nullptr, underCovers);
  return Count(s.list.Batches());
}

float Renderer::Fill() {
  State& s = state();
  const float fill = s.list.Fill();
  if (fill > s.explainOver) {
    // Objects of one name, such as the tiles of a floor, count together.
    std::map<std::string, float> byPath;
    for (const auto& [source, share] : s.list.FillBy()) {
      byPath[source ? static_cast<const Object*>(source)->Path() : ""] += share;
    }
    s.fillShares.assign(byPath.begin(), byPath.end());
    std::ranges::sort(s.fillShares, std::greater{}, &FillShares::value_type::second);
  }
  return fill;
}

void Renderer::ExplainFillOver(float screens) { state().explainOver = screens; }

Renderer::FillShares Renderer::TakeFillShares() { return std::exchange(state().fillShares, {}); }

void Renderer::Submit() {
  InDriver([](Render::GlDevice& device) { device.Submit(state().list); });
}

void Renderer::Upload() {
  if (state().device) InDriver([](Render::GlDevice& device) { device.Upload(state().list); });
}

void Renderer::ReleaseUnused(int unseenFrames) {
  if (!state().device) return ReleaseUnheldCapture();
  InDriver([&](Render::GlDevice& device) {
    device.ReleaseUnused(state().list, unseenFrames);
    const bool held = static_cast<bool>(state().capture);
    ReleaseUnheldCapture();
    if (held && !state().capture) device.LetGo();
  });
}

bool Renderer::TakeReleased() {
  return state().device && (state().device->TakeReleased() | std::exchange(state().captureReleased, false));
}

double Renderer::TakeDriverMilliseconds() { return std::exchange(state().driverMs, 0); }

Render::Surface& Renderer::GetSurface() { return state().device.value().GetSurface(); }

Picture Renderer::ReadScreen() {
  if (!state().device) return Render::Blank(Screen::Viewport().Size());
  // Also for a window: what was presented is no longer there to be read.
  Submit();
  return InDriver([](Render::GlDevice& device) { return device.Read(); });
}

int Renderer::Captures() { return state().captures; }

Sprite Renderer::CaptureGame(const Object* from, bool withMarked) {
  ++state().captures;
  // A picture of its own, so that the target knows whether any is still held.
  const Sprite photo = CaptureTarget().Part({Vec2(0), Vec2(1)});
  if (!state().device) return photo;
  // The art goes up as the whole frame needs it, also what a cover hides: a page that only what the picture
  // leaves out draws small, as a mode choice opening with its level under the curtain draws its pictures,
  // would otherwise go up without its smaller levels for the picture, and again with them for the frame.
  Record(true);
  InDriver([](Render::GlDevice& device) { device.Upload(state().list); });
  // What the device lays over the game is left out, but for a screen of its own, such as a prompt, what it
  // laid under that screen is a part of what lies under it.
  const Scene& device = Scenes::System();
  state().recorder.Record(from && &from->GetScene() == &device ? nullptr : &device, from, false, withMarked);
  Submit();
  InDriver([&](Render::GlDevice& device) { device.Copy(*photo.Internals().texture); });
  Record();
  if (App::Setup().drawing == App::Drawing::EveryFrame) Submit();  // the window has yet to show this frame
  return photo;
}

Picture Renderer::Read(const Sprite& target) {
  const Render::Texture* texture = target.Internals().texture.get();
  if (!texture || !std::holds_alternative<Render::Texture::Target>(texture->source)) return {};
  if (!state().device) return Render::Blank(texture->size);
  return InDriver([&](Render::GlDevice& device) { return device.Read(*texture); });
}

std::unique_ptr<Render::PixelReading> Renderer::ReadLater(const Sprite& target) {
  const std::shared_ptr<Render::Texture>& texture = target.Internals().texture;
  if (!texture || !std::holds_alternative<Render::Texture::Target>(texture->source)) return nullptr;
  if (!state().device) return std::make_unique<Render::PixelReading>(Render::Blank(texture->size));
  // Read a band at a time, the picture must not change meanwhile: the next capture is taken into a target of
  // its own.
  if (state().capture && state().capture.Internals().texture == texture) KeepCapture();
  return InDriver([&](Render::GlDevice& device) { return device.StartReading(texture); });
}

Sprite Renderer::KeepCapture() {
  state().captureUnheldFrames = 0;
  return std::exchange(state().capture, {});
}
