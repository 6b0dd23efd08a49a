/*
 * Writes a sheet's pages and then its sprites as one sealed byte string, and reads them back.
 * Encode and Decode must name the same fields in the same order and types, since the data carries
 * no field names; a change to one needs the same change in the other. Decode also checks each
 * sprite's mesh before it hands the sheet over.
 */
#include "engine/content/sheet.h"

#include <algorithm>

#include "engine/content/bytes.h"

namespace Baked {
namespace {

constexpr std::string_view kTag = "pelquin sheet 4\n";

}  // namespace

// Without a slash, find gives npos and substr keeps the whole address: "tooth" gives
// "tooth.sheet".
std::string Sheet::FileOf(std::string_view spriteAddress) {
  return std::string(spriteAddress.substr(0, spriteAddress.find('/'))) + ".sheet";
}

std::string Sheet::Encode() const {
  ByteWriter out;
  // The count goes first, because Decode sizes its vector before it reads the elements.
  out.Put(Count(pages));
  for (const Page& page : pages) {
    out.Put(page.repeats);
    out.Put(page.bitmap.size);
    out.PutArray(page.bitmap.palette);
    out.PutText(page.bitmap.codes);
  }
  out.Put(Count(sprites));
  for (const Sprite& sprite : sprites) {
    out.PutText(sprite.address);
    out.Put(sprite.page);
    out.Put(sprite.texelOrigin);
    out.Put(sprite.texelSize);
    out.Put(sprite.bounds);
    out.Put(sprite.pixelsPerUnit);
    out.Put(sprite.borders);
    out.PutArray(sprite.outline);
    out.Put(sprite.opaque);
    out.Put(sprite.clearSlices);
    out.PutArray(sprite.meshCorners);
    out.PutArray(sprite.meshIndices);
  }
  return out.Seal(kTag);
}

Sheet Sheet::Decode(std::string_view file) {
  ByteReader in(file, kTag);
  Sheet sheet;
  sheet.pages.resize(in.Get<int>());
  for (Page& page : sheet.pages) {
    page.repeats = in.Get<bool>();
    page.bitmap.size = in.Get<Vec2i>();
    page.bitmap.palette = in.GetArray<uint32_t>();
    page.bitmap.codes = in.GetText();
  }
  sheet.sprites.resize(in.Get<int>());
  for (Sprite& sprite : sheet.sprites) {
    sprite.address = in.GetText();
    sprite.page = in.Get<int>();
    sprite.texelOrigin = in.Get<Vec2i>();
    sprite.texelSize = in.Get<Vec2i>();
    sprite.bounds = in.Get<Rect>();
    sprite.pixelsPerUnit = in.Get<float>();
    sprite.borders = in.Get<Borders>();
    sprite.outline = in.GetArray<Vec2>();
    sprite.opaque = in.Get<Rect>();
    sprite.clearSlices = in.Get<uint16_t>();
    sprite.meshCorners = in.GetArray<Vec2>();
    sprite.meshIndices = in.GetArray<uint16_t>();
    // Indices must come in threes and stay below the corner count: with 4 corners, 0 to 3 will do.
    // An empty mesh passes, which means that the sprite is drawn as its box.
    const bool meshIsWhole =
        sprite.meshIndices.size() % 3 == 0 &&
        std::ranges::all_of(sprite.meshIndices, [&](uint16_t i) { return i < sprite.meshCorners.size(); });
    if (!meshIsWhole) throw std::runtime_error(sprite.address + ": its mesh names corners that it lacks");
  }
  return sheet;
}

}  // namespace Baked
