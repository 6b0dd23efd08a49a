/*
 * Draws lines, a trail, a concave shape and particles through the renderer and checks the colour
 * of chosen pixels. Build loads a scene with a camera and whatever the test adds, then calls Look,
 * which runs a frame and copies the screen into picture, where At looks pixels up by world
 * position. A change made after Build shows in picture only once Look has run again.
 */
#include "engine/render/line.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "tools/harness/driver.h"

namespace {

// Red is in the lowest byte and alpha in the highest, so 0xff0000ff is opaque red.
constexpr uint32_t kBlackPixel = 0xff000000, kWhitePixel = 0xffffffff, kRedPixel = 0xff0000ff;
constexpr Color kPureRed{1, 0, 0, 1};

// Draws on black, at 50 pixels of the picture to a unit.
class Painting : public testing::Test {
 protected:
  void Build(const SceneBuilder& build) {
    Scenes::Load("scene", [&](Scene& scene) {
      // The size is half the height of the view: 960 pixels over 2 * 9.6 units gives the 50 pixels
      // to a unit that At counts on.
      scene.Add("camera").At(0, 0, -10).With<Camera>().size = 9.6f;
      build(scene);
    });
    Look();
  }

  void Look() {
    driver.Frames();
    picture = Renderer::ReadScreen();
  }

  uint32_t At(float x, float y) const {
    // The world's origin is at column 270, row 480, and rows run downwards: At(2, 5) reads column
    // 370, row 230. Keep x within 5.4 of the middle, as only the whole index is checked and a
    // column past the side would land in another row.
    return picture.pixels.at(static_cast<int>(480 - y * 50) * picture.size.x +
                             static_cast<int>(270 + x * 50));
  }

  Driver driver{{.dataFolder = {}, .size = {540, 960}, .draws = true, .clock = {}}};
  Picture picture;
};

TEST_F(Painting, ALineHasRoundJoinsAndCapsAndAnOutline) {
  Build([](Scene& scene) {
    // At width 2 the line reaches 1 unit from its path. The point (2.85, -0.85) is 1.2 from the
    // corner, so a round join leaves it black where a square one would cover it. The repeated
    // point adds a segment of no length, which must not spoil the join.
    scene.Add("corner").With<Line>(2, std::vector<Vec2>{{-3, 0}, {2, 0}, {2, 0}, {2, 5}});
    // A single point still draws a dot, of radius 0.5, and the outline adds a ring from there to
    // 1, in which 0.75 lies.
    scene.Add("dot").At(0, -5).With<Line>(1, std::vector{Vec2(0)}).Outline(0.5f, kPureRed);
  });
  EXPECT_EQ(At(0, 0.9f), kWhitePixel);
  EXPECT_EQ(At(0, 1.1f), kBlackPixel);
  EXPECT_EQ(At(2.6f, -0.6f), kWhitePixel);
  EXPECT_EQ(At(2.85f, -0.85f), kBlackPixel);
  EXPECT_EQ(At(-3.9f, 0), kWhitePixel);
  EXPECT_EQ(At(-3.85f, 0.85f), kBlackPixel);
  EXPECT_EQ(At(0, -5), kWhitePixel);
  EXPECT_EQ(At(0.75f, -5), kRedPixel);
}

// Under an opaque line, which hides the middle of its outline, only the outline's edges are drawn, at joins
// and caps too: the picture is that of an outline drawn whole under a line that lets a little through.
TEST_F(Painting, AnOpaqueLineDrawsOnlyTheEdgesOfItsOutline) {
  const std::vector<Vec2> path{{-3, -4}, {-3, 2}, {-1, 3}, {2, 3}, {2, -2}, {0, -2}};
  Build([&](Scene& scene) {
    scene.Add("path").With<Line>(0.8f, path).Outline(0.2f, kPureRed).Tint(Color(0.9f, 0.9f, 0.3f, 0.999f));
  });
  const Picture whole = picture;
  const float wholeFill = Renderer::Fill();
  Driver::The<Line>().Tint(Color(0.9f, 0.9f, 0.3f, 1));
  Look();
  int differing = 0;
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    // Alpha, the top byte, is left out. The 0.001 that the first line lets through moves a channel
    // by about a quarter of a step, well within the 2 allowed.
    for (int shift = 0; shift < 24; shift += 8)
      differing += std::abs(int(picture.pixels[i] >> shift & 255) - int(whole.pixels[i] >> shift & 255)) > 2;
  }
  EXPECT_EQ(differing, 0);
  // The outline's middle, 0.8 units less a pixel of softness, along the path's 20 units.
  const float middle = (0.8f - 0.02f) * Driver::The<Line>().Length() * 50 * 50 / (540 * 960);
  EXPECT_NEAR(wholeFill - Renderer::Fill(), middle, 0.2f * middle);
}

