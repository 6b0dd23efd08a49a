/*
 * Packs drawn sprites onto the pages of a sheet. PackSheet sorts them into tiles, large sprites
 * and page groups, and AddPage fills one page at a time, handing back what did not fit for the
 * next. PackRectangles chooses the page's size by trying many widths. Page numbers and origins are
 * written into the sprites through pointers, so the sprites stay in place until the pages are
 * done.
 */
#include "tools/bake/atlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>

namespace {

using Baked::kEdgeRepeats;

// A page is unpacked when it is first drawn, so a sprite of this many texels is worth a page of its own: of
// four large animals, only one is on screen.
constexpr int kLargeSprite = 250'000;

Vec2i CellSize(Vec2i spriteSize) { return Baked::CellSizeOf(spriteSize); }

Layout PackAtWidth(std::span<const Vec2i> sizes, int width) {
  std::vector<stbrp_rect> rects;
  for (const Vec2i size : sizes) rects.push_back({.w = size.x, .h = size.y});
  // With as many nodes as the page is wide, stb_rect_pack need not round widths up.
  std::vector<stbrp_node> nodes(width);
  stbrp_context context;
  stbrp_init_target(&context, width, kLargestPage, nodes.data(), width);
  stbrp_pack_rects(&context, rects.data(), Count(rects));

  Layout layout;
  // stb_rect_pack gives the rectangles back in the order they came, so origins[i] belongs to
  // sizes[i].
  for (const stbrp_rect& rect : rects) {
    layout.origins.push_back(rect.was_packed ? Vec2i(rect.x, rect.y) : Vec2i(-1));
    if (rect.was_packed) layout.size = glm::max(layout.size, {rect.x + rect.w, rect.y + rect.h});
  }
  return layout;
}

void PasteExtruded(const Baked::Bitmap& sprite, Vec2i cellOrigin, Baked::Bitmap& page) {
  const Vec2i cell = CellSize(sprite.size);
  for (int y = 0; y < cell.y; ++y) {
    for (int x = 0; x < cell.x; ++x) {
      // Column 0 of the cell stands for column -kEdgeRepeats of the sprite, which clamps to 0, so
      // the border repeats the nearest edge texel.
      const Vec2i from = glm::clamp(Vec2i(x, y) - kEdgeRepeats, Vec2i(0), sprite.size - 1);
      page.At(cellOrigin.x + x, cellOrigin.y + y) = sprite.At(from.x, from.y);
    }
  }
}

// Returns the sprites that did not fit.
std::vector<DrawnSprite*> AddPage(const std::vector<DrawnSprite*>& sprites, Baked::Sheet& sheet) {
  std::vector<Vec2i> cells;
  for (const DrawnSprite* drawn : sprites) cells.push_back(CellSize(drawn->bitmap.size));
  const Layout layout = PackRectangles(cells);

  Baked::Bitmap page(layout.size);
  std::vector<DrawnSprite*> leftOver;
  for (size_t i = 0; i < sprites.size(); ++i) {
    if (layout.origins[i].x < 0) {
      leftOver.push_back(sprites[i]);
      continue;
    }
    PasteExtruded(sprites[i]->bitmap, layout.origins[i], page);
    // The page is pushed only after this loop, so the present count is the index it will get.
    sprites[i]->sprite.page = Count(sheet.pages);
    sprites[i]->sprite.texelOrigin = layout.origins[i] + kEdgeRepeats;
  }
  sheet.pages.push_back({Baked::PackedBitmap::Of(page)});
  return leftOver;
}

}  // namespace

Layout PackRectangles(std::span<const Vec2i> sizes) {
  constexpr int kWidthStep = 32;
  const auto cost = [](const Layout& layout) {
    const auto leftOver = std::ranges::count(layout.origins, Vec2i(-1));
    // Pairs compare their first part first, so a layout that places one more sprite wins whatever
    // its area.
    return std::pair(leftOver, layout.size.x * layout.size.y);
  };
  Layout best = PackAtWidth(sizes, kLargestPage);
  for (int width = kWidthStep; width < kLargestPage; width += kWidthStep) {
    if (Layout layout = PackAtWidth(sizes, width); cost(layout) < cost(best)) best = std::move(layout);
  }
  return best;
}

Baked::Sheet PackSheet(std::vector<DrawnSprite> sprites) {
  Baked::Sheet sheet;
  // By page group, in the order in which each first comes.
  std::vector<std::vector<DrawnSprite*>> waiting;
  // groups[i] is the name of waiting[i], so the two must grow together.
  std::vector<std::string_view> groups;
  for (DrawnSprite& drawn : sprites) {
    if (drawn.isTile) {
      drawn.sprite.page = Count(sheet.pages);
      sheet.pages.push_back({Baked::PackedBitmap::Of(drawn.bitmap), true});
    } else if (Count(drawn.bitmap.pixels) >= kLargeSprite) {
      AddPage({&drawn}, sheet);
    } else {
      const auto group = std::ranges::find(groups, drawn.pageGroup) - groups.begin();
      if (group == Count(groups)) {
        groups.push_back(drawn.pageGroup);
        waiting.emplace_back();
      }
      waiting[group].push_back(&drawn);
    }
  }
  // A group is packed until nothing is left over, so each cell must fit a page of kLargestPage by
  // itself.
  for (std::vector<DrawnSprite*>& group : waiting) {
    while (!group.empty()) group = AddPage(group, sheet);
  }
  // Comes last, since AddPage writes to these records, and keeps the order of the input.
  for (DrawnSprite& drawn : sprites) sheet.sprites.push_back(std::move(drawn.sprite));
  return sheet;
}
