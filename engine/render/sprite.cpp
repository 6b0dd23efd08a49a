/*
 * Makes the Data behind a Sprite handle and answers the handle's questions from it. Sheet sprites
 * come from one Library per run, which loads a sheet when first asked and hands out pointers into
 * it that keep the whole sheet alive. Pictures and targets get a Data of their own through
 * WholeOf. Copied handles share one Data, so SetPicture reaches them all, while Part makes a
 * separate Data on the same texture.
 */
#include "engine/render/sprite.h"

#include <map>

#include "engine/content/baked.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace {

using Render::Texture;
using Data = Sprite::Data;

constexpr float kPlainPixelsPerUnit = 100;  // for sprites that come from no sheet

// Sheet pages and pictures keep their rows from the top, so v is swapped to make uv.min the
// sprite's bottom left; a target's rows already run from the bottom. A sprite over the top left
// quarter of a page gets uv (0, 0.5) to (0.5, 0).
Data MakeData(Baked::Sprite frame, std::shared_ptr<Texture> texture) {
  Rect uv;
  if (texture) {
    const Vec2 from = Vec2(frame.texelOrigin) / Vec2(texture->size);
    const Vec2 to = Vec2(frame.texelOrigin + frame.texelSize) / Vec2(texture->size);
    const bool rowsFromBottom = std::holds_alternative<Texture::Target>(texture->source);
    uv = rowsFromBottom ? Rect{from, to} : Rect{{from.x, to.y}, {to.x, from.y}};
  }
  const Rect worldBounds{frame.bounds.min / frame.pixelsPerUnit, frame.bounds.max / frame.pixelsPerUnit};
  return {std::move(frame), std::move(texture), uv, worldBounds};
}

// The pivot is the centre: 200 by 100 pixels reach from (-100, -50) to (100, 50), which is 2 by 1
// world units.
Data WholeOf(Vec2i size, std::shared_ptr<Texture> texture) {
  return MakeData(
      {.texelSize = size, .bounds = Rect::Around(Vec2(0), size), .pixelsPerUnit = kPlainPixelsPerUnit},
      std::move(texture));
}

// The loaded sheets. Each Sprite shares in the ownership of its whole sheet.
class Library : public Entity {
 public:
  Library() {
    // A count of one means that only the map still holds the sheet. A Part holds just the texture,
    // so it does not keep the sheet here.
    World::Get().sceneUnloaded.Add(*this, [this] {
      std::erase_if(sheets_, [](const auto& entry) { return entry.second.use_count() == 1; });
    });
  }

  // Null when the sheet has no such sprite. Throws Baked::Error when there is no such sheet.
  std::shared_ptr<Data> Find(std::string_view address) {
    const std::string file = Baked::Sheet::FileOf(address);
    auto sheet = sheets_.find(file);
    if (sheet == sheets_.end()) sheet = sheets_.emplace(file, Load(file)).first;
    const auto sprite = sheet->second->find(address);
    // The pointer aims at one sprite but counts as an owner of the sheet, which the use_count
    // check at scene unload relies on.
    return sprite == sheet->second->end() ? nullptr : std::shared_ptr<Data>(sheet->second, &sprite->second);
  }

  const std::shared_ptr<Data> white = std::make_shared<Data>(WholeOf(Vec2i(kPlainPixelsPerUnit), nullptr));

 private:
  using Sheet = std::map<std::string, Data, std::less<>>;

  static std::shared_ptr<Sheet> Load(const std::string& file) {
    Baked::Sheet baked = Baked::Load(file, Baked::Sheet::Decode);
    std::vector<std::shared_ptr<Texture>> textures;
    for (Baked::Page& page : baked.pages) {
      textures.push_back(std::make_shared<Texture>(Texture{page.bitmap.size, std::move(page)}));
    }
    auto sheet = std::make_shared<Sheet>();
    for (const Baked::Sprite& frame : baked.sprites) {
      sheet->emplace(frame.address, MakeData(frame, textures.at(frame.page)));
    }
    return sheet;
  }

  std::map<std::string, std::shared_ptr<Sheet>> sheets_;
};

}  // namespace

Sprite::Sprite(std::string_view address) : data_(PerRun<Library>().Find(address)) {
  if (!data_) throw Baked::Error(Baked::Sheet::FileOf(address), fmt::format("has no sprite \"{}\"", address));
}

// The file is checked first because Find throws for a missing sheet. Asking loads the sheet.
bool Sprite::Exists(std::string_view address) {
  return Baked::Exists(Baked::Sheet::FileOf(address)) && PerRun<Library>().Find(address);
}

