#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/math.h"

// Pixels in memory, from a camera or the screen: bytes R, G, B, A, in rows from the top.
struct Picture {
  Vec2i size{0};
  std::vector<uint32_t> pixels;

  Picture Cropped(Vec2i corner, Vec2i cropSize) const;
  Picture Halved() const;
  std::string ToPng() const;
  static Picture FromPng(std::string_view bytes);  // throws std::runtime_error
};

// Each pixel is the mean of four; an odd last row or column is dropped.
std::vector<uint32_t> HalvedPixels(std::span<const uint32_t> pixels, Vec2i size);

// Something to draw: a group of an art sheet, a picture or a camera's target. It is a cheap handle.
// A sheet is loaded when first named, and dropped when a scene is unloaded and nothing holds it any more.
class Sprite {
 public:
  Sprite() = default;
  // By address, such as "tooth/crack". Throws Baked::Error when there is no such sprite.
  Sprite(std::string_view address);
  Sprite(const char* address) : Sprite(std::string_view(address)) {}
  Sprite(const std::string& address) : Sprite(std::string_view(address)) {}

  static bool Exists(std::string_view address);
  static Sprite White();  // a plain square, for tinting
  static Sprite FromPicture(const Picture& picture);
  static Sprite RenderTarget(Vec2i pixels);  // for Camera::target
  static Sprite CopyTarget(Vec2i pixels);    // for Renderer::CaptureGame, and drawn into by nothing else
  // The part of it that `share` of its bounds takes, 0 to 1 from the bottom left, on the same texture.
  Sprite Part(const Rect& share) const;
  // Replaces the pixels of a sprite made by FromPicture.
  void SetPicture(const Picture& picture);

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const Sprite&) const = default;

  const std::string& Address() const;
  Rect PixelBounds() const;  // in sheet pixels, which are UI units, about the pivot
  Rect Bounds() const;       // in world units, about the pivot
  float PixelsPerUnit() const;
  bool IsSliced() const;
  // The silhouette in world units, counter-clockwise; empty unless the sheet asks for one.
  std::vector<Vec2> Outline() const;
  // Where a point given in sheet pixels lies in the texture.
  Vec2 UvAt(Vec2 pixel) const;

  // For the renderer.
  struct Data;
  // Inline, since every sprite drawn asks for it.
  const Data& Internals() const {
    if (data_) [[likely]]
      return *data_;
    return NoData();
  }

 private:
  static const Data& NoData();

  std::shared_ptr<Data> data_;
};

// In JSON a sprite is its address.
void ReadJson(const Json& json, Sprite& out, UnknownMembers);
