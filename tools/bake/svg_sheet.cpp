#include "tools/bake/svg_sheet.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "tools/bake/atlas.h"
#include "tools/bake/outline.h"
#include "tools/bake/sprite_mesh.h"

using Baked::Bitmap;

namespace {

constexpr float kHalfScreenHeight = 960;  // sheet pixels
constexpr float kDefaultCameraSize = 14;

[[noreturn]] void Fail(const std::string& problem) { throw std::runtime_error(problem); }

std::vector<float> ParseNumbers(std::string text) {
  std::ranges::replace(text, ',', ' ');
  std::istringstream stream(text);
  std::vector<float> numbers;
  for (float number; stream >> number;) numbers.push_back(number);
  if (!stream.eof()) numbers.clear();
  return numbers;
}

// Empty when the attribute is absent.
std::vector<float> Numbers(pugi::xml_node node, const char* name, int count) {
  if (!node.attribute(name)) return {};
  std::vector<float> numbers = ParseNumbers(node.attribute(name).value());
  if (Count(numbers) != count) Fail(fmt::format("{} takes {} number(s)", name, count));
  return numbers;
}

float Positive(pugi::xml_node node, const char* name, float fallback) {
  const std::vector<float> numbers = Numbers(node, name, 1);
  if (numbers.empty()) return fallback;
  if (numbers[0] <= 0) Fail(fmt::format("{} must be above zero", name));
  return numbers[0];
}

std::optional<Rect> Box(pugi::xml_node node, const char* name) {
  const std::vector<float> n = Numbers(node, name, 4);
  if (n.empty()) return std::nullopt;
  if (n[2] <= 0 || n[3] <= 0) Fail(fmt::format("{} is empty", name));
  return Rect{{n[0], n[1]}, {n[0] + n[2], n[1] + n[3]}};
}

// Where the group's origin lies on the sheet. Whatever follows the translate is part of the drawing.
Vec2 PivotOf(pugi::xml_node group) {
  constexpr std::string_view kOpening = "translate(";
  const std::string transform = group.attribute("transform").value();
  if (transform.empty()) return Vec2(0);
  std::vector<float> numbers;
  if (transform.starts_with(kOpening)) {
    numbers = ParseNumbers(transform.substr(kOpening.size(), transform.find(')') - kOpening.size()));
  }
  if (numbers.empty()) Fail("its transform must start with translate(x y)");
  return {numbers[0], numbers.size() > 1 ? numbers[1] : 0};
}

void RejectUnknownSettings(pugi::xml_node group) {
  static const std::set<std::string_view> known = {"data-camera", "data-scale",   "data-box",  "data-slice",
                                                   "data-tile",   "data-outline", "data-page", "data-opaque"};
  for (const pugi::xml_attribute attribute : group.attributes()) {
    const std::string_view name = attribute.name();
    if (name.starts_with("data-") && !known.contains(name)) Fail(fmt::format("{} is not a setting", name));
  }
}

// A repeated id or a link to none would otherwise draw the wrong thing, or nothing, without a word.
void CheckIds(pugi::xml_node root) {
  std::set<std::string> ids;
  for (const pugi::xpath_node found : root.select_nodes("//@id")) {
    const char* id = found.attribute().value();
    if (!ids.insert(id).second) Fail(fmt::format("#{}: the id is used twice", id));
  }
  for (const pugi::xpath_node found :
       root.select_nodes("//@*[local-name()='href' or starts-with(., 'url(#')]")) {
    std::string_view link = found.attribute().value();
    if (link.starts_with("url(")) link = link.substr(4, link.find(')') - 4);
    if (link.starts_with('#') && !ids.contains(std::string(link.substr(1)))) {
      Fail(fmt::format("{}: nothing has this id", link));
    }
  }
}

// The drawing, parsed with its root framing `view` (sheet coordinates, y down) on `size` texels. librsvg
// composes translucent groups on a surface that matches the root's frame, so any other way of picking out a
// part of the sheet would blur or clip them.
class Drawing {
 public:
  Drawing(pugi::xml_node root, Rect view, Vec2i size)
      : size_(size), viewport_{0, 0, 1.0 * size.x, 1.0 * size.y} {
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"})
      root.remove_attribute(name);
    root.append_attribute("preserveAspectRatio") = "none";
    root.append_attribute("viewBox") =
        fmt::format("{} {} {} {}", view.min.x, view.min.y, view.Size().x, view.Size().y).c_str();
    std::ostringstream stream;
    root.print(stream, "", pugi::format_raw);
    const std::string text = stream.str();
    GError* error = nullptr;
    handle_.reset(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
    Check(error);
  }

  // Holds all that the element draws, and may be well larger. In texels.
  Rect InkOf(const std::string& link) const {
    RsvgRectangle ink{};
    GError* error = nullptr;
    rsvg_handle_get_geometry_for_layer(handle_.get(), link.c_str(), &viewport_, &ink, nullptr, &error);
    Check(error);
    return {Vec2(ink.x, ink.y), Vec2(ink.x + ink.width, ink.y + ink.height)};
  }

  Bitmap Draw(const std::string& link) const {
    if (std::max(size_.x, size_.y) > kLargestSprite) {
      Fail(fmt::format("{}x{} is too large for a texture; give it a data-scale", size_.x, size_.y));
    }
    Bitmap bitmap(size_);
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, size_.x, size_.y, size_.x * 4);
    cairo_t* context = cairo_create(surface);
    GError* error = nullptr;
    rsvg_handle_render_layer(handle_.get(), context, link.c_str(), &viewport_, &error);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
    Check(error);
    for (uint32_t& p : bitmap.pixels)
      p = (p & 0xff00ff00) | (p >> 16 & 0xff) | (p & 0xff) << 16;  // from BGRA
    return bitmap;
  }

