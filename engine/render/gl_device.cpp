#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <string_view>

#include "engine/base/memory.h"
#include "engine/input/screen.h"
#include "engine/render/gl_texture.h"
#include "engine/render/typeface.h"
#include "engine/time/time.h"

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

// The bias keeps a sprite's full-size texture down to half scale, where bilinear filtering is still exact, so
// a desktop window stays crisp. A glyph's edge is one pixel wide at any scale.
constexpr const char* kFragmentPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
uniform sampler2D font;
in vec2 uv;
in vec4 color;
in float edge;
out vec4 result;
vec4 Sprite() { return texture(picture, uv, -0.6); }
float Glyph() {
  float field = texture(font, uv).r;
  float slope = length(vec2(dFdx(field), dFdy(field)));
  return clamp((field - edge) / max(slope, 0.002) + 0.5, 0.0, 1.0);
}
void main() {)";
// The painter reckons with the bias where it finds what a sprite drawn small still hides.
static_assert(std::string_view(kFragmentPrelude).find("texture(picture, uv, -0.6)") !=
                  std::string_view::npos &&
              kSpriteLevelBias == -0.6f);

// The body of main, by GlDevice::Program.
constexpr std::array kFragmentShaders = {
    "result = color;",
    "result = Sprite();",
    "result = Sprite() * color;",
    "result = Glyph() * color;",
    "vec4 sprite = Sprite(), glyph = vec4(Glyph());"
    "result = (edge > 0.04 ? glyph : edge > -0.5 ? sprite : vec4(1.0)) * color;",
    "if (Sprite().a < 0.5) discard; result = color;",
    // Without mipmaps the bias changes nothing, and a software driver samples faster without it.
    "result = texture(picture, uv);",
    "result = texture(picture, uv) * color;",
    "vec4 pattern = Sprite() * edge; result = pattern * color.a + color * (1.0 - pattern.a);",
};

constexpr GLint kFontUnit = 1;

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

// The screen shows no alpha.
Color BackgroundOf(const Pass& pass) { return pass.target ? pass.background : pass.background.WithAlpha(1); }

}  // namespace

