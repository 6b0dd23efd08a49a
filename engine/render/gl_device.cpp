#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include "engine/input/screen.h"
#include "engine/render/gl_texture.h"

namespace Render {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in float vertexEdge;
out vec2 uv;
out vec4 color;
out float edge;
void main() {
  gl_Position = position;
  uv = vertexUv;
  color = vertexColor;
  edge = vertexEdge;
})";

constexpr const char* kFragmentPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
in float edge;
out vec4 result;
)";

constexpr const char* kPlainShader = "void main() { result = color; }";

// The bias keeps the full-size texture down to half scale, where bilinear filtering is still exact, so a
// desktop window stays crisp.
constexpr const char* kTexturedShader = "void main() { result = texture(picture, uv, -0.6) * color; }";

// The edge is one pixel wide at any scale.
constexpr const char* kTextShader = R"(void main() {
  float field = texture(picture, uv).r;
  float slope = length(vec2(dFdx(field), dFdy(field)));
  result = color * clamp((field - edge) / max(slope, 0.002) + 0.5, 0.0, 1.0);
})";

constexpr const char* kStencilShader = R"(void main() {
  if (texture(picture, uv).a < 0.5) discard;
  result = color;
})";

GLuint Link(const char* fragmentShader) {
  const GLuint program = glCreateProgram();
  const auto attach = [&](GLenum kind, std::initializer_list<const char*> sources) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, Count(sources), sources.begin(), nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  };
  attach(GL_VERTEX_SHADER, {kVertexShader});
  attach(GL_FRAGMENT_SHADER, {kFragmentPrelude, fragmentShader});
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("the graphics driver cannot build OpenGL ES 3.0 shaders");
  return program;
}

void SetEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

// `part` is in view coordinates and `viewport` in pixels.
void Scissor(const Rect& part, const Rect& viewport) {
  const Vec2i from = glm::round(viewport.At((part.min + 1.0f) / 2.0f));
  const Vec2i to = glm::round(viewport.At((part.max + 1.0f) / 2.0f));
  glEnable(GL_SCISSOR_TEST);
  glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
}

// Clearing obeys the write masks and the scissor.
void Unrestrict() {
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
}

void ClearTo(Color color) {
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

GlDevice::GlDevice(Surface::Kind kind, Vec2i size) : surface_(std::make_shared<Surface>(kind, size)) {
  programs_ = {Link(kPlainShader), Link(kTexturedShader), Link(kTextShader), Link(kStencilShader)};
  GLuint indexBuffer = 0;
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const auto attribute = [](int location, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(ClipVertex),
                          reinterpret_cast<void*>(offset));
  };
  attribute(0, 4, GL_FLOAT, offsetof(ClipVertex, position));
  attribute(1, 2, GL_FLOAT, offsetof(ClipVertex, uv));
  attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(ClipVertex, color));
  attribute(3, 1, GL_FLOAT, offsetof(ClipVertex, edge));
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
}

void GlDevice::Upload(Texture& texture) {
  if (texture.uploaded && !texture.uploaded->surface.expired()) return;
  texture.uploaded = std::make_shared<GlTexture>(texture, surface_);
  if (std::holds_alternative<Baked::Page>(texture.source)) pages_.push_back(texture.weak_from_this());
}

void GlDevice::ReleaseUnused(const DrawList& list) {
  std::erase_if(pages_, [&](const std::weak_ptr<Texture>& held) {
    const std::shared_ptr<Texture> page = held.lock();
    const auto drawsIt = [&](const Batch& batch) { return batch.state.texture == page.get(); };
    if (page && std::ranges::none_of(list.Batches(), drawsIt)) page->uploaded.reset();
    return !page || !page->uploaded;
  });
}

void GlDevice::Upload(const DrawList& list) {
  for (const Pass& pass : list.Passes()) {
    if (pass.target) Upload(*pass.target);
  }
  for (const Batch& batch : list.Batches()) {
    if (batch.state.texture) Upload(*batch.state.texture);
  }
}