 private:
  static void Check(GError* error) {
    const std::unique_ptr<GError, decltype(&g_error_free)> owner(error, g_error_free);
    if (error) Fail(error->message);
  }

  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle_{nullptr, g_object_unref};
  Vec2i size_;
  RsvgRectangle viewport_;
};

// Texels from `min` up to but not including `max`.
struct TexelBox {
  Vec2i min, max;
};

TexelBox InkedTexels(const Bitmap& bitmap) {
  TexelBox box{bitmap.size, Vec2i(0)};
  for (int y = 0; y < bitmap.size.y; ++y) {
    for (int x = 0; x < bitmap.size.x; ++x) {
      if (bitmap.AlphaAt(x, y) == 0) continue;
      box = {glm::min(box.min, {x, y}), glm::max(box.max, {x + 1, y + 1})};
    }
  }
  if (box.max.x == 0) Fail("it draws nothing");
  return box;
}

// A clear texel round the ink keeps the edge smooth when the sprite turns. A side that is inked from end to
// end gets none: it is a cut, meant to butt against a neighbour or to be stretched.
TexelBox WithClearRim(const Bitmap& bitmap, TexelBox ink) {
  const auto isCut = [&](Vec2i from, Vec2i to) {
    for (int y = from.y; y <= to.y; ++y) {
      for (int x = from.x; x <= to.x; ++x) {
        if (bitmap.AlphaAt(x, y) == 0) return false;
      }
    }
    return true;
  };
  const Vec2i first = ink.min, last = ink.max - 1;
  const Vec2i before(!isCut(first, {first.x, last.y}), !isCut(first, {last.x, first.y}));
  const Vec2i after(!isCut({last.x, first.y}, last), !isCut({first.x, last.y}, last));
  return {glm::max(ink.min - before, 0), glm::min(ink.max + after, bitmap.size)};
}

Bitmap Cropped(const Bitmap& bitmap, TexelBox box) {
  Bitmap cropped(box.max - box.min);
  for (int y = 0; y < cropped.size.y; ++y) {
    for (int x = 0; x < cropped.size.x; ++x) cropped.At(x, y) = bitmap.At(box.min.x + x, box.min.y + y);
  }
  return cropped;
}

Baked::Borders BordersOf(pugi::xml_node group, Vec2 size) {
  const std::vector<float> n = Numbers(group, "data-slice", 4);
  if (n.empty()) return {};
  if (std::ranges::min(n) < 0 || n[0] + n[2] > size.x || n[1] + n[3] > size.y) {
    Fail(fmt::format("data-slice does not fit its {}x{} frame", size.x, size.y));
  }
  return {n[0], n[1], n[2], n[3]};
}

// The slices that need not be drawn at all, such as the hollow middle of a frame. A slice counts as clear
// only if the texels that filtering reads beyond its edge are clear too, so leaving it out changes no pixel.
uint16_t ClearSlices(const Bitmap& bitmap, const Baked::Borders& borders, Vec2 frameSize) {
  if (borders == Baked::Borders{}) return 0;
  constexpr int kMargin = 2;
  const Vec2 scale = Vec2(bitmap.size) / frameSize;
  const std::array<int, 4> xs = {0, static_cast<int>(std::floor(borders.left * scale.x)),
                                 static_cast<int>(std::ceil(bitmap.size.x - borders.right * scale.x)),
                                 bitmap.size.x};
  // Rows of texels go down from the top, and rows of slices up from the bottom.
  const std::array<int, 4> ys = {bitmap.size.y,
                                 static_cast<int>(std::ceil(bitmap.size.y - borders.bottom * scale.y)),
                                 static_cast<int>(std::floor(borders.top * scale.y)), 0};
  uint16_t clear = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const OpaqueBox box{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
      if (box.max.x > box.min.x && box.max.y > box.min.y && IsClear(bitmap, box, kMargin)) {
        clear |= 1 << (3 * row + column);
      }
    }
  }
  return clear;
}

