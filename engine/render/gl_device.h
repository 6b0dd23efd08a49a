#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/program_cache.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"

namespace Render {

// Plays draw lists on a Surface, letterboxed as the Screen says.
class GlDevice {
 public:
  // Keeps the linked shader programs in `programFile` from run to run, unless that is empty. Throws
  // std::runtime_error.
  GlDevice(Surface::Kind kind, Vec2i size, std::filesystem::path programFile = {});

  Surface& GetSurface() { return *surface_; }

  void Upload(const DrawList& list);
  // Frees the pages of sheets that `list` does not draw, once as many frames before it have not drawn them
  // either. They come back when they are next needed. Once a frame.
  void ReleaseUnused(const DrawList& list, int unseenFrames);
  // Whether texture memory was given back since the last call.
  bool TakeReleased() { return std::exchange(released_, false); }
  void Submit(const DrawList& list);
  // What the last Submit drew, until the surface is presented.
  Picture Read();

 private:
  enum Program {
    kPlain,
    kSprite,
    kTintedSprite,
    kText,
    kMixed,
    kStencil,
    kFullSizeSprite,
    kTintedFullSizeSprite,
    kPattern,
    kProgramCount
  };

  static Program ProgramFor(const Batch& batch);
  static bool IsFullSize(const Batch& batch);

  void Upload(Texture& texture, bool withMipmaps = false);
  unsigned ProgramNamed(Program program);  // linked on first use
  void LinkAhead();
  unsigned ScreenFramebuffer();
  void DrawPass(const Pass& pass, std::span<const Batch> batches, const Rect& viewport, size_t& firstIndex,
                bool isCleared);
  void DrawTriangles(size_t firstIndex, size_t count) const;
  void Apply(const Batch& batch, const Rect& viewport);

  // The programs and buffers go with the context.
  std::shared_ptr<Surface> surface_;
  ProgramCache programCache_;
  std::array<unsigned, kProgramCount> programs_{};  // 0 until linked
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned fullSizeSampler_ = 0;
  bool isSoftware_ = false;
  bool fontIsBound_ = false;
  struct UploadedPage {
    std::weak_ptr<Texture> texture;
    int unseenFrames = 0;  // in a row
  };

  Texture hiddenScreen_;
  std::vector<UploadedPage> pages_;
  bool released_ = false;
};

}  // namespace Render
