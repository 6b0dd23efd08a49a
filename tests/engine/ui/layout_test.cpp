/*
 * Lays children out in a 400 x 400 panel and compares their middles with sums done by hand.
 * Middles() runs a frame first, so each test can change the layout or its children and ask again.
 * The last test covers how an image's size follows its sprite or its box.
 */
#include "engine/ui/layout.h"

#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "tools/harness/driver.h"

namespace {

using testing::ElementsAre;

struct UiLayout : testing::Test {
  // The middles of the active children, relative to the middle of the panel.
  std::vector<Vec2i> Middles() {
    game.Frames();
    std::vector<Vec2i> middles;
    for (Object& child : panel.Children()) {
      if (child.IsActive()) middles.push_back(child.ToWorld(child.Box().Centre()));
    }
    return middles;
  }

  Driver game;
  Object& panel = Scenes::Persistent().Add("panel").Size(400, 400);
};

TEST_F(UiLayout, RowsAndColumnsCloseUpWhateverTheAnchorsAndPivots) {
  auto& layout = panel.With<Layout>(Layout::kRow, 20);
  panel.Add("a").Size(100, 40).Anchor(kTopRight).Pivot(kBottomLeft);
  Object& b = panel.Add("b").Size(60, 80);
  panel.Add("c").Size(20, 20);
  // The row is 100 + 20 + 60 + 20 + 20 = 220 long and centred, so it starts at -110 and the first
  // middle is at -60.
  EXPECT_THAT(Middles(), ElementsAre(Vec2i(-60, 0), Vec2i(40, 0), Vec2i(100, 0)));

  b.SetActive(false);
  layout.columns = Layout::kColumn;
  layout.align = kTopRight;
  layout.padding = Vec2(10);
  // The inactive child leaves no gap. Padding puts the corner at 190, so the first middle is (190
  // - 50, 190 - 20) and the second lies 20 + 20 + 10 lower.
  EXPECT_THAT(Middles(), ElementsAre(Vec2i(140, 170), Vec2i(180, 120)));
}

TEST_F(UiLayout, AGridFillsItsLinesAndFitsItsBox) {
  auto& grid = panel.With<Layout>(2, Vec2(20, 10));
  grid.cellSize = {100, 50};
  grid.padding = Vec2(5);
  grid.fitsContent = true;
  for (int i = 0; i < 3; ++i) panel.Add("cell");
  EXPECT_THAT(Middles(), ElementsAre(Vec2i(-60, 30), Vec2i(60, 30), Vec2i(-60, -30)));
  // Two cells and a gap make 220 across, two lines and a gap 110 down, and the padding adds 5 on
  // each side.
  EXPECT_EQ(panel.Size(), Vec2(230, 120));
}

TEST_F(UiLayout, AnImageWithoutABoxShowsEachSpriteAtItsOwnSize) {
  auto& image = panel.Add("image").With<Image>("ui/hand");
  EXPECT_LT(glm::distance(image.Owner().Box().min, Sprite("ui/hand").PixelBounds().min), 0.01f);
  image.sprite = "ui/coin";
  EXPECT_EQ(image.LocalBounds(), Sprite("ui/coin").PixelBounds());
  // From here on the given size decides, and no longer the sprite.
  image.Owner().Size(10, 20);
  EXPECT_EQ(image.LocalBounds(), image.Owner().Box());
}

}  // namespace