// Gives a sprite large enough to matter the triangles that it is drawn by, where they leave out enough of
// its box to be worth their corners. `scale` is texels to the sheet pixel.
void AddMesh(const Bitmap& bitmap, float scale, Baked::Sprite& sprite) {
  // Bilinear filtering of the page's smallest level, whose texels are four wide and may begin anywhere
  // about a texel, reads colour from it up to 3 + 2 texels beyond its edges (atlas.cpp keeps two halvings).
  constexpr int kFilterReach = 5;
  // In square sheet pixels: a corner must keep out a patch of 16 by 16, and the mesh a seventh of the box
  // and at least 64 by 64.
  constexpr double kCornerWorth = 16 * 16, kLeastSaved = 64 * 64, kLeastShare = 0.15;
  constexpr int kMostCorners = 48;
  const double texelArea = 1.0 / (scale * scale), box = texelArea * bitmap.size.x * bitmap.size.y;
  if (box < 2 * kLeastSaved) return;
  SpriteMesh mesh = MeshCovering(bitmap, kFilterReach, kCornerWorth / texelArea, kMostCorners);
  const double saved = box - texelArea * mesh.area;
  if (mesh.indices.empty() || saved < kLeastSaved || saved < kLeastShare * box) return;
  const Vec2 size(bitmap.size);
  for (const Vec2 corner : mesh.corners)
    sprite.meshCorners.emplace_back(corner.x / size.x, 1 - corner.y / size.y);
  sprite.meshIndices = std::move(mesh.indices);
}