unsigned GlDevice::ScreenFramebuffer() {
  if (!surface_->IsHidden()) return 0;
  if (hiddenScreen_.size != Screen::WindowSize()) hiddenScreen_ = {Screen::WindowSize()};
  Upload(hiddenScreen_);
  return hiddenScreen_.uploaded->framebuffer;
}

void GlDevice::Submit(const DrawList& list) {
  Upload(list);
  const GLuint screen = ScreenFramebuffer();

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
  size_t indexBytes = 0;
  for (const Batch& batch : list.Batches()) indexBytes += std::span(batch.indices).size_bytes();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
  indexBytes = 0;
  for (const Batch& batch : list.Batches()) {
    const size_t bytes = std::span(batch.indices).size_bytes();
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, std::exchange(indexBytes, indexBytes + bytes), bytes,
                    batch.indices.data());
  }

  size_t firstIndex = 0;
  const std::span<const Pass> passes = list.Passes();
  for (auto pass = passes.begin(); pass != passes.end(); ++pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, pass->target ? pass->target->uploaded->framebuffer : screen);
    if (std::ranges::find(passes.begin(), pass, pass->target, &Pass::target) == pass) {
      ClearTo(pass->target ? kClear : kBlack);
    }
    const Rect viewport = pass->target ? Rect{Vec2(0), pass->target->size} : Screen::Viewport();
    DrawPass(*pass, list.Batches().subspan(pass->firstBatch, pass->batchCount), viewport, firstIndex);
  }
}

// Begins and ends with nothing restricted.
void GlDevice::DrawPass(const Pass& pass, std::span<const Batch> batches, const Rect& viewport,
                        size_t& firstIndex) {
  glViewport(viewport.min.x, viewport.min.y, viewport.Size().x, viewport.Size().y);
  const auto needsDepthOrStencil = [](const Batch& batch) {
    return batch.state.stencilBits || batch.state.depth != DrawState::Depth::Ignore;
  };
  if (std::ranges::any_of(batches, needsDepthOrStencil)) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (pass.background.a > 0) {
    Scissor(kWholeView, viewport);
    ClearTo(pass.target ? pass.background : pass.background.WithAlpha(1));
  }
  for (const Batch& batch : batches) {
    // A camera cannot show its own target.
    if (!pass.target || batch.state.texture != pass.target.get()) {
      Apply(batch.state, viewport);
      glDrawElements(GL_TRIANGLES, Count(batch.indices), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    }
    firstIndex += batch.indices.size();
  }
  Unrestrict();
}

void GlDevice::Apply(const DrawState& state, const Rect& viewport) {
  Program program = kPlain;
  if (state.texture) {
    glBindTexture(GL_TEXTURE_2D, state.texture->uploaded->name);
    const bool isText = std::holds_alternative<Texture::DistanceField>(state.texture->source);
    program = state.writesStencil ? kStencil : isText ? kText : kTextured;
  }
  glUseProgram(programs_[program]);
  state.scissor == kWholeView ? glDisable(GL_SCISSOR_TEST) : Scissor(state.scissor, viewport);

  SetEnabled(GL_DEPTH_TEST, state.depth != DrawState::Depth::Ignore);
  glDepthMask(state.depth == DrawState::Depth::Write);

  const bool draws = !state.writesStencil;
  glColorMask(draws, draws, draws, draws);
  SetEnabled(GL_STENCIL_TEST, state.stencilBits != 0);
  glStencilFunc(draws ? GL_EQUAL : GL_ALWAYS, state.stencilValue, state.stencilBits);
  glStencilMask(draws ? 0 : state.stencilBits);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

Picture GlDevice::Read() {
  const Rect viewport = Screen::Viewport();
  Picture picture{viewport.Size()};
  const auto [width, height] = std::pair(picture.size.x, picture.size.y);
  picture.pixels.resize(static_cast<size_t>(width) * height);
  glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
  glReadPixels(viewport.min.x, viewport.min.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.pixels.data());
  const auto row = [&](int y) { return picture.pixels.begin() + static_cast<size_t>(y) * picture.size.x; };
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
  return picture;
}

}  // namespace Render