TEST_F(Painting, ALongLineIsWholeAndFollowsItsPoints) {
  Build([](Scene& scene) {
    auto& line = scene.Add("line").With<Line>(0.4f);
    // The points are 0.008 units apart, less than half a pixel, and run from -8 to 8.
    for (int i = 0; i <= 2000; ++i) line.points.emplace_back(0, i * 0.008f - 8);
  });
  // A step of 0.02 units is one pixel, so a gap of a single row would be found.
  for (float y = -8; y < 8; y += 0.02f) ASSERT_EQ(At(0, y), kWhitePixel) << y;

  // The last point left is number 999, at 999 * 0.008 - 8 = -0.008, so the line now ends near the
  // middle.
  Driver::The<Line>().points.resize(1000);
  Look();
  EXPECT_EQ(At(0, -1), kWhitePixel);
  EXPECT_EQ(At(0, 1), kBlackPixel);
}

TEST_F(Painting, ATrailStaysBehindAndRunsOut) {
  Build([](Scene& scene) { scene.Add("comet").At(-4, 0).With<Trail>(1, 0.5f); });
  // Eight steps take the comet from -4 to 4, so white at the middle can only be what it left
  // behind.
  for (int frame = 0; frame < 8; ++frame) {
    Driver::Get("comet").MoveBy(Vec2(1, 0));
    Look();
  }
  EXPECT_EQ(At(0, 0), kWhitePixel);
  Driver::The<Trail>().emitting = false;
  driver.Wait(0.6f);
  EXPECT_TRUE(Driver::The<Trail>().points.empty());
}

// The point (0, -2) lies within the triangle of the three outer corners but below the notch at (0,
// 0), so a fill that ignored the notch would paint it. The point (-2, -2) is on the slanting edge
// itself, where the outline runs.
TEST_F(Painting, AConcaveShapeIsFilledOnlyInside) {
  Build([](Scene& scene) {
    scene.Add("dart")
        .With<Shape>(std::vector<Vec2>{{-4, -4}, {0, 4}, {4, -4}, {0, 0}})
        .Outline(0.3f, kPureRed);
  });
  EXPECT_EQ(At(0, 2), kWhitePixel);
  EXPECT_EQ(At(0, -2), kBlackPixel);
  EXPECT_EQ(At(-2, -2), kRedPixel);
}

TEST_F(Painting, ParticlesAreSizedInPixelsAndKeepThePlaceAndTintOfTheirPlay) {
  Build([](Scene& scene) { scene.Add("fx").With<Particles>("ui/ring"); });
  auto& fx = Driver::The<Particles>();
  fx.Tint(kPureRed).PlayAt({0, 4});
  fx.Tint(kWhite).PlayAt({0, -4});
  // Moved far out of view after both plays, the owner would take the rings with it if they
  // followed it.
  fx.Owner().At(100, 0);
  driver.Frames(5);
  Look();

  // A quarter through its life the ring is 0.62 of 320 pixels across.
  constexpr float kRadius = 0.91f;
  EXPECT_EQ(At(0, 4), kBlackPixel);
  EXPECT_GT(At(kRadius, 4) & 0xff, 200u);
  EXPECT_EQ(At(kRadius, 4) & 0xff00, 0u);
  EXPECT_GT(At(kRadius, -4) & 0xff00, 200u << 8);
}

}  // namespace
