/*
 * Encodes pictures through PngStream and reads them back with Picture::FromPng. Flat and Noise
 * make the two extremes, art full of repeats and pixels with none to speak of, and Encode feeds a
 * picture from the top in bands of whole rows before it calls Finish. The result must not depend
 * on the height of the bands, and rows that do not add up to the picture must throw.
 */
#include "engine/render/png_stream.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/render/sprite.h"

namespace {

// Flat art: bands of colour that repeat down the rows, with a seam now and then, and far apart, so that
// matches run long and reach back across the window's edge.
Picture Flat(Vec2i size) {
  Picture picture{size, std::vector<uint32_t>(static_cast<size_t>(size.x) * size.y)};
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      // The whole-number division moves a seam one column to the left every 50 rows: from x = 97
      // in rows 0 to 49 to x = 96 in the next 50.
      const uint32_t colour = x < size.x / 3 ? 0xff2288ee : (x + y / 50) % 97 == 0 ? 0x80102030 : 0xff44ccff;
      picture.pixels[static_cast<size_t>(y) * size.x + x] = colour;
    }
  }
  return picture;
}

Picture Noise(Vec2i size) {
  // The seed is fixed, so every run encodes the same noise.
  std::mt19937 random(7);
  Picture picture{size, std::vector<uint32_t>(static_cast<size_t>(size.x) * size.y)};
  for (uint32_t& pixel : picture.pixels) pixel = random();
  return picture;
}

std::string Encode(const Picture& picture, int bandRows) {
  PngStream png(picture.size);
  for (int top = 0; top < picture.size.y; top += bandRows) {
    const size_t from = static_cast<size_t>(top) * picture.size.x;
    // The last band takes only the rows left: 1920 rows in bands of 242 make seven full ones and
    // one of 226.
    const size_t count = static_cast<size_t>(std::min(bandRows, picture.size.y - top)) * picture.size.x;
    png.Add(std::span(picture.pixels).subspan(from, count));
  }
  return png.Finish();
}

TEST(PngStream, ReadsBackAsThePixelsItWasGivenInAnyBands) {
  const struct {
    const char* name;
    Picture picture;
    int bandRows;
  } cases[] = {
      {"one pixel", {{1, 1}, {0x11223344}}, 1},
      {"one column", Flat({1, 700}), 64},
      {"flat, a row a band", Flat({300, 90}), 1},
      {"flat, wider than the window", Flat({9000, 20}), 3},
      {"flat, a screen in 1 MB bands", Flat({1080, 1920}), 242},
      {"noise, nothing to match", Noise({257, 131}), 40},
  };
  for (const auto& [name, picture, bandRows] : cases) {
    SCOPED_TRACE(name);
    const std::string png = Encode(picture, bandRows);
    const Picture back = Picture::FromPng(png);
    EXPECT_EQ(back.size, picture.size);
    EXPECT_TRUE(back.pixels == picture.pixels);
  }
}

TEST(PngStream, FlatArtTakesLittleRoom) {
  const Picture screen = Flat({1080, 1920});
  // A fiftieth of the raw pixels is 1080 * 1920 * 4 / 50 = 165888 bytes.
  EXPECT_LT(Encode(screen, 242).size(), screen.pixels.size() * 4 / 50);
  EXPECT_EQ(Encode(screen, 242), screen.ToPng()) << "the same file however it is fed";
}

TEST(PngStream, TurnsDownRowsThatDoNotMakeThePicture) {
  const Picture picture = Flat({30, 4});
  PngStream partRow(picture.size);
  // A row is 30 pixels, so 29 are refused as a broken row.
  EXPECT_THROW(partRow.Add(std::span(picture.pixels).first(29)), std::runtime_error);
  PngStream tooMany(picture.size);
  tooMany.Add(picture.pixels);
  EXPECT_THROW(tooMany.Add(std::span(picture.pixels).first(30)), std::runtime_error);
  PngStream short_(picture.size);
  // Two whole rows of the four are accepted as they come; only Finish can tell that the rest never
  // did.
  short_.Add(std::span(picture.pixels).first(60));
  EXPECT_THROW(short_.Finish(), std::runtime_error);
  EXPECT_THROW(PngStream({0, 5}), std::runtime_error);
}

}  // namespace
