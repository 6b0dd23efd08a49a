#include "engine/render/renderer.h"

#include <optional>

#include "engine/app/app.h"
#include "engine/base/per_run.h"
#include "engine/input/screen.h"
#include "engine/render/gl_device.h"
#include "engine/render/recorder.h"
#include "engine/scene/scene.h"

namespace {

struct State {
  std::optional<Render::GlDevice> device;
  Render::DrawList list;
  Render::Recorder recorder{list};
};

State& state() { return PerRun<State>(); }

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

int Renderer::Record() {
  state().recorder.Record();
  return Count(state().list.Batches());
}

float Renderer::Fill() { return state().list.Fill(); }

void Renderer::Submit() { state().device.value().Submit(state().list); }

void Renderer::Upload() {
  if (state().device) state().device->Upload(state().list);
}

void Renderer::ReleaseUnused(int unseenFrames) {
  if (state().device) state().device->ReleaseUnused(state().list, unseenFrames);
}

bool Renderer::TakeReleased() { return state().device && state().device->TakeReleased(); }

Render::Surface& Renderer::GetSurface() { return state().device.value().GetSurface(); }

Picture Renderer::ReadScreen() {
  if (!state().device) {
    const Vec2i size = Screen::Viewport().Size();
    return {size, std::vector<uint32_t>(static_cast<size_t>(size.x) * size.y, 0xff000000)};
  }
  // Also for a window: what was presented is no longer there to be read.
  Submit();
  return state().device->Read();
}

Picture Renderer::ReadGame() {
  state().recorder.Record(&Scenes::System());
  Picture picture = ReadScreen();
  Record();
  if (App::Setup().drawing == App::Drawing::EveryFrame) Submit();  // the window has yet to show this frame
  return picture;
}
