/*
 * Checks the baking of SVG drawings into sheets of sprites, and the reading of baked files. Most
 * tests pass a few groups to Bake, which draws, packs, encodes and decodes them, so what they
 * examine has been through the stored form as well. Sprites are then read by index in the order
 * their groups are written. SVG's y runs down and a sprite's runs up, so heights change sign
 * between the drawings and the expected bounds, while texel rows still count from the top.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/content/baked.h"
#include "engine/content/font.h"
#include "tools/bake/atlas.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using testing::UnorderedElementsAre;

// The body starts on the first line of the SVG, as the header has no line break; the test of error
// messages counts lines on that basis. A mistake in the drawing comes out of here as an exception.
Baked::Sheet Bake(const std::string& body) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-50 0 500 500' width='100' data-camera='10'>" + body +
      "</svg>";
  return Baked::Sheet::Decode(PackSheet(DrawSprites("test", svg)).Encode());
}

uint32_t TexelOf(const Baked::Sheet& sheet, int index, Vec2i texel) {
  const Baked::Sprite& sprite = sheet.sprites[index];
  // `texel` counts from the sprite's own corner on its page, so negative values, or ones past its
  // size, read the padding around it.
  const Vec2i at = sprite.texelOrigin + texel;
  return sheet.pages[sprite.page].bitmap.Unpack().At(at.x, at.y);
}

TEST(BakeSheet, TrimsEachGroupAboutItsPivotAndPremultiplies) {
  const Baked::Sheet sheet = Bake(R"svg(
    <defs><circle id="ball" r="20" fill="#00f"/></defs>
    <g id="bar" transform="translate(100.5 100)"><rect x="-10" y="-30" width="40" height="20" fill="#f00" opacity=".2"/></g>
    <g id="dot" transform="translate(100,100)" data-scale="0.5" data-camera="5"><use href="#ball"/></g>)svg");
  const Baked::Sprite& bar = sheet.sprites.at(0);
  EXPECT_EQ(bar.address, "test/bar");
  // The rectangle spans -30 to -10 down the page, hence 10 to 30 upwards, measured from the
  // group's translation and not from the sheet's corner.
  EXPECT_EQ(bar.bounds, (Rect{{-10, 10}, {30, 30}}));
  EXPECT_EQ(bar.pixelsPerUnit, 96);
  // An opacity of .2 gives 0.2 * 255 = 51, or 0x33, in alpha, the top byte, and premultiplying
  // brings red, the lowest byte, to the same. The texel lies about 15 units from the ball's
  // centre, well within its radius of 20.
  EXPECT_EQ(TexelOf(sheet, 0, {5, 15}), 0x33000033u) << "the group that overlaps it must not show";
  // The bar is 40 by 20 texels, so this is two to the left of it and two below its last row, 19.
  EXPECT_EQ(TexelOf(sheet, 0, {-2, 21}), 0x33000033u) << "its edge is repeated into the padding";

  const Baked::Sprite& dot = sheet.sprites.at(1);
  // At a scale of 0.5 a texel covers 2 units, so one clear texel takes the radius from 20 to 22,
  // and the 44 units across become 22 texels.
  EXPECT_EQ(dot.bounds, (Rect{{-22, -22}, {22, 22}})) << "a round edge gets a clear texel";
  EXPECT_EQ(dot.texelSize, Vec2i(22));
  // The group's own camera of 5, in place of the sheet's 10, doubles the 96 of the bar.
  EXPECT_EQ(dot.pixelsPerUnit, 192);
  EXPECT_EQ(TexelOf(sheet, 1, {11, 11}), 0xffff0000u);
}

TEST(BakeSheet, HonoursBoxesSlicesTilesAndOutlines) {
  const Baked::Sheet sheet = Bake(R"svg(
    <g id="tile" data-box="0 0 16 8" data-tile="1"><circle r="100"/></g>
    <g id="panel" data-slice="1 2 3 4"><rect width="30" height="30" rx="9"/></g>
    <g id="ell" data-outline="2"><path d="M0 0h20v40h30v20H0ZM-20 0h5v5h-5Z"/></g>)svg");
  const Baked::Page& tilePage = sheet.pages.at(sheet.sprites[0].page);
  EXPECT_TRUE(tilePage.repeats);
  // The page is exactly the tile's box, without padding, though the circle reaches far outside it.
  EXPECT_EQ(tilePage.bitmap.size, Vec2i(16, 8));
  EXPECT_EQ(sheet.sprites[1].borders, (Baked::Borders{1, 2, 3, 4}));
  EXPECT_EQ(sheet.sprites[1].bounds.Size(), Vec2(30));

  std::vector<std::pair<long, long>> corners;
  const std::vector<Vec2>& outline = sheet.sprites[2].outline;
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    corners.emplace_back(std::lround(outline[i].x), std::lround(outline[i].y));
    // The shoelace sum, with the modulo closing the last edge back to the first corner. It is
    // positive for a counter-clockwise outline where y runs up.
    area += Cross(outline[i], outline[(i + 1) % outline.size()]) / 2;
  }
  using P = std::pair<long, long>;
  // The corners may come in any order, so the outline may start at any of them. The separate 5 by
  // 5 square adds none.
  EXPECT_THAT(corners,
              UnorderedElementsAre(P(0, 0), P(20, 0), P(20, -40), P(50, -40), P(50, -60), P(0, -60)));
  // 20 * 60 for the upright and 30 * 20 for the foot make 1800.
  EXPECT_NEAR(area, 1800, 1) << "counter-clockwise";
}

// Only the pages that a frame draws are uploaded, so what is seldom shown can keep to pages of its own.
TEST(BakeSheet, APageGroupIsPackedApartFromTheRest) {
  const Baked::Sheet sheet = Bake(R"svg(
    <g id="a"><rect width="20" height="20"/></g>
    <g id="hat" data-page="wear"><rect width="20" height="20"/></g>
    <g id="b"><rect width="20" height="20"/></g>
    <g id="cap" data-page="wear"><rect width="20" height="20"/></g>)svg");
  // An assertion, as the lines below make sense only with two pages. The sprites keep the order of
  // their groups even though they are split between pages.
  ASSERT_EQ(sheet.pages.size(), 2u);
  const auto pageOf = [&](int sprite) { return sheet.sprites[sprite].page; };
  EXPECT_EQ(pageOf(0), pageOf(2));
  EXPECT_EQ(pageOf(1), pageOf(3));
  EXPECT_NE(pageOf(0), pageOf(1));
  EXPECT_EQ(TexelOf(sheet, 3, {10, 10}), 0xff000000u);
}

TEST(BakeSheet, ALargeOpaquePartIsMarkedWithinTheEdgeThatFilteringBlurs) {
  const Baked::Sheet sheet = Bake(R"svg(
    <g id="card"><rect width="100" height="80"/><circle cx="50" r="30"/><rect x="100" y="70" width="40" height="10" opacity=".5"/></g>
    <g id="small"><rect width="40" height="40"/></g>
    <g id="wall" data-box="0 0 100 120"><rect y="20" width="100" height="100"/><rect width="100" height="20" opacity=".5"/></g>)svg");
  // The circle rises above the card but is narrower than it, and the strip on the right is
  // translucent, so the box ends 2 texels short of x = 100 and of y = 0.
  EXPECT_EQ(sheet.sprites[0].opaque, (Rect{{2, -80}, {98, -2}}))
      << "the largest opaque box, 2 texels in, but for the cut along its bottom, which the page extends";
  EXPECT_EQ(sheet.sprites[1].opaque, Rect{}) << "too small to hide much";
  // Ink is opaque from 20 down, so the top edge lies 2 texels below that, at -22. The other three
  // sides are the frame's own and lose nothing.
  EXPECT_EQ(sheet.sprites[2].opaque, (Rect{{0, -120}, {100, -22}})) << "to the frame's sides";
}

// Bricks side by side hide as one row where each hides the band right across it, though a taller box within
// its round corners is larger.
TEST(BakeSheet, AnOpaquePartAcrossIsTheTallestBandFromSideToSide) {
  // Starts inside the opening tag, so that each use can put its own attributes before it.
  const std::string brick = R"svg(><rect width="200" height="100" rx="30"/></g>)svg";
  const Baked::Sheet sheet =
      Bake("<g id=\"largest\"" + brick + "<g id=\"across\" data-opaque=\"across\"" + brick);
  const Rect largest = sheet.sprites[0].opaque, across = sheet.sprites[1].opaque;
  EXPECT_EQ(across.min.x, 2) << "2 texels in, as any opaque part";
  EXPECT_EQ(across.max.x, 198);
  // Corners of 30 at top and bottom leave 100 - 60 = 40 of straight side, and the band may fall
  // short of that by less than 6.
  EXPECT_LT(across.Size().y, 100 - 2 * 30 + 1) << "between the corners' curves";
  EXPECT_GT(across.Size().y, 100 - 2 * 30 - 6);
  EXPECT_LT(largest.Size().x, 200);
  EXPECT_GT(largest.Size().x * largest.Size().y, across.Size().x * across.Size().y);
}

// A tile repeats, so one that is opaque throughout is opaque to its edges, however small; any clear texel
// and it hides nothing, being too small to be worth looking behind.
TEST(BakeSheet, ATileOpaqueThroughoutIsMarkedOpaqueToItsEdges) {
  const Baked::Sheet sheet = Bake(R"svg(
    <g id="ground" data-box="0 0 20 30" data-tile="1"><rect width="20" height="30"/></g>
    <g id="holed" data-box="0 0 20 30" data-tile="1"><path d="M0 0H20V30H0ZM5 5V6H6V5Z" fill-rule="evenodd"/></g>)svg");
  // Smaller than the 40 by 40 sprite that gets no opaque part when it is not a tile.
  EXPECT_EQ(sheet.sprites[0].opaque, sheet.sprites[0].bounds);
  EXPECT_EQ(sheet.sprites[1].opaque, Rect{});
}

// A frame's hollow middle is left out when drawn; a slice that ink comes near enough to bleed into is not.
TEST(BakeSheet, ASliceThatIsClearEvenAtItsEdgesIsMarked) {
  const Baked::Sheet sheet = Bake(R"svg(
    <g id="frame" data-box="0 0 100 100" data-slice="30 20 30 40"><path d="M0 0H100V100H0ZM10 10V90H90V10Z" fill-rule="evenodd"/></g>
    <g id="near" data-box="0 0 100 100" data-slice="30 30 30 30"><rect width="29" height="100"/></g>
    <g id="plain" data-box="0 0 100 100"><rect x="20" y="20" width="60" height="60"/></g>)svg");
  // Each of the nine slices has a bit, and the middle one is bit 4.
  EXPECT_EQ(sheet.sprites[0].clearSlices, 1 << 4) << "the middle alone";
  // Bits 2, 5 and 8 are the right column. The ink ends at 29 and the left border at 30, so the
  // middle column starts within reach of the blur.
  EXPECT_EQ(sheet.sprites[1].clearSlices, 0b100100100)
      << "the right column alone: ink a texel short of the left border bleeds into the middle one";
  EXPECT_EQ(sheet.sprites[2].clearSlices, 0) << "not sliced";
}

// How many of the mesh's triangles hold a point given as a share of the bounds: `grow` > 0 counts those that
// it lies on the edge of, < 0 leaves them out.
int TrianglesAt(const Baked::Sprite& sprite, Vec2 at, float grow) {
  int count = 0;
  for (size_t i = 0; i + 2 < sprite.meshIndices.size(); i += 3) {
    const Vec2 a = sprite.meshCorners[sprite.meshIndices[i]],
               b = sprite.meshCorners[sprite.meshIndices[i + 1]],
               c = sprite.meshCorners[sprite.meshIndices[i + 2]];
    const float turn = Cross(b - a, c - a);
    // A triangle without area holds no point, and has no winding to orient its sides by.
    if (turn == 0) continue;
    const auto side = [&](Vec2 p, Vec2 q) {
      // The distance of the point from the edge, positive on the inner side whichever way the
      // triangle winds.
      return Cross(q - p, at - p) * (turn > 0 ? 1 : -1) / glm::distance(p, q);
    };
    count += side(a, b) >= -grow && side(b, c) >= -grow && side(c, a) >= -grow;
  }
  return count;
}

// A large sprite is drawn by triangles that take in all that filtering can read colour from, at every level
// of the page: its texels that show and those 5 about them. They leave out what is clear, a hole included,
// and never overlap, or a translucent part would be drawn twice.
TEST(BakeSheet, ALargeSpritesMeshTakesInAllThatShowsAndLeavesOutTheRest) {
  const Baked::Sheet sheet = Bake(R"svg(
    <g id="pieces"><path d="M0-100 30-30H100L45 10 65 80 0 40-65 80-45 10-100-30H-30Z" fill="#fc0"/><circle cx="160" cy="60" r="12" fill="#06f" opacity=".3"/></g>
    <g id="ring" data-scale="0.5"><circle r="150" fill="none" stroke="red" stroke-width="16"/></g>
    <g id="small"><circle r="30"/></g>
    <g id="block"><rect width="200" height="200"/><rect width="10" height="10" opacity="0"/></g>)svg");
  constexpr int kReach = 5;
  for (const int index : {0, 1}) {
    const Baked::Sprite& sprite = sheet.sprites[index];
    SCOPED_TRACE(sprite.address);
    ASSERT_FALSE(sprite.meshIndices.empty());
    const Vec2i size = sprite.texelSize;
    const Baked::Bitmap page = sheet.pages[sprite.page].bitmap.Unpack();
    std::vector<bool> needed(size.x * size.y);
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        // Colours are premultiplied, so a texel that shows nothing is 0 throughout.
        if (page.At(sprite.texelOrigin.x + x, sprite.texelOrigin.y + y) == 0) continue;
        for (int ny = std::max(y - kReach, 0); ny <= std::min(y + kReach, size.y - 1); ++ny) {
          for (int nx = std::max(x - kReach, 0); nx <= std::min(x + kReach, size.x - 1); ++nx)
            needed[ny * size.x + nx] = true;
        }
      }
    }
    int missed = 0, twice = 0;
    float area = 0;
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        // The texel's middle as a share of the bounds, turned over because texel rows run down and
        // the mesh runs up. In a sprite 10 texels high, row 0 lies at 0.95.
        const Vec2 middle((x + 0.5f) / size.x, 1 - (y + 0.5f) / size.y);
        // The slack is outwards here, so that a middle lying on an edge counts as covered, and
        // inwards on the next line, so that an edge shared by two triangles does not count as an
        // overlap.
        missed += needed[y * size.x + x] && TrianglesAt(sprite, middle, 1e-5f) == 0;
        twice += TrianglesAt(sprite, middle, -1e-5f) > 1;
        area += TrianglesAt(sprite, middle, 0) > 0;
      }
    }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(twice, 0);
    // Keeps the mesh worth having: one quad over the whole box would pass the two checks above.
    EXPECT_LT(area, 0.6f * size.x * size.y);
  }
  EXPECT_EQ(TrianglesAt(sheet.sprites[1], Vec2(0.5f), 0), 0) << "the ring's hole";
  EXPECT_TRUE(sheet.sprites[2].meshIndices.empty()) << "too small to be worth it";
  EXPECT_TRUE(sheet.sprites[3].meshIndices.empty()) << "it would take in nearly all its box";
}

TEST(BakeSheet, ErrorsNameTheIdAtFault) {
  // Each body holds one mistake, paired with a part of the message it must cause. An unknown data-
  // attribute is an error too, so a misspelt one is not silently ignored, and two borders of 9
  // cannot fit into a box of 9.
  const std::pair<const char*, const char*> cases[] = {
      {"<g id='a'/>", "#a: it draws nothing"},
      {"<g id='a'/><g id='a'/>", "#a: the id is used twice"},
      {"<g id='a'><use href='#b'/></g>", "#b: nothing has this id"},
      {"<g id='a' fill='url(#sky)'/>", "#sky: nothing has this id"},
      {"<g id='a' data-box='1 2 3'/>", "#a: data-box takes 4"},
      {"<g id='a' data-sclae='1'/>", "#a: data-sclae"},
      {"<g id='a' data-slice='9 0 9 0'><rect width='9' height='9'/></g>", "#a: data-slice does not fit"},
      {"<g id='a'><rect width='5000' height='9'/></g>", "too large"},
      {"\n<g id='a'>", "line 2"}};
  for (const auto& [body, message] : cases) {
    EXPECT_THAT([body = body] { Bake(body); }, ThrowsMessage<std::runtime_error>(HasSubstr(message)));
  }
}

TEST(PackedBitmap, LosesNothing) {
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 random(1);
  Baked::Bitmap bitmap({300, 400});
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 300; ++x) {
      // Bands of flat colour, columns, runs of every length, a large palette and noise.
      const uint32_t bands[] = {7, uint32_t(x), uint32_t(x / (y % 80 + 1) + y), uint32_t(random() % 9000),
                                uint32_t(random())};
      // Five bands of 80 rows. In the third, the runs grow with the row: single pixels in its
      // first, and in its last three runs of 80 and one of 60.
      bitmap.At(x, y) = bands[y / 80];
    }
  }
  EXPECT_TRUE(Baked::PackedBitmap::Of(bitmap).Unpack().pixels == bitmap.pixels);
}

TEST(BakedContent, AMissingDamagedOrForeignFileIsAnErrorThatNamesIt) {
  EXPECT_THAT([] { Baked::Read("nowhere.sheet"); }, ThrowsMessage<Baked::Error>(HasSubstr("nowhere.sheet")));
  // The font's file is there and whole, but is not a sheet, so the decoder has to refuse it.
  EXPECT_THAT([] { Baked::Load(Baked::Font::kFile, Baked::Sheet::Decode); },
              ThrowsMessage<Baked::Error>(HasSubstr(Baked::Font::kFile)));
  std::string file = Bake("<g id='a'><circle r='9'/></g>").Encode();
  EXPECT_THROW(Baked::Sheet::Decode(file.substr(0, file.size() - 1)), std::runtime_error);
  // One bit flipped with the length unchanged, so only a check of the contents can notice. The cut
  // above was made on a copy.
  file[file.size() / 2] ^= 1;
  EXPECT_THROW(Baked::Sheet::Decode(file), std::runtime_error);
}

TEST(BakedFont, IsKernedAndStandsInForCharactersItLacks) {
  const Baked::Font font = Baked::Load(Baked::Font::kFile, Baked::Font::Decode);
  EXPECT_LT(font.Kerning('A', 'V'), 0);
  EXPECT_EQ(font.GlyphOf(U'×').character, U'×');
  // The font has no such character, so the question mark's glyph takes its place.
  EXPECT_EQ(font.GlyphOf(U'語').character, U'?');
}

}  // namespace
