/*
 * Draws one image with different fills and fits and reads the pixels back. Each case sets the
 * fields, runs a frame and turns nine samples into a string of lit and dark marks, which is
 * compared with the expected one.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "tools/harness/driver.h"

namespace {

TEST(UiImage, FillsAndFitsCoverThePartsOfTheBoxThatTheyShould) {
  Driver game({.size = {108, 192}, .draws = true});
  Scene& scene = Scenes::Load("test", [](Scene& s) { s.Add("camera").At(0, 0, -10).With<Camera>(); });
  auto& image = scene.Add("canvas").With<Canvas>().Owner().Add("image").Size(800, 400).With<Image>();

  using enum Image::FillFrom;
  using enum Image::Fit;
  const struct {
    Image::Fit fit;
    Image::FillFrom from;
    float fill;
    // Contain leaves the outer quarters dark, as a square picture in a box twice as wide would.
    // Cover spills over the top and bottom, and the ninth sample checks that the spill is cut off.
    std::string_view lit;  // four samples across the top half, four across the bottom, one above the box
  } cases[] = {
      {Stretch, Left, 0.25f, "#...#...."},      {Stretch, Right, 0.75f, ".###.###."},
      {Stretch, Top, 0.5f, "####....."},        {Stretch, Bottom, 0.5f, "....####."},
      {Stretch, Clockwise, 0.75f, "..######."}, {Stretch, Anticlockwise, 0.25f, "##......."},
      {Contain, Left, 1, ".##..##.."},          {Cover, Left, 1, "########."},
  };
  for (const auto& c : cases) {
    image.fit = c.fit;
    image.fillFrom = c.from;
    image.fill = c.fill;
    game.Frames();
    const Picture screen = Renderer::ReadScreen();
    const auto sample = [&](int x, int y) {
      return (screen.pixels[y * screen.size.x + x] & 255) > 128 ? '#' : '.';
    };
    std::string lit;
    // The box is 80 x 40 pixels here, from (14, 76) to (94, 116). The samples are the middles of
    // its quarters across and its halves down, well away from soft edges.
    for (const int y : {86, 106}) {
      for (const int x : {24, 44, 64, 84}) lit += sample(x, y);
    }
    EXPECT_EQ(lit + sample(54, 66), c.lit);
  }
}

}  // namespace
