#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/program_cache.h"
#include "engine/render/surface.h"
#include "engine/render/texture.h"

namespace Render {

// A target's pixels on their way back from the driver, which copies them out while the frames go on. Once
// a frame, Advance hands over the next band of rows, some 1 MB, so that nobody need hold the whole picture.
// A copy target, which nothing draws into once it is taken, is copied out a band at a time, so that neither
// does the driver.
class PixelReading {
 public:
  explicit PixelReading(Picture ready) : size_(ready.size), band_(std::move(ready.pixels)) {}
  ~PixelReading();
  PixelReading(const PixelReading&) = delete;

  using TakeRows = std::function<void(std::span<const uint32_t> rows)>;
  // Gives `take` the rows that have come in since, whole and right way up, top first; says whether all
  // have.
  bool Advance(const TakeRows& take);
  Vec2i Size() const { return size_; }

 private:
  friend class GlDevice;
  PixelReading() = default;
  void Release();

  // Asks the driver for the next band of the copy target's rows.
  void AskForBand();

  std::weak_ptr<Surface> surface_;   // the buffer goes with the context
  std::shared_ptr<Texture> copied_;  // read a band at a time
  unsigned buffer_ = 0;              // 0 once all is in
  void* fence_ = nullptr;
  const char* mapped_ = nullptr;
  Vec2i size_;
  std::vector<uint32_t> band_;
  int rowsIn_ = 0;
  int rowsAsked_ = 0;  // of the copy target, in the buffer or on their way to it
};

// Plays draw lists on a Surface, letterboxed as the Screen says.
class GlDevice {
 public:
  // Keeps the linked shader programs in `programFile` from run to run, unless that is empty. Throws
  // std::runtime_error.
  GlDevice(Surface::Kind kind, Vec2i size, std::filesystem::path programFile = {});

  Surface& GetSurface() { return *surface_; }

  void Upload(const DrawList& list);
  void Upload(Texture& texture, bool withMipmaps = false);
  // Frees the pages of sheets that `list` does not draw, once as many frames before it have not drawn them
  // either. They come back when they are next needed. Once a frame.
  void ReleaseUnused(const DrawList& list, int unseenFrames);
  // Whether texture memory was given back since the last call.
  bool TakeReleased() { return std::exchange(released_, false); }
  // Has the driver free at once the memory of the textures deleted since its last draw, which it would
  // otherwise hold until its next one.
  void LetGo();
  void Submit(const DrawList& list);
  // What the last Submit drew, until the surface is presented.
  Picture Read();
  // The same into a copy target of the Screen's viewport size, without leaving the driver.
  void Copy(Texture& target);
  // The pixels of a target. Blank if it was never drawn into.
  Picture Read(const Texture& target);
  // The same without waiting for the driver to draw them. A copy target must not be copied into again until
  // the reading is through.
  std::unique_ptr<PixelReading> StartReading(const std::shared_ptr<Texture>& target);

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

  // With its smaller levels too, if `withMipmaps` and it can have them.
  static bool IsUploaded(const Texture& texture, bool withMipmaps);
  static Program ProgramFor(const Batch& batch);
  static bool IsFullSize(const Batch& batch);

  unsigned ProgramNamed(Program program);  // linked on first use
  void LinkAhead();
  unsigned ScreenFramebuffer();
  static Picture Read(unsigned framebuffer, const Rect& area);
  void DrawPass(const Pass& pass, std::span<const Batch> batches, const Rect& viewport, size_t& firstIndex,
                bool isCleared);
  void Apply(const Batch& batch, const Rect& viewport);

  // The programs and buffers go with the context.
  std::shared_ptr<Surface> surface_;
  ProgramCache programCache_;
  std::array<unsigned, kProgramCount> programs_{};  // 0 until linked
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned fullSizeSampler_ = 0;
  bool fontIsBound_ = false;
  struct UploadedPage {
    std::weak_ptr<Texture> texture;
    int unseenFrames = 0;  // in a row
  };

  // Art that a frame only hides, waiting to be uploaded ahead of being shown.
  struct Ahead {
    std::weak_ptr<Texture> texture;
    bool withMipmaps;
  };
  static constexpr double kAheadMsPerFrame = 8;

  Texture hiddenScreen_;
  std::vector<UploadedPage> pages_;
  std::vector<Ahead> ahead_;
  bool released_ = false;
};

}  // namespace Render