GlDevice::GlDevice(Surface::Kind kind, Vec2i size, std::filesystem::path programFile)
    : surface_(std::make_shared<Surface>(kind, size)), programCache_(std::move(programFile)) {
  glGenSamplers(1, &fullSizeSampler_);
  glSamplerParameteri(fullSizeSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(fullSizeSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(fullSizeSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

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

bool GlDevice::IsUploaded(const Texture& texture, bool withMipmaps) {
  const bool isPage = std::holds_alternative<Baked::Page>(texture.source);
  const bool isUploaded = texture.uploaded && !texture.uploaded->surface.expired();
  return isUploaded && (texture.uploaded->hasMipmaps || !(withMipmaps && isPage));
}

void GlDevice::Upload(Texture& texture, bool withMipmaps) {
  const bool isPage = std::holds_alternative<Baked::Page>(texture.source);
  const bool isUploaded = texture.uploaded && !texture.uploaded->surface.expired();
  // A page first drawn small gets its smaller levels then, in place of the one level that it had. That goes
  // back to the system first, lest the two be held at once.
  if (IsUploaded(texture, withMipmaps)) return;
  if (isUploaded) {
    texture.uploaded.reset();
    LetGo();
    ReturnFreeMemory();
  }
  texture.uploaded = std::make_shared<GlTexture>(texture, surface_, withMipmaps);
  if (isPage && !isUploaded) pages_.push_back({texture.weak_from_this()});
}

void GlDevice::ReleaseUnused(const DrawList& list, int unseenFrames) {
  bool released = false;
  std::erase_if(pages_, [&](UploadedPage& held) {
    const std::shared_ptr<Texture> page = held.texture.lock();
    if (!page || !page->uploaded) return true;
    const auto drawsIt = [&](const Batch& batch) { return batch.texture == page; };
    const bool isHidden =
        std::ranges::count(list.HiddenTextures(), page, &DrawList::HiddenTexture::texture) > 0;
    held.unseenFrames = isHidden || std::ranges::any_of(list.Batches(), drawsIt) ? 0 : held.unseenFrames + 1;
    if (held.unseenFrames <= unseenFrames) return false;
    page->uploaded.reset();
    released = released_ = true;
    return true;
  });
  if (released) LetGo();
}

// A software driver keeps a deleted texture for as long as the state of its last draw refers to it: until its
// next draw, which may come after the next texture has gone up. A draw that reaches no pixel is enough, sent
// on at once, lest the frame it begins hold a screen's worth of its own until the next.
void GlDevice::LetGo() {
  glUseProgram(ProgramNamed(kPlain));
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);  // with no arrays, so that the draw reads none
  glEnable(GL_RASTERIZER_DISCARD);
  glDrawArrays(GL_POINTS, 0, 1);
  glDisable(GL_RASTERIZER_DISCARD);
  glBindVertexArray(vertexArray_);
  glFlush();
}

void GlDevice::Upload(const DrawList& list) {
  for (const Pass& pass : list.Passes()) {
    if (pass.target) Upload(*pass.target);
  }
  // Whether any of the frame's draws, shown or hidden, needs a texture's smaller levels, or a frame before
  // that only hid it did, so that a page is uploaded once.
  const auto isDrawnSmall = [&](const std::shared_ptr<Texture>& texture) {
    const auto needsThem = [&](const auto& draw) { return draw.texture == texture && draw.needs & kMipmaps; };
    const auto waitsForThem = [&](const Ahead& ahead) {
      return ahead.withMipmaps && ahead.texture.lock() == texture;
    };
    return std::ranges::any_of(list.Batches(), needsThem) ||
           std::ranges::any_of(list.HiddenTextures(), needsThem) || std::ranges::any_of(ahead_, waitsForThem);
  };
  for (const Batch& batch : list.Batches()) {
    if (batch.texture) Upload(*batch.texture, isDrawnSmall(batch.texture));
    if (batch.needs & kTextFill && !fontIsBound_) {
      glActiveTexture(GL_TEXTURE0 + kFontUnit);
      Upload(*Typeface::Get().texture);  // and there it stays bound
      glActiveTexture(GL_TEXTURE0);
      fontIsBound_ = true;
    }
  }
  for (const DrawList::HiddenTexture& hidden : list.HiddenTextures()) {
    const bool needsMipmaps = isDrawnSmall(hidden.texture);
    if (IsUploaded(*hidden.texture, needsMipmaps)) continue;
    const auto waiting = std::ranges::find_if(
        ahead_, [&](const Ahead& ahead) { return ahead.texture.lock() == hidden.texture; });
    if (waiting == ahead_.end()) {
      ahead_.push_back({hidden.texture, needsMipmaps});
    } else {
      waiting->withMipmaps |= needsMipmaps;
    }
  }
  // Art that is only hidden goes up ahead of being shown, a few milliseconds' worth a frame, so that a level
  // that loads under the curtain holds up neither the frame that loads it nor one that the curtain opens in.
  const double began = Time::ThreadMilliseconds();
  std::erase_if(ahead_, [&](const Ahead& ahead) {
    const std::shared_ptr<Texture> texture = ahead.texture.lock();
    if (!texture) return true;
    if (Time::ThreadMilliseconds() - began >= kAheadMsPerFrame) return false;
    Upload(*texture, ahead.withMipmaps);
    return true;
  });
}

unsigned GlDevice::ScreenFramebuffer() {
  if (!surface_->IsHidden()) return 0;
  if (hiddenScreen_.size != Screen::WindowSize()) hiddenScreen_ = {Screen::WindowSize()};
  Upload(hiddenScreen_);
  return hiddenScreen_.uploaded->framebuffer;
}

void GlDevice::Submit(const DrawList& list) {
  const auto unlinked = std::ranges::count(programs_, 0u);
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
    const Rect viewport = pass->target ? Rect{Vec2(0), pass->target->size} : Screen::Viewport();
    // A background that fills the whole target is its first clear too, rather than a second.
    bool isCleared = false;
    if (std::ranges::find(passes.begin(), pass, pass->target, &Pass::target) == pass) {
      const bool fillsTarget = pass->target || viewport == Rect{Vec2(0), Vec2(Screen::WindowSize())};
      isCleared = pass->background.a > 0 && fillsTarget;
      ClearTo(isCleared ? BackgroundOf(*pass) : pass->target ? kClear : kBlack);
    }
    DrawPass(*pass, list.Batches().subspan(pass->firstBatch, pass->batchCount), viewport, firstIndex,
             isCleared);
  }
  if (std::ranges::count(programs_, 0u) == unlinked) LinkAhead();
}

GLuint GlDevice::ProgramNamed(Program program) {
  GLuint& linked = programs_[program];
  if (linked) return linked;
  linked = programCache_.Link(kVertexShader, std::string(kFragmentPrelude) + kFragmentShaders[program] + "}");
  glUseProgram(linked);
  glUniform1i(glGetUniformLocation(linked, "font"), kFontUnit);
  return linked;
}

// A frame links the programs that it draws with. One that needed none links one more, until all are, so that
// the first frame waits for no more than it shows and no later one for much.
void GlDevice::LinkAhead() {
  const auto unlinked = std::ranges::find(programs_, 0u);
  if (unlinked != programs_.end()) ProgramNamed(static_cast<Program>(unlinked - programs_.begin()));
  if (std::ranges::find(programs_, 0u) == programs_.end()) programCache_.Save();
}

// Begins and ends with nothing restricted.
void GlDevice::DrawPass(const Pass& pass, std::span<const Batch> batches, const Rect& viewport,
                        size_t& firstIndex, bool isCleared) {
  glViewport(viewport.min.x, viewport.min.y, viewport.Size().x, viewport.Size().y);
  const auto needsDepthOrStencil = [](const Batch& batch) {
    return batch.state.stencilBits || batch.state.depth != DrawState::Depth::Ignore;
  };
  if (std::ranges::any_of(batches, needsDepthOrStencil)) glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (pass.background.a > 0 && !isCleared) {
    Scissor(kWholeView, viewport);
    ClearTo(BackgroundOf(pass));
  }
  for (const Batch& batch : batches) {
    // A camera cannot show its own target.
    if (!pass.target || batch.texture != pass.target) {
      Apply(batch, viewport);
      glDrawElements(GL_TRIANGLES, Count(batch.indices), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    }
    firstIndex += batch.indices.size();
  }
  Unrestrict();
}

GlDevice::Program GlDevice::ProgramFor(const Batch& batch) {
  switch (batch.needs & kFills) {
    case kPlainFill:
      return kPlain;
    case kSpriteFill:
      if (batch.state.writesStencil) return kStencil;
      if (IsFullSize(batch)) return batch.needs & kTint ? kTintedFullSizeSprite : kFullSizeSprite;
      return batch.needs & kTint ? kTintedSprite : kSprite;
    case kTextFill:
      return kText;
    case kPatternFill:
      return kPattern;
    default:
      return kMixed;
  }
}

// Whether the batch samples its texture at full size only, with neither mipmaps nor repeats.
bool GlDevice::IsFullSize(const Batch& batch) {
  return !(batch.needs & kMipmaps || (batch.texture && batch.texture->Repeats()));
}

void GlDevice::Apply(const Batch& batch, const Rect& viewport) {
  const DrawState& state = batch.state;
  glUseProgram(ProgramNamed(ProgramFor(batch)));
  const Texture* texture = batch.texture.get();
  glBindTexture(GL_TEXTURE_2D, texture ? texture->uploaded->name : 0);
  glBindSampler(0, IsFullSize(batch) ? fullSizeSampler_ : 0);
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

Picture GlDevice::Read() { return Read(ScreenFramebuffer(), Screen::Viewport()); }

void GlDevice::Copy(Texture& target) {
  const Rect viewport = Screen::Viewport();
  Upload(target);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, ScreenFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.uploaded->framebuffer);
  glBlitFramebuffer(viewport.min.x, viewport.min.y, viewport.max.x, viewport.max.y, 0, 0, target.size.x,
                    target.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
}

Picture GlDevice::Read(const Texture& target) {
  if (!target.uploaded || target.uploaded->surface.expired()) return Blank(target.size);
  return Read(target.uploaded->framebuffer, {Vec2(0), Vec2(target.size)});
}

namespace {

constexpr size_t kReadingBytesAFrame = 1 << 20;

int RowsAFrame(int width) {
  return std::max<int>(1, static_cast<int>(kReadingBytesAFrame / std::max<size_t>(size_t{4} * width, 1)));
}

}  // namespace

std::unique_ptr<PixelReading> GlDevice::StartReading(const std::shared_ptr<Texture>& target) {
  if (!target->uploaded || target->uploaded->surface.expired())
    return std::make_unique<PixelReading>(Blank(target->size));
  std::unique_ptr<PixelReading> reading(new PixelReading());
  reading->surface_ = surface_;
  reading->size_ = target->size;
  glGenBuffers(1, &reading->buffer_);
  const auto* made = std::get_if<Texture::Target>(&target->source);
  if (made && made->isCopy) {
    reading->copied_ = target;
    reading->AskForBand();
    return reading;
  }
  glBindBuffer(GL_PIXEL_PACK_BUFFER, reading->buffer_);
  glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(target->size.x) * target->size.y * 4, nullptr,
               GL_STREAM_READ);
  glBindFramebuffer(GL_FRAMEBUFFER, target->uploaded->framebuffer);
  glReadPixels(0, 0, target->size.x, target->size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
  reading->fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();  // so that the driver starts on it now
  return reading;
}

PixelReading::~PixelReading() { Release(); }

void PixelReading::Release() {
  if (!buffer_) return;
  if (!surface_.expired()) {
    if (mapped_) {
      glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
      glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
      glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    glDeleteSync(static_cast<GLsync>(fence_));
    glDeleteBuffers(1, &buffer_);
  }
  buffer_ = 0;
  fence_ = nullptr;
  mapped_ = nullptr;
  copied_.reset();
}

// The rows from the top down are the target's from its top row down.
void PixelReading::AskForBand() {
  const int rows = std::min(size_.y - rowsIn_, RowsAFrame(size_.x));
  GLint framebuffer = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
  if (rowsAsked_ == 0) {
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(size_.x) * rows * 4, nullptr, GL_STREAM_READ);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, copied_->uploaded->framebuffer);
  glReadPixels(0, size_.y - rowsIn_ - rows, size_.x, rows, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glDeleteSync(static_cast<GLsync>(fence_));
  fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  rowsAsked_ = rowsIn_ + rows;
}

bool PixelReading::Advance(const TakeRows& take) {
  // Some 1 MB a frame, a row at a time and bottom up, as the driver holds them.
  const auto [width, height] = std::pair(size_.x, size_.y);
  const auto giveBlank = [&] {
    Release();
    band_ = Blank({width, height - rowsIn_}).pixels;
    rowsIn_ = height;
  };
  if (!buffer_) {
    // Ready from the start, or cut short.
    if (!band_.empty()) take(band_);
    band_ = {};
    return true;
  }
  if (surface_.expired()) {
    giveBlank();
    return Advance(take);
  }
  if (glClientWaitSync(static_cast<GLsync>(fence_), 0, 0) == GL_TIMEOUT_EXPIRED) return false;
  // What the buffer holds: all of the target's rows, or the copy target's band.
  const int bottom = copied_ ? height - rowsAsked_ : 0;
  const int held = copied_ ? rowsAsked_ - rowsIn_ : height;
  if (!mapped_) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    mapped_ = static_cast<const char*>(glMapBufferRange(
        GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(width) * held * 4, GL_MAP_READ_BIT));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (!mapped_) {
      giveBlank();
      return Advance(take);
    }
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const int rows = copied_ ? held : std::min(height - rowsIn_, RowsAFrame(width));
  band_.resize(static_cast<size_t>(rows) * width);
  for (int row = 0; row < rows; ++row, ++rowsIn_) {
    std::memcpy(&band_[static_cast<size_t>(row) * width],
                mapped_ + (height - 1 - rowsIn_ - bottom) * rowBytes, rowBytes);
  }
  take(band_);
  if (copied_ && rowsIn_ < height) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer_);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    mapped_ = nullptr;
    AskForBand();
    return false;
  }
  if (rowsIn_ < height) return false;
  Release();
  band_ = {};
  return true;
}

Picture GlDevice::Read(unsigned framebuffer, const Rect& area) {
  Picture picture{area.Size()};
  const auto [width, height] = std::pair(picture.size.x, picture.size.y);
  picture.pixels.resize(static_cast<size_t>(width) * height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glReadPixels(area.min.x, area.min.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  const auto row = [&](int y) { return picture.pixels.begin() + static_cast<size_t>(y) * picture.size.x; };
  for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
  return picture;
}

}  // namespace Render
