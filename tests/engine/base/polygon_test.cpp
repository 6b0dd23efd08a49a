/*
 * Splits, cuts, measures and simplifies outlines, comparing areas and corners with values worked
 * out by hand. Most checks use one cup-shaped concave outline.
 */
#include "engine/base/polygon.h"

#include <gmock/gmock.h>

namespace {

using Polygon::Points;

// A 3 by 3 square less a gap of 1 by 2, so its area is 7.
const Points kCup{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

float TotalArea(const std::vector<Points>& pieces) {
  float area = 0;
  for (const Points& piece : pieces) area += Polygon::SignedArea(piece);
  return area;
}

TEST(Polygon, SplitsIntoSmallConvexPiecesOfTheSameArea) {
  Points disc;
  for (int i = 0; i < 40; ++i) disc.push_back(Direction(i * 9.0f));
  // Both windings must give the same pieces' area. The bow tie's two triangles count 1 each
  // instead of cancelling, and the ring is 9 less a hole of 1.
  const std::pair<Points, float> cases[] = {
      {kCup, 7},
      {Points(kCup.rbegin(), kCup.rend()), 7},
      {disc, Polygon::Area(disc)},
      {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2},                                                  // a bow tie
      {{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}, 8},  // a ring
      {{{0, 0}, {1, 0}, {1, 0}, {2, 0}}, 0},
      {{}, 0},
  };
  for (const auto& [outline, area] : cases) {
    const std::vector<Points> pieces = Polygon::SplitConvex(outline, 8);
    EXPECT_NEAR(TotalArea(pieces), area, 1e-3);
    for (const Points& p : pieces) {
      const int n = Count(p);
      EXPECT_LE(n, 8);
      // No corner may turn clockwise; the small allowance covers rounding.
      for (int i = 0; i < n; ++i) EXPECT_GE(Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[i]), -1e-6);
    }
  }
  EXPECT_LE(Polygon::SplitConvex(disc, 8).size(), 10u);
}

TEST(Polygon, CutsAConcaveOutlineIntoEveryPiece) {
  // The two points give a whole line, y = 2, not a segment: above it lie the cup's two 1 by 1
  // prongs.
  const Polygon::Halves halves = Polygon::Cut(kCup, {0, 2}, {0.1f, 2});
  EXPECT_EQ(halves.left.size(), 2u);
  EXPECT_NEAR(TotalArea(halves.left), 2, 1e-3);
  EXPECT_NEAR(TotalArea(halves.right), 5, 1e-3);
  EXPECT_TRUE(Polygon::Cut(kCup, {0, 9}, {1, 9}).left.empty());
}

TEST(Polygon, MeasuresAndSimplifies) {
  EXPECT_TRUE(Polygon::Contains(kCup, {0.5f, 2}));
  EXPECT_FALSE(Polygon::Contains(kCup, {1.5f, 2}));
  // The square's 9 * 1.5 less the gap's 2 * 2 leaves 9.5, over an area of 7.
  EXPECT_NEAR(Polygon::Centroid(kCup).y, 9.5f / 7, 1e-5);
  const Points line{{0, 0}, {1, 0.05f}, {2, 0}, {2.05f, 1}, {2, 2}};
  EXPECT_EQ(Polygon::Simplify(line, 0.1f), (Points{{0, 0}, {2, 0}, {2, 2}}));
}

}  // namespace
