#include "shell_ui/kit/slicer.h"

#include <gtest/gtest.h>

#include "tools/harness/driver.h"

namespace Pelquin {
namespace {

// A U, 6 wide and 4 high, open at the top: its arms are 2 wide and 3 high.
const std::vector<Vec2> kU{{-3, -2}, {3, -2}, {3, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-3, 2}};

class Slicing : public testing::Test {
 protected:
  Sliceable& Build(bool withBody) {
    scene = &Scenes::Load("scene", [&](Scene& scene) {
      Object& item = scene.Add("item").At(10, 5).SetAngle(90).SetScale(2);
      item.With<Shape>(kU, Sprite::White()).spriteOffset = {0.5f, 0.25f};
      item.With<PolygonCollider>(kU);
      if (withBody) item.With<Body>(Body::Type::Kinematic).SetGravityScale(0.5f);
      auto& sliceable = item.With<Sliceable>();
      sliceable.mass = 6;
      sliceable.fleshWidth = 0.1f;
    });
    driver.Frames();
    return *Scenes::Find<Sliceable>();
  }

  Scene* scene = nullptr;
  Driver driver{{.dataFolder = {}, .size = {540, 960}, .draws = false, .clock = {}}};
};

TEST_F(Slicing, AConcaveItemFallsIntoPiecesThatKeepTheirPartOfThePictureAndOfTheMass) {
  Sliceable& item = Build(true);
  const Vec2 pivot = item.Owner().ToWorld(Vec2(0.5f, 0.25f));
  const float whole = item.Area();
  EXPECT_FLOAT_EQ(whole, 18 * 4);
  // Turned a quarter round and doubled, the U opens to the left; a line across its arms, 1 below the
  // top, runs up the world at x = 10 - 2 * (2 - 1) = 8.
  const Slices slices = Slice(item, {8, 0}, {8, 10});
  ASSERT_TRUE(slices.IsCut());
  ASSERT_EQ(slices.left.size(), 2u);  // the two arms' tips, which lie to the left
  ASSERT_EQ(slices.right.size(), 1u);
  EXPECT_NEAR(Slices::Area(slices.left), 2 * 2 * 4, 1e-3);
  EXPECT_NEAR(Slices::Area(slices.left) + Slices::Area(slices.right), whole, 1e-3);
  EXPECT_NEAR(Slices::Mass(slices.left), 6 * 16.0f / 72, 1e-4);
  EXPECT_NEAR(Slices::Mass(slices.left) + Slices::Mass(slices.right), 6, 1e-4);
  // Equal arms come in a fixed order: by the item's own x, which here runs up the world.
  EXPECT_LT(slices.left[0].piece->Owner().WorldPosition().y, slices.left[1].piece->Owner().WorldPosition().y);
  // The base and the arms' stubs, 14 in the U's own units, centred 9 / 14 below its middle.
  EXPECT_NEAR(Slices::Centre(slices.right).x, 10 + 2 * 9.0f / 14, 1e-3);

  for (const auto* side : {&slices.left, &slices.right}) {
    for (const SlicePiece& piece : *side) {
      const Object& object = piece.piece->Owner();
      const Shape& look = *object.Get<Shape>();
      EXPECT_EQ(look.points, object.Get<PolygonCollider>()->Outline());
      const Vec2 pictureAt = object.ToWorld(look.spriteOffset);  // the picture stays where it was
      EXPECT_NEAR(pictureAt.x, pivot.x, 1e-4);
      EXPECT_NEAR(pictureAt.y, pivot.y, 1e-4);
      EXPECT_NEAR(object.Get<Body>()->Mass(), piece.mass, 1e-5);
      EXPECT_EQ(object.Get<Body>()->GetType(), Body::Type::Kinematic);
      EXPECT_FLOAT_EQ(object.Get<Body>()->GravityScale(), 0.5f);
      EXPECT_NE(object.Find("flesh"), nullptr);  // the band along the new edge
    }
  }
  driver.Frames();
  EXPECT_EQ(scene->Find("item"), nullptr);

  // A piece can be cut again, and its share is of its own mass.
  Sliceable& base = slices.right.front().piece;
  const float baseMass = base.mass;
  const Slices again = Slice(base, {0, 5}, {20, 5});
  ASSERT_TRUE(again.IsCut());
  EXPECT_NEAR(Slices::Mass(again.left) + Slices::Mass(again.right), baseMass, 1e-4);
}

TEST_F(Slicing, ALineThatMissesLeavesTheItemWholeOnOneSide) {
  Sliceable& item = Build(false);
  const Slices slices = Slice(item, {0, 100}, {1, 100});  // far above, running right
  EXPECT_FALSE(slices.IsCut());
  EXPECT_TRUE(slices.left.empty());
  ASSERT_EQ(slices.right.size(), 1u);
  EXPECT_EQ(&*slices.right[0].piece, &item);
  EXPECT_FLOAT_EQ(slices.right[0].mass, 6);
  driver.Frames();
  EXPECT_NE(scene->Find("item"), nullptr);
  EXPECT_EQ(Scenes::Find<Line>(), nullptr);
}

}  // namespace
}  // namespace Pelquin