Sprite Sprite::White() {
  Sprite sprite;
  sprite.data_ = PerRun<Library>().white;
  return sprite;
}

Sprite Sprite::FromPicture(const Picture& picture) {
  Sprite sprite;
  sprite.SetPicture(picture);
  return sprite;
}

Sprite Sprite::RenderTarget(Vec2i pixels) {
  // MakeData divides by the size, so neither side may be 0.
  pixels = glm::max(pixels, 1);
  Sprite sprite;
  sprite.data_ = std::make_shared<Data>(WholeOf(pixels, std::make_shared<Texture>(Texture{pixels})));
  return sprite;
}

Picture Render::Blank(Vec2i size) {
  return {size, std::vector<uint32_t>(static_cast<size_t>(size.x) * size.y, 0xff000000)};
}

Sprite Sprite::CopyTarget(Vec2i pixels) {
  pixels = glm::max(pixels, 1);
  Sprite sprite;
  const auto texture = std::make_shared<Texture>(Texture{pixels, Texture::Target{.isCopy = true}});
  sprite.data_ = std::make_shared<Data>(WholeOf(pixels, texture));
  return sprite;
}

Sprite Sprite::Part(const Rect& share) const {
  if (!data_) return {};
  Data part = *data_;
  part.uv = {data_->uv.At(share.min), data_->uv.At(share.max)};
  // The part stays where it lay about the whole's pivot: the left half of a centred sprite 200
  // pixels wide spans -100 to 0.
  part.frame.bounds = {data_->frame.bounds.At(share.min), data_->frame.bounds.At(share.max)};
  part.worldBounds = {data_->worldBounds.At(share.min), data_->worldBounds.At(share.max)};
  // These describe the whole shape and would not fit the part; without borders it is stretched,
  // not sliced.
  part.frame.outline.clear();
  part.frame.meshCorners.clear();
  part.frame.meshIndices.clear();
  part.frame.borders = {};
  // Only what of the opaque box lies within the part is drawn, and can hide what is behind it.
  const Rect& opaque = data_->frame.opaque;
  part.frame.opaque = {glm::max(opaque.min, part.frame.bounds.min),
                       glm::min(opaque.max, part.frame.bounds.max)};
  // Boxes that miss each other come out reversed: opaque x from -20 to 20 against a part from 50
  // to 100 gives 50 to 20.
  if (part.frame.opaque.min.x >= part.frame.opaque.max.x ||
      part.frame.opaque.min.y >= part.frame.opaque.max.y)
    part.frame.opaque = {};
  Sprite sprite;
  sprite.data_ = std::make_shared<Data>(std::move(part));
  return sprite;
}

// Writes into the shared Data, so copies of the handle change with it, but Parts taken earlier
// keep the old texture. The check on the source keeps sheet sprites and White, which others share,
// from being overwritten.
void Sprite::SetPicture(const Picture& picture) {
  if (!data_) {
    data_ = std::make_shared<Data>();
  } else if (!data_->texture || !std::holds_alternative<Picture>(data_->texture->source)) {
    throw std::logic_error("only a sprite made from a picture can take another");
  }
  // An empty picture becomes one transparent pixel, so that there is still a size to divide by.
  Picture kept = picture.pixels.empty() ? Picture{Vec2i(1), {0}} : picture;
  *data_ = WholeOf(kept.size, std::make_shared<Texture>(Texture{kept.size, std::move(kept)}));
}

const Data& Sprite::NoData() {
  static const Data none{};
  return none;
}

const std::string& Sprite::Address() const { return Internals().frame.address; }
Rect Sprite::PixelBounds() const { return Internals().frame.bounds; }
Rect Sprite::Bounds() const { return Internals().worldBounds; }
float Sprite::PixelsPerUnit() const { return Internals().frame.pixelsPerUnit; }
bool Sprite::IsSliced() const { return Internals().frame.borders != Baked::Borders{}; }

std::vector<Vec2> Sprite::Outline() const {
  std::vector<Vec2> outline = Internals().frame.outline;
  for (Vec2& corner : outline) corner /= PixelsPerUnit();
  return outline;
}

Vec2 Sprite::UvAt(Vec2 pixel) const {
  if (!data_) return Vec2(0);
  return data_->uv.At((pixel - PixelBounds().min) / PixelBounds().Size());
}

void ReadJson(const Json& json, Sprite& out, UnknownMembers) {
  out = json.AsString().empty() ? Sprite() : Sprite(json.AsString());
}