DrawnSprite DrawSprite(const Drawing& ruler, pugi::xml_node group, const std::string& link) {
  RejectUnknownSettings(group);
  const Vec2 pivot = PivotOf(group);
  const float scale = Positive(group, "data-scale", 1);
  const std::optional<Rect> box = Box(group, "data-box");
  DrawnSprite drawn{.isTile = group.attribute("data-tile").as_bool(),
                    .pageGroup = group.attribute("data-page").value()};
  if (drawn.isTile && !box) Fail("data-tile needs a data-box");

  Rect frame;  // from the pivot, y down
  if (box) {
    frame = *box;
    const Vec2i size = glm::max(Vec2i(glm::round(frame.Size() * scale)), 1);
    drawn.bitmap = Drawing(group.parent(), {pivot + frame.min, pivot + frame.max}, size).Draw(link);
  } else {
    // The texel grid passes through the pivot, so moving a sprite about the sheet does not change it.
    const Rect ink = ruler.InkOf(link).Grown(2 / scale);
    const Vec2 from = glm::floor((ink.min - pivot) * scale), to = glm::ceil((ink.max - pivot) * scale);
    const Bitmap loose =
        Drawing(group.parent(), {pivot + from / scale, pivot + to / scale}, to - from).Draw(link);
    TexelBox kept = InkedTexels(loose);
    if (!group.attribute("data-slice")) kept = WithClearRim(loose, kept);
    frame = {(from + Vec2(kept.min)) / scale, (from + Vec2(kept.max)) / scale};
    drawn.bitmap = Cropped(loose, kept);
  }

  Baked::Sprite& sprite = drawn.sprite;
  sprite.texelSize = drawn.bitmap.size;
  sprite.bounds = {{frame.min.x, -frame.max.y}, {frame.max.x, -frame.min.y}};
  sprite.pixelsPerUnit =
      kHalfScreenHeight /
      Positive(group, "data-camera", Positive(group.parent(), "data-camera", kDefaultCameraSize));
  sprite.borders = BordersOf(group, frame.Size());
  if (const float tolerance = Positive(group, "data-outline", 0); tolerance > 0) {
    for (const Vec2 corner : TraceOutline(drawn.bitmap, tolerance * scale)) {
      sprite.outline.push_back(frame.At(corner / Vec2(drawn.bitmap.size)) * Vec2(1, -1));
    }
    if (sprite.outline.size() < 3) Fail("it is too faint or too thin for its data-outline");
  }
  sprite.clearSlices = ClearSlices(drawn.bitmap, sprite.borders, frame.Size());
  if (drawn.isTile) {
    // A tile repeats, so that filtering beyond its edges reads its own texels again: one that is opaque
    // throughout is opaque all over, however small it is drawn.
    const OpaqueBox whole = LargestOpaqueBox(drawn.bitmap, 0);
    if (whole.min == Vec2i(0) && whole.max == drawn.bitmap.size) sprite.opaque = sprite.bounds;
    return drawn;
  }
  // Only a large opaque part hides enough to be worth looking behind.
  constexpr int kInset = 2, kLeastOpaqueTexels = 64 * 64;
  const std::string_view opaque = group.attribute("data-opaque").value();
  if (!opaque.empty() && opaque != "across")
    Fail(fmt::format("data-opaque=\"{}\" is not \"across\"", opaque));
  if (const auto [min, max] =
          opaque.empty() ? LargestOpaqueBox(drawn.bitmap, kInset) : WidestOpaqueBox(drawn.bitmap, kInset);
      (max.x - min.x) * (max.y - min.y) >= kLeastOpaqueTexels) {
    const Vec2 a = frame.At(Vec2(min) / Vec2(drawn.bitmap.size)) * Vec2(1, -1);
    const Vec2 b = frame.At(Vec2(max) / Vec2(drawn.bitmap.size)) * Vec2(1, -1);
    sprite.opaque = {glm::min(a, b), glm::max(a, b)};
  }
  if (sprite.borders == Baked::Borders{}) AddMesh(drawn.bitmap, scale, sprite);
  return drawn;
}

}  // namespace

std::vector<DrawnSprite> DrawSprites(std::string_view stem, std::string_view svg) {
  pugi::xml_document document;
  if (const pugi::xml_parse_result result = document.load_buffer(svg.data(), svg.size()); !result) {
    Fail(fmt::format("line {}: {}", std::ranges::count(svg.substr(0, result.offset), '\n') + 1,
                     result.description()));
  }
  const pugi::xml_node root = document.document_element();
  CheckIds(root);
  const Drawing ruler(root, {Vec2(0), Vec2(64)}, Vec2i(64));  // a texel to the unit; measuring is not clipped

  std::vector<DrawnSprite> sprites;
  for (const pugi::xml_node group : root.children("g")) {
    const std::string id = group.attribute("id").value();
    if (id.empty()) Fail(fmt::format("group {} under the root has no id", sprites.size() + 1));
    try {
      sprites.push_back(DrawSprite(ruler, group, "#" + id));
    } catch (const std::runtime_error& error) {
      Fail(fmt::format("#{}: {}", id, error.what()));
    }
    sprites.back().sprite.address = fmt::format("{}/{}", stem, id);
  }
  return sprites;
}
