#include "engine/render/renderer.h"
#include "engine/render/gl_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <limits>
#include <optional>
#include <ranges>

#include "engine/content/baked.h"
#include "engine/engine.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl_texture.h"
#include "engine/render/mesh_view.h"
#include "engine/render/painter.h"
#include "engine/render/particles.h"
#include "engine/render/recorder.h"
#include "engine/render/still.h"
#include "engine/render/sunburst.h"
#include "engine/render/texture.h"
#include "engine/render/typeface.h"
#include "tools/harness/driver.h"

namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kYellow{1, 1, 0};

// The camera makes a world unit 100 screen pixels, so the world and the overlay are laid out alike.
class RenderTest : public testing::Test {
 protected:
  explicit RenderTest(Driver::Options options = {.size = {540, 960}, .draws = true}) : driver(options) {
    camera.size = 9.6f;
  }

  SpriteView& Square(Object& parent, Vec2 at, Color color, float size = 2) {
    return parent.Add("square").At(at).Size(size, size).With<SpriteView>(Sprite::White()).Tint(color);
  }

  Image& Panel(Object& parent, Vec2 at, Color color, float size = 200) {
    return parent.Add("panel").At(at).Size(size, size).With<Image>().Tint(color);
  }

  void Draw() {
    driver.Frames();
    picture = Renderer::ReadScreen();
  }

  // In screen pixels from the middle, y up.
  Color At(float x, float y) const {
    const Vec2i at = (Vec2(x, -y) / Screen::Size() + 0.5f) * Vec2(picture.size);
    const uint32_t pixel = picture.pixels.at(at.y * picture.size.x + at.x);
    return {(pixel & 255) / 255.0f, (pixel >> 8 & 255) / 255.0f, (pixel >> 16 & 255) / 255.0f,
            (pixel >> 24) / 255.0f};
  }

  // How many channels of the two pictures differ by more than a rounding.
  static int Differing(const Picture& a, const Picture& b) {
    int differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      for (int shift = 0; shift < 24; shift += 8)
        differing += std::abs(int(a.pixels[i] >> shift & 255) - int(b.pixels[i] >> shift & 255)) > 3;
    }
    return differing;
  }

  Driver driver;
  Scene& scene = Scenes::Load("test", [](Scene&) {});
  Camera& camera = scene.Add("camera").At(0, 0, -10).With<Camera>();
  Object& canvas = scene.Add("canvas").With<Canvas>().Owner();
  Picture picture;
};

class RecordTest : public RenderTest {
 protected:
  RecordTest() : RenderTest(Driver::Options{}) {}
};

MATCHER_P(Is, expected, fmt::format("is {} {} {}", expected.r, expected.g, expected.b)) {
  *result_listener << fmt::format("which is {:.2} {:.2} {:.2} {:.2}", arg.r, arg.g, arg.b, arg.a);
  const Color d = arg - expected;
  return std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b), std::abs(d.a)}) < 0.03f;
}

// Set PELQUIN_SHOT to a file name to look at it.
TEST_F(RenderTest, DrawsASpriteAMaskAFilledImageTextAndABox) {
  camera.fieldOfView = 2 * Degrees(std::atan(0.96f));
  scene.Add("sky").With<Gradient>(Color::Hex(0x6fd3f7), Color::Hex(0xd9f6ff)).Order(-1);
  scene.Add("coin").At(-3, 6).SetScale(2).With<SpriteView>("ui/coin");
  scene.Add("box").At(0, -5).SetRotation({0, 35, 0}).SetScale(3).With<MeshView>(MeshView::Shape::Box).color =
      kRed;
  scene.Add("ball").At(3.5f, -5).SetScale(2).With<MeshView>(MeshView::Shape::Sphere).color = kYellow;
  scene.Add("drum").At(-3.5f, -5).SetScale(2).With<MeshView>(MeshView::Shape::Cylinder).color = kGreen;
  Square(scene, {}, kBlue, 1).Owner().At(0, -6, 3);
  Object& porthole = canvas.Add("porthole").At(300, 600).Size(300, 300);
  porthole.With<Image>("ui/disc");
  porthole.With<Mask>(true);
  Panel(porthole, {100, 0}, kGreen, 300);
  Image& dial = Panel(canvas, {-300, 200}, kBlue);
  dial.fillFrom = Image::FillFrom::Clockwise;
  dial.fill = 0.375f;
  canvas.Add("button")
      .At(200, 200)
      .Size(520, 170)
      .With<Image>("ui/button_green")
      .Owner()
      .With<Label>("LEVEL <color=#ffc93c>3</color>",
                   TextStyle{.size = 88, .outline = 0.1f, .outlineColor = Color::Hex(0x3b2a4d)});
  canvas.Add("bar").At(0, -60).With<Label>("I", TextStyle{.size = 300, .color = kRed, .outline = 0.1f});
  canvas.Add("small").At(300, -80).Size(380, 0).With<Label>(
      "Pull the healthy teeth × 3, café’s “best”…", TextStyle{.size = 44, .color = kBlack, .wrap = true});
  Draw();
  if (const char* file = std::getenv("PELQUIN_SHOT")) driver.Shot(file);

  const Color sky = Color::Hex(0x6fd3f7);
  EXPECT_THAT(At(0, 955), Is(sky));
  EXPECT_GT(At(-300, 600).r, 0.9f) << "the coin";
  EXPECT_THAT(At(380, 600), Is(kGreen));
  EXPECT_THAT(At(200, 600), Is(kWhite));
  EXPECT_THAT(At(440, 740), Is(At(0, 740))) << "outside the disc";
  EXPECT_THAT(At(-250, 250), Is(kBlue));
  EXPECT_THAT(At(-350, 250), Is(At(-500, 250)));
  EXPECT_THAT(At(0, -60), Is(kRed));
  EXPECT_THAT(At(36, -60), Is(kBlack)) << "the outline";
  EXPECT_THAT(At(0, -420), Is(kRed)) << "the box's top, in full light, hides the square behind it";
  EXPECT_GT(At(-100, -620).r, At(130, -620).r + 0.05f) << "the side towards the sun is the brighter";
}

TEST_F(RenderTest, NothingIsDrawnBehindACoverUnlessItIsFadedOrCut) {
  Square(scene, {-4, 0}, kRed);
  Panel(canvas, {400, 0}, kRed);
  Object& page = scene.Add("page").With<Canvas>(1).Owner().Add("holder").Size(900, 900);
  Panel(page, {0, 400}, kRed);
  Panel(page, {0, 0}, kBlue).coversScreen = true;  // falsely, so that what is left out can be seen
  Panel(page, {0, -400}, kGreen);
  auto& group = page.With<Group>();
  auto& mask = page.With<Mask>();
  for (const auto& [alpha, isCut] : {std::pair{1.0f, false}, {0.99f, false}, {1.0f, true}}) {
    group.alpha = alpha;
    mask.SetEnabled(isCut);
    Draw();
    const Color behind = alpha == 1 && !isCut ? kBlack : kRed;
    for (const Vec2 at : {Vec2(-400, 0), Vec2(400, 0), Vec2(0, 400)}) EXPECT_THAT(At(at.x, at.y), Is(behind));
    EXPECT_THAT(At(0, 0), Is(kBlue));
    EXPECT_THAT(At(0, -400), Is(kGreen));
  }
}

TEST_F(RenderTest, BehindACoverAroundAHoleOnlyWhatTheHoleCanShowIsDrawn) {
  Square(scene, {-3, 3}, kGreen);
  Panel(canvas, {0, 0}, kRed, 400);
  Object& front = scene.Add("front").With<Canvas>(1).Owner().Add("curtain").Stretch();
  auto& iris = front.With<Mask>();
  iris.inverted = true;
  iris.shape = front.Add("hole").Size(200, 200).Hidden().With<Image>("ui/disc");
  Panel(front, {0, 0}, kBlue, 2000).coversScreen = true;

  const float hole = 200.0f * 200 / (Screen::Size().x * Screen::Size().y);
  Draw();
  EXPECT_THAT(At(0, 0), Is(kRed)) << "through the hole";
  EXPECT_THAT(At(150, 150), Is(kBlue));
  EXPECT_THAT(At(-300, 300), Is(kBlue));
  EXPECT_NEAR(Renderer::Fill(), 1 + 2 * hole, 1e-3f)
      << "the cover, the hole's stamp and the panel in the hole";

  iris.shape->Owner().At(-300, 300);
  Draw();
  EXPECT_THAT(At(-300, 300), Is(kGreen)) << "the world shows through the hole too";
  EXPECT_THAT(At(0, 0), Is(kBlue));

  iris.shape->Owner().SetScale(0);
  Draw();
  EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f) << "a shut iris hides all";
}

TEST_F(RenderTest, WhatAnOpaqueBoxWhollyHidesIsLeftOutUnlessTheBoxIsFadedOrCut) {
  Square(scene, {0, 1}, kRed);
  Panel(canvas, {-100, -100}, kYellow, 100);
  Panel(canvas, {200, 0}, kGreen);  // half out from under, and so cut to that half
  Object& front = scene.Add("front").With<Canvas>(1).Owner().Add("holder").Size(400, 400);
  Panel(front, {0, 0}, kBlue, 400);
  auto& group = front.With<Group>();
  auto& mask = front.With<Mask>();
  mask.shape = front.Add("shape").Size(400, 400).Hidden().With<Image>();  // cuts by the stencil

  const float hidden = (200.0f * 200 + 100 * 100 + 100 * 200) / (Screen::Size().x * Screen::Size().y);
  std::vector<float> fills;
  for (const auto& [alpha, isCut] : {std::pair{1.0f, false}, {0.99f, false}, {1.0f, true}}) {
    group.alpha = alpha;
    mask.SetEnabled(isCut);
    Draw();
    fills.push_back(Renderer::Fill());
    EXPECT_GT(At(-150, -150).b, 0.98f) << "the yellow panel is behind";
    EXPECT_THAT(At(250, 0), Is(kGreen)) << "what shows beside the box stays";
  }
  EXPECT_NEAR(fills[1] - fills[0], hidden, 1e-3f);
  EXPECT_GE(fills[2], fills[1]) << "a cut box hides nothing";

  // Cut to the outside of nothing, as a shut iris is, the box is whole.
  mask.inverted = true;
  mask.shape->Owner().SetScale(0);
  Draw();
  EXPECT_NEAR(Renderer::Fill(), fills[0], 1e-3f);
  EXPECT_THAT(At(0, 0), Is(kBlue));
}

TEST_F(RenderTest, FillIsSharedOutAmongWhatDrewItWithoutWhatIsHidden) {
  Panel(canvas, {-200, 0}, kYellow, 100);  // wholly behind the cover
  Panel(canvas, {200, 0}, kGreen, 100);    // two of one name count together
  Panel(canvas, {200, 300}, kGreen, 100);
  canvas.Add("cover").At(-200, 0).Size(300, 300).With<Image>().Tint(kBlue);
  Renderer::ExplainFillOver(0);
  Draw();
  Renderer::ExplainFillOver(std::numeric_limits<float>::infinity());
  const float screen = Screen::Size().x * Screen::Size().y;
  const Renderer::FillShares shares = Renderer::TakeFillShares();
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].first, canvas.Path() + "/cover");
  EXPECT_NEAR(shares[0].second, 300 * 300 / screen, 1e-3f);
  EXPECT_EQ(shares[1].first, canvas.Path() + "/panel");
  EXPECT_NEAR(shares[1].second, 2 * 100 * 100 / screen, 1e-3f);
  EXPECT_NEAR(Renderer::Fill(), shares[0].second + shares[1].second, 1e-4f);
  Draw();
  EXPECT_TRUE(Renderer::TakeFillShares().empty()) << "only while asked";
}

TEST_F(RenderTest, TheOpaquePartOfASpriteHidesWhatIsWhollyBehindItAndLooksTheSame) {
  Panel(canvas, {0, 0}, kRed, 120);
  Panel(canvas, {-20, 20}, kGreen, 60);
  Panel(canvas, {0, 250}, kYellow, 100);  // beside the disc's opaque part, in its corner
  Image& disc = canvas.Add("disc").Size(600, 600).With<Image>("ui/disc");
  const auto draw = [&](float alpha, float angle) {
    disc.Tint(kBlue.WithAlpha(alpha)).Owner().SetAngle(angle);
    Draw();
    return std::pair(picture, Renderer::Fill());
  };
  const auto [seeThrough, wholeFill] = draw(0.99f, 0);
  const auto [hiding, hidingFill] = draw(1, 0);
  EXPECT_THAT(At(0, 0), Is(kBlue));
  EXPECT_NEAR(wholeFill - hidingFill, (120.0f * 120 + 60 * 60) / (Screen::Size().x * Screen::Size().y), 1e-3f)
      << "the panels in the middle are left out, the one by the rim is not";
  EXPECT_EQ(Differing(hiding, seeThrough), 0);

  const auto [turnedSeeThrough, turnedWholeFill] = draw(0.99f, 30);
  const auto [turnedHiding, turnedHidingFill] = draw(1, 30);
  EXPECT_NEAR(turnedWholeFill - turnedHidingFill, wholeFill - hidingFill, 1e-3f)
      << "turned, it hides a box within its opaque part";
  EXPECT_EQ(Differing(turnedHiding, turnedSeeThrough), 0);
}

// On a small screen, where a sprite drawn small still takes enough of the view to be worth drawing around.
class SmallScreenTest : public RenderTest {
 protected:
  SmallScreenTest() : RenderTest(Driver::Options{.size = {108, 192}, .draws = true}) {}
};

// Drawn small, a sprite's edge blurs into its opaque part as far as filtering at the level it reads reaches:
// what lies behind it is hidden within that, and the picture is as if nothing were.
// A disc's opaque part lies within its edge; a brick's reaches the sprite's sides, beyond which the page
// repeats them.
TEST_F(SmallScreenTest, ASpriteDrawnSmallHidesWhatIsBehindItsOpaquePartShortOfTheBlurAndLooksTheSame) {
  // Behind it, a panel that is drawn around what it hides, so that anything hidden where the sprite is not
  // opaque would show.
  canvas.Add("panel").Size(1080, 1920).With<Image>().Tint(kRed);
  Image& shown = canvas.Add("sprite").With<Image>();
  for (const char* address : {"ui/disc", "voice_road/brick"}) {
    const Sprite sprite = address;
    SCOPED_TRACE(address);
    shown.sprite = sprite;
    const Vec2 texels(sprite.Internals().frame.texelSize);
    const Vec2 opaque = sprite.Internals().frame.opaque.Size() / sprite.Internals().frame.bounds.Size();
    const auto draw = [&](float alpha) {
      shown.Tint(kBlue.WithAlpha(alpha));
      Draw();
      return std::pair(picture, Renderer::Fill());
    };
    const float canvasPerPixel = Screen::Size().x / 108;
    // Texels a pixel about each step between the levels that a page's lookup reads, and far beyond.
    for (const float perPixel : {2.1f, 2.2f, 2.6f, 3.5f, 4.1f, 4.5f, 6.0f, 11.0f}) {
      for (const float offset : {0.0f, 0.37f}) {
        SCOPED_TRACE(fmt::format("{} texels a pixel, {} pixels off", perPixel, offset));
        const Vec2 size = texels / perPixel * canvasPerPixel;
        shown.Owner().Size(size).At(offset * canvasPerPixel, offset * canvasPerPixel / 2);
        const auto [seeThrough, wholeFill] = draw(0.99f);
        const auto [hiding, hidingFill] = draw(1);
        EXPECT_EQ(Differing(hiding, seeThrough), 0);
        const float under = opaque.x * opaque.y * size.x * size.y / (Screen::Size().x * Screen::Size().y);
        EXPECT_GT(wholeFill - hidingFill, 0.5f * under) << "the most of the panel under its opaque part";
      }
    }
  }
}

// A sky under a wall and a floor, neither of which hides it alone.
TEST_F(RenderTest, ABoxThatOpaqueBoxesHideBetweenThemIsLeftOut) {
  scene.Add("sky").With<Gradient>(kBlue, kGreen).Order(-1);
  canvas.Add("wall").At(0, 400).Size(1080, 1120).With<Image>().Tint(kRed);
  canvas.Add("floor").At(0, -560).Size(1080, 800).With<Image>().Tint(kYellow);
  Draw();
  EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f) << "the sky is cut short by one, then hidden by the other";
  EXPECT_EQ(Renderer::Record(), 1) << "the wall and the floor's";
  EXPECT_THAT(At(0, 300), Is(kRed));
  EXPECT_THAT(At(0, -300), Is(kYellow));
}

// A panel's borders keep their size as it stretches, and its opaque middle with them.
TEST_F(RenderTest, TheOpaquePartOfASlicedSpriteHidesWhatIsBehindItAndLooksTheSame) {
  Panel(canvas, {-200, 0}, kRed, 100);     // within the stretched middle
  Panel(canvas, {-200, 330}, kGreen, 60);  // within its top border, partly
  Image& panel = canvas.Add("panel").At(0, 0).Size(700, 760).With<Image>("ui/panel");
  const auto draw = [&](float alpha, float angle) {
    panel.Tint(kBlue.WithAlpha(alpha)).Owner().SetAngle(angle);
    Draw();
    return std::pair(picture, Renderer::Fill());
  };
  const float screen = Screen::Size().x * Screen::Size().y;
  const auto [seeThrough, wholeFill] = draw(0.99f, 0);
  const auto [hiding, hidingFill] = draw(1, 0);
  EXPECT_GT(wholeFill - hidingFill, (100.0f * 100 + 1000) / screen) << "the middle one and part of the other";
  EXPECT_LT(wholeFill - hidingFill, (100.0f * 100 + 60 * 60) / screen);
  EXPECT_NEAR(draw(1, 30).second, draw(0.99f, 30).second, 1e-3f) << "turned, it hides nothing";

  EXPECT_EQ(Differing(hiding, seeThrough), 0);
}

TEST_F(RenderTest, ThePartsOfASlicedSpriteHideTogetherWhatNoneHidesAlone) {
  scene.Add("sky").With<Gradient>(kBlue, kGreen).Order(-1);
  Image& panel = canvas.Add("panel").At(0, -700).Size(1200, 600).With<Image>("ui/panel");
  panel.Tint(kRed.WithAlpha(0.99f));
  // In front, opaque boxes larger than some of the parts, enough to fill the list of covers.
  for (int i = 0; i < 8; ++i) Panel(canvas, {-420 + 120.0f * i, 700}, kYellow, 110);
  Draw();
  const float seeThrough = Renderer::Fill();
  const Picture seen = picture;
  panel.Tint(kRed);
  Draw();
  EXPECT_GT(seeThrough - Renderer::Fill(), 0.2f) << "the sky is cut short above the panel";
  EXPECT_EQ(Differing(picture, seen), 0);
}

// Laid on the sky, turning rays are drawn with it as one layer over the screen: the same picture as the rays
// over the sky, for the fill of the sky alone, and the sky draws itself again once they go.
TEST_F(RenderTest, RaysLaidOnTheSkyLookAsOverItAndFillTheScreenOnce) {
  auto& sky = canvas.Add("sky").Stretch().With<Gradient>(Color::Hex(0x4cc3f5), Color::Hex(0xd9f6ff));
  sky.coversScreen = true;
  Object& rays = sky.Owner().Add("rays").At(60, -90).Size(2300, 2300).SetAngle(10);
  auto& burst = rays.With<Sunburst>("ui/rays").Tint(kWhite.WithAlpha(0.55f));
  for (const float angle : {10.0f, 97.0f}) {
    rays.SetAngle(angle);
    burst.LayOn(nullptr);
    Draw();
    const Picture over = picture;
    const float overFill = Renderer::Fill();
    burst.LayOn(&sky);
    Draw();
    EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f) << angle;
    EXPECT_GT(overFill, 1.3f);
    EXPECT_EQ(Differing(picture, over), 0) << angle;
    EXPECT_GT(At(60, 700).b, 0) << "the beams' ends and their gaps are drawn too";
  }
  rays.SetActive(false);
  Draw();
  EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f);
  EXPECT_THAT(At(0, 0), Is(Lerp(Color::Hex(0xd9f6ff), Color::Hex(0x4cc3f5), 0.5f)));
}

// Of a sky and the rays laid on it, what opaque scenery in front hides from one of its sides on is left out,
// as between a stage's curtains: the same picture for less fill, however the rays turn. The curtains stop
// short of the bottom of the view, where the floor hides it.
TEST_F(RenderTest, RaysLaidOnTheSkyLeaveOutWhatCurtainsInFrontHide) {
  auto& sky = scene.Add("sky").With<Gradient>(kBlue, kGreen).Order(-2);
  Object& rays = scene.Add("rays").At(0.6f, 3).Size(23, 23);
  auto& burst = rays.With<Sunburst>("ui/rays").Tint(kWhite.WithAlpha(0.3f)).Order(-1);
  burst.LayOn(&sky);
  const auto scenery = [&](Vec2 at, Vec2 size, Color color) -> SpriteView& {
    return scene.Add("scenery").At(at).Size(size).With<SpriteView>(Sprite::White()).Tint(color);
  };
  SpriteView& left = scenery({-4.6f, 0.75f}, {2.4f, 18.5f}, kRed);
  SpriteView& right = scenery({4.6f, 0.75f}, {2.4f, 18.5f}, kRed);
  right.flipX = true;
  SpriteView& floor = scenery({0, -9}, {12, 2}, kYellow);
  SpriteView& middle = scenery({0, 0}, {3, 3}, kRed);  // it hides no side of the view
  SpriteView& glass = scenery({0, 9}, {12, 2}, kRed.WithAlpha(0.99f));
  for (const float angle : {0.0f, -3.0f, 10.0f}) {
    rays.SetAngle(angle);
    burst.SetInFront({});
    Draw();
    const Picture whole = picture;
    const float wholeFill = Renderer::Fill();
    burst.SetInFront({middle, glass, left, right, floor});
    Draw();
    EXPECT_EQ(Differing(picture, whole), 0) << angle;
    EXPECT_NEAR(wholeFill - Renderer::Fill(), 1 - (6.8f / 10.8f) * (17.6f / 19.2f), 2e-3f) << angle;
  }
  left.Tint(kRed.WithAlpha(0.99f));
  Draw();
  EXPECT_THAT(At(-500, 0), Is(Lerp(kRed, Lerp(kGreen, kBlue, 0.5f), 0.01f))) << "what shows through is drawn";
}

TEST_F(RenderTest, ARoundHoleInABlendIsLeftOutOfItsGeometryAndItsFill) {
  Panel(canvas, {0, 0}, kRed, 700);
  auto& blend = canvas.Add("wall").Stretch().With<Gradient>(kBlue, kGreen);
  blend.hole = Hole::Oval(Rect::Around({100, -50}, {300, 200}));
  const float screen = Screen::Size().x * Screen::Size().y;
  for (const bool isPatterned : {false, true}) {
    blend.pattern = isPatterned ? Sprite("screens/doodles") : Sprite();
    Draw();
    EXPECT_THAT(At(100, -50), Is(kRed)) << "in the hole";
    EXPECT_THAT(At(240, -50), Is(kRed)) << "near its side";
    EXPECT_THAT(At(100, 40), Is(kRed)) << "near its top";
    EXPECT_THAT(At(260, -50), testing::Not(Is(kRed))) << "beyond its side";
    EXPECT_THAT(At(240, 40), testing::Not(Is(kRed))) << "in a corner of its box";
    EXPECT_THAT(At(-400, 600), testing::Not(Is(kRed)));
    EXPECT_NEAR(Renderer::Fill(), (700 * 700 + screen - kPi * 150 * 100) / screen, 1e-3f);
  }
}

TEST_F(RenderTest, APatternOnABlendLooksAsTilesOverItButFillsOnceAndHidesWhatIsBehind) {
  const Color top = Color::Hex(0x2fc6b4), bottom = Color::Hex(0x3f8fea);
  Panel(canvas, {0, 0}, kRed);
  Object& wall = canvas.Add("wall").Stretch();
  auto& blend = wall.With<Gradient>(top, bottom);
  auto& tiles = wall.Add("tiles").Stretch().With<Image>("screens/doodles", Image::Fit::Tile);
  tiles.Tint(kWhite.WithAlpha(0.4f)).scroll = Vec2(0.3f, 0.7f);
  Draw();
  const Picture apart = picture;
  const float apartFill = Renderer::Fill();

  tiles.Owner().SetActive(false);
  blend.pattern = Sprite("screens/doodles");
  blend.patternStrength = 0.4f;
  blend.patternScroll = Vec2(0.3f, 0.7f);
  Draw();
  EXPECT_EQ(Renderer::Record(), 1);
  EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f) << "the pattern and what it hides cost nothing more";
  EXPECT_NEAR(apartFill, 2, 1e-3f);
  const Picture together = picture;
  blend.pattern = Sprite();
  Draw();
  const auto differing = [](const Picture& a, const Picture& b) {
    const auto channels = [](uint32_t pixel) {
      return glm::ivec3(pixel & 255, pixel >> 8 & 255, pixel >> 16 & 255);
    };
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 7) {
      count +=
          glm::any(glm::greaterThan(glm::abs(channels(a.pixels[i]) - channels(b.pixels[i])), glm::ivec3(3)));
    }
    return count;
  };
  EXPECT_EQ(differing(together, apart), 0);
  EXPECT_GT(differing(together, picture), 1000) << "the pattern shows";
}

// A wallpaper on the sky, off the top and the bottom of the view but not its sides.
TEST_F(RenderTest, APatternOnTheViewsBlendLooksAsTilesOverItAndFillsTheViewOnce) {
  Object& sky = scene.Add("sky").At(1.5f, -2).SetScale(1.25f);
  auto& blend = sky.With<Gradient>(Color::Hex(0x2fc6b4), Color::Hex(0x3f8fea)).Order(-1);
  const Rect box = Rect::Around(Vec2(0), {4, 20});
  auto& tiles =
      sky.Add("tiles").Size(box.Size()).With<SpriteView>("screens/doodles").Tint(kWhite.WithAlpha(0.6f));
  tiles.tiled = true;
  const auto drawn = [&] {
    Draw();
    return std::pair(picture, Renderer::Fill());
  };
  const auto most = [](const Picture& a, const Picture& b) {
    int most = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int(a.pixels[i] >> shift & 255) - int(b.pixels[i] >> shift & 255)));
    }
    return most;
  };
  const auto [apart, apartFill] = drawn();
  tiles.Owner().SetActive(false);
  blend.pattern = Sprite("screens/doodles");
  blend.patternStrength = 0.6f;
  blend.patternBox = box;
  const auto [together, togetherFill] = drawn();
  EXPECT_NEAR(togetherFill, 1, 1e-3f);
  EXPECT_NEAR(apartFill, 1 + 500.0f / 1080, 1e-3f) << "the tiles, 500 pixels wide";
  EXPECT_LE(most(together, apart), 1);

  sky.SetAngle(20);
  const auto [turned, turnedFill] = drawn();
  tiles.Owner().SetActive(true);
  blend.pattern = Sprite();
  const auto [turnedApart, turnedApartFill] = drawn();
  EXPECT_NEAR(turnedFill, turnedApartFill, 1e-3f) << "turned, the tiles are drawn over the blend as before";
  EXPECT_LE(most(turned, turnedApart), 1);
}

// A glass that washes the sky behind it, drawn as a pane of the sky: the same pixels, and the view filled
// once.
TEST_F(RenderTest, APaneOnTheBlendLooksAsAGlassOverItAndFillsTheViewOnce) {
  Object& sky = scene.Add("sky").At(1.5f, -2).SetScale(1.25f);
  auto& blend = sky.With<Gradient>(Color::Hex(0x2fc6b4), Color::Hex(0x3f8fea)).Order(-1);
  const Rect pane = Rect::Around(Vec2(-1, 1), {4, 6});  // in the sky's space: 500 by 750 pixels
  SpriteView& glass = Square(scene, Vec2(sky.ToWorld(Vec3(pane.Centre(), 0))), kWhite.WithAlpha(0.55f));
  glass.Owner().Size(pane.Size() * 1.25f);
  Draw();
  const Picture overGlass = picture;
  EXPECT_NEAR(Renderer::Fill(), 1 + 500.0f * 750 / (1080 * 1920), 1e-3f);

  glass.Owner().SetActive(false);
  blend.pane = pane;
  blend.wash = kWhite.WithAlpha(0.55f);
  Draw();
  EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f);
  EXPECT_EQ(Differing(overGlass, picture), 0);
  EXPECT_THAT(At(0, 0), testing::Not(Is(blend.bottom))) << "the pane is washed";

  // Under a pattern, a pane that washes nothing draws the sky as it was, its tiles continued.
  blend.pane = {};
  blend.pattern = Sprite("screens/doodles");
  blend.patternStrength = 0.6f;
  blend.patternBox = Rect::Around(Vec2(0), {8, 20});
  Draw();
  const Picture patterned = picture;
  blend.pane = pane;
  blend.wash = kWhite.WithAlpha(0);
  Draw();
  EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f);
  EXPECT_EQ(Differing(patterned, picture), 0);
}

// A burst of a sprite that the bake gave a mesh is drawn by it, as a ring is without its hollow middle.
TEST_F(RenderTest, AParticleOfAMeshedSpriteFillsLittleMoreThanItsInk) {
  ASSERT_FALSE(Sprite("ui/ring").Internals().frame.meshIndices.empty());
  auto& ring = scene.Add("ring").SetScale(8).With<Particles>("doremi/touch");
  ring.Play();
  Draw();
  // The box of what it drew.
  Vec2i low = picture.size, high(-1);
  for (int y = 0; y < picture.size.y; ++y) {
    for (int x = 0; x < picture.size.x; ++x) {
      if ((picture.pixels[y * picture.size.x + x] & 0xffffff) == 0) continue;
      low = glm::min(low, Vec2i(x, y));
      high = glm::max(high, Vec2i(x, y));
    }
  }
  ASSERT_GT(high.x - low.x, 100);
  const Vec2 size(high - low + 1);
  EXPECT_LT(Renderer::Fill(), 0.6f * size.x * size.y / (picture.size.x * picture.size.y));
}

TEST_F(RenderTest, ABoxWithASideHiddenByOpaqueBoxesIsCutShortAndLooksTheSame) {
  auto& wall = canvas.Add("wall").Stretch().With<Gradient>(kRed, kBlue);
  wall.pattern = Sprite("screens/doodles");
  wall.patternStrength = 0.5f;
  wall.patternScroll = Vec2(0.3f, 0.6f);
  Image& floor =
      canvas.Add("floor").Anchor(kBottomLeft, kBottomRight).Pivot(kBottom).Size(0, 300).With<Image>();
  Image& ceiling = canvas.Add("ceiling").Anchor(kTopLeft, kTopRight).Pivot(kTop).Size(0, 200).With<Image>();
  Panel(canvas, {0, 0}, kGreen, 100);  // across no whole side
  const auto draw = [&](float alpha) {
    floor.Tint(kGreen.WithAlpha(alpha));
    ceiling.Tint(kYellow.WithAlpha(alpha));
    Draw();
    return std::pair(picture, Renderer::Fill());
  };
  const auto [seeThrough, wholeFill] = draw(0.99f);
  const auto [cut, cutFill] = draw(1);
  EXPECT_NEAR(wholeFill - cutFill, 500 / Screen::Size().y, 1e-3f) << "the wall is left out under both";

  int differing = 0;
  const int rows = cut.size.y, from = rows * 200 / Screen::Size().y + 1,
            to = rows - rows * 300 / Screen::Size().y - 1;
  for (int y = from; y < to; ++y) {
    for (int x = 0; x < cut.size.x; ++x) {
      const size_t i = static_cast<size_t>(y) * cut.size.x + x;
      for (int shift = 0; shift < 24; shift += 8) {
        differing +=
            std::abs(int(cut.pixels[i] >> shift & 255) - int(seeThrough.pixels[i] >> shift & 255)) > 3;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "between the two the blend and its pattern are as they were";
  EXPECT_THAT(At(0, 0), Is(kGreen));
}

// A sky behind a card in the middle of the view, which hides none of its sides.
TEST_F(RenderTest, ABoxWithAnOpaqueBoxInItsMiddleIsDrawnAroundItAndLooksTheSame) {
  auto& wall = canvas.Add("wall").Stretch().With<Gradient>(kRed, kBlue);
  wall.pattern = Sprite("screens/doodles");
  wall.patternStrength = 0.5f;
  wall.patternScroll = Vec2(0.3f, 0.6f);
  Image& card = Panel(canvas, {100, -200}, kGreen, 400);
  Panel(canvas, {-450, 800}, kYellow, 60);  // too small to be worth a hole
  const auto draw = [&](float alpha) {
    card.Tint(kGreen.WithAlpha(alpha));
    Draw();
    return std::tuple(picture, Renderer::Fill(), Renderer::Record());
  };
  const auto [seeThrough, wholeFill, wholeCalls] = draw(0.99f);
  const auto [holed, holedFill, holedCalls] = draw(1);
  const float screen = Screen::Size().x * Screen::Size().y;
  EXPECT_NEAR(wholeFill - holedFill, 400.0f * 400 / screen, 1e-3f) << "the wall is left out behind the card";
  EXPECT_EQ(holedCalls, wholeCalls);
  EXPECT_THAT(At(100, -200), Is(kGreen));

  // Outside the card, to a pixel from its edges, the wall and its pattern are as they were.
  const Vec2 pixel = Vec2(seeThrough.size) / Screen::Size();  // rows from the top
  const Rect under{(Vec2(-100, 0) + Screen::Size() / 2.0f) * pixel - 1.0f,
                   (Vec2(300, 400) + Screen::Size() / 2.0f) * pixel + 1.0f};
  int differing = 0;
  for (int y = 0; y < seeThrough.size.y; ++y) {
    for (int x = 0; x < seeThrough.size.x; ++x) {
      if (x >= under.min.x && x <= under.max.x && y >= under.min.y && y <= under.max.y) continue;
      const size_t i = static_cast<size_t>(y) * seeThrough.size.x + x;
      for (int shift = 0; shift < 24; shift += 8) {
        differing +=
            std::abs(int(holed.pixels[i] >> shift & 255) - int(seeThrough.pixels[i] >> shift & 255)) > 3;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

// A blend or a sprite is drawn around what an opaque box hides of it, wherever the box lies over it.
TEST_F(RenderTest, ABlendOrASpriteIsDrawnAroundWhatAnOpaqueBoxHidesOfItAndLooksTheSame) {
  Object& wall = canvas.Add("wall").Size(900, 1500);
  Gradient& blend = wall.With<Gradient>(kRed, kBlue);
  blend.pattern = Sprite("screens/doodles");
  blend.patternStrength = 0.5f;
  blend.patternScroll = Vec2(0.3f, 0.6f);
  Image& photo = wall.Add("photo").Stretch().With<Image>("screens/doodles");
  Image& cover = canvas.Add("cover").Size(600, 500).With<Image>().Tint(kGreen);
  const Vec2 screen = Screen::Size();
  const auto draw = [&](float alpha) {
    cover.Tint(kGreen.WithAlpha(alpha));
    Draw();
    return std::pair(picture, Renderer::Fill());
  };
  // Channels that differ, away from the cover's edges.
  const auto differing = [&](const Picture& a, const Picture& b, Vec2 at) {
    const Vec2 scale = Vec2(a.size) / screen;
    const Vec2 low = (at - Vec2(300, 250) + screen / 2.0f) * scale - 1.0f,
               high = (at + Vec2(300, 250) + screen / 2.0f) * scale + 1.0f;
    int count = 0;
    for (int y = 0; y < a.size.y; ++y) {
      for (int x = 0; x < a.size.x; ++x) {
        const int up = a.size.y - 1 - y;
        if (x >= low.x && x <= high.x && up >= low.y && up <= high.y) continue;
        const size_t i = static_cast<size_t>(y) * a.size.x + x;
        for (int shift = 0; shift < 24; shift += 8)
          count += std::abs(int(a.pixels[i] >> shift & 255) - int(b.pixels[i] >> shift & 255)) > 3;
      }
    }
    return count;
  };
  const float coverFill = 600.0f * 500 / (screen.x * screen.y);
  for (const bool isBlend : {true, false}) {
    blend.SetEnabled(isBlend);
    photo.Owner().SetActive(!isBlend);
    // Within the box; in its corner; and half beyond its side, where what lies over it is left out.
    for (const auto& [at, saved] : {std::pair{Vec2(40, -60), coverFill},
                                    {Vec2(150, 500), coverFill},
                                    {Vec2(400, 0), coverFill * 350 / 600}}) {
      SCOPED_TRACE(fmt::format("{} at {} {}", isBlend ? "blend" : "photo", at.x, at.y));
      cover.Owner().At(at);
      const auto [seeThrough, wholeFill] = draw(0.99f);
      const Vec2 shown =
          glm::min(at + Vec2(300, 250), screen / 2.0f) - glm::max(at - Vec2(300, 250), -screen / 2.0f);
      EXPECT_NEAR(wholeFill, (900 * 1500 + shown.x * shown.y) / (screen.x * screen.y), 1e-3f)
          << "a translucent cover leaves the box whole";
      const auto [split, splitFill] = draw(1);
      EXPECT_NEAR(wholeFill - splitFill, saved, 1e-3f);
      EXPECT_EQ(differing(split, seeThrough, at), 0);
      EXPECT_THAT(At(at.x, at.y), Is(kGreen));
    }
  }
}

// A blend with a hole where a sliced panel is opaque looks the same, for the fill of the hole less.
TEST_F(RenderTest, ABlendLeftOutWhereASlicedPanelIsOpaqueLooksTheSame) {
  Gradient& wall = canvas.Add("wall").Stretch().With<Gradient>(kRed, kBlue);
  wall.pattern = Sprite("screens/doodles");
  wall.patternStrength = 0.5f;
  wall.patternScroll = Vec2(0.3f, 0.6f);
  Image& panel = canvas.Add("panel").At(40, -150).Size(420, 300).With<Image>("ui/panel");
  panel.borderScale = 0.8f;
  Draw();
  const Picture whole = picture;
  const float wholeFill = Renderer::Fill();

  const Rect opaque = panel.OpaquePart();
  const Vec2 at = Vec2(panel.Owner().Position());
  wall.hole = Rect{opaque.min + at, opaque.max + at};
  const float holeArea = opaque.Size().x * opaque.Size().y;
  ASSERT_GT(holeArea, 0.5f * 420 * 300) << "most of a panel is opaque";
  Draw();
  const float screen = Screen::Size().x * Screen::Size().y;
  EXPECT_NEAR(Renderer::Fill(), 1 + (420 * 300 - holeArea) / screen, 1e-3f) << "the wall, for the hole less";
  EXPECT_LT(Renderer::Fill(), wholeFill) << "the hole takes in more than its opaque middle alone hides";
  int differing = 0;
  for (size_t i = 0; i < whole.pixels.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      differing += std::abs(int(whole.pixels[i] >> shift & 255) - int(picture.pixels[i] >> shift & 255)) > 3;
    }
  }
  EXPECT_EQ(differing, 0) << "the panel hides all of the hole, and the blend and its pattern go on about it";

  panel.Tint(kWhite.WithAlpha(0.9f));
  EXPECT_EQ(panel.OpaquePart().Size(), Vec2(0)) << "a faded panel hides nothing";
}

TEST_F(RenderTest, TheWorldSortsByLayerOrderDepthAndTreeWithGroupsAsOne) {
  Square(scene, {-4, 0}, kGreen).layer = 1;
  Square(scene, {-4, 0}, kRed).order = 9;
  Square(scene, {-2, 0}, kGreen).Order(1).Owner().At(-2, 0, 5);
  Square(scene, {-2, 0}, kRed);
  Square(scene, {0, 0}, kGreen);
  Square(scene, {0, 0}, kRed).Owner().At(0, 0, 1);
  Square(scene, {2, 0}, kRed);
  Square(scene, {2, 0}, kGreen);
  Square(scene, {4, 0}, kGreen).order = 1;
  Square(scene.Add("group").With<SortGroup>(0).Owner(), {4, 0}, kRed).order = 9;
  Draw();
  for (const float x : {-400, -200, 0, 200, 400}) EXPECT_THAT(At(x, 0), Is(kGreen)) << x;
}

TEST_F(RenderTest, CanvasesKeepTreeOrderAndGroupsFade) {
  Square(scene, {0, 0}, kRed).order = 99;
  Panel(canvas, {0, 0}, kRed).order = 5;
  Panel(canvas, {0, 0}, kGreen);
  Panel(canvas, {300, 0}, kGreen).Owner().With<Canvas>(1);
  Panel(canvas, {300, 0}, kRed);
  Object& faded = canvas.Add("faded");
  faded.With<Group>().alpha = 0.5f;
  Panel(faded, {-300, 0}, kWhite.WithAlpha(0.5f));
  Square(scene, {0, 4}, kRed);
  Square(scene, {0, 4}, kGreen).additive = true;
  Draw();
  EXPECT_THAT(At(0, 0), Is(kGreen));
  EXPECT_THAT(At(300, 0), Is(kGreen));
  EXPECT_THAT(At(-300, 0), Is(Color{0.25f, 0.25f, 0.25f}));
  EXPECT_THAT(At(0, 400), Is(kYellow));
}

TEST_F(RenderTest, MasksNestAndLeaveNothingBehind) {
  Object& box = canvas.Add("box").Size(400, 400).With<Mask>().Owner();
  Object& diamond = box.Add("diamond").Size(400, 400).SetAngle(45).With<Mask>().Owner();
  Mask& hole = diamond.Add("hole").Size(60, 60).With<Mask>();
  hole.inverted = true;
  Panel(hole.Owner(), {0, 0}, kGreen, 2000);
  Object& later = canvas.Add("later").At(0, 150).Size(50, 50).SetAngle(10).With<Mask>().Owner();
  Panel(later, {0, 0}, kBlue, 2000);
  Panel(canvas, {0, 500}, kYellow);
  Draw();
  EXPECT_THAT(At(100, 0), Is(kGreen));
  EXPECT_THAT(At(0, 0), Is(kBlack)) << "the hole";
  EXPECT_THAT(At(240, 0), Is(kBlack)) << "in the diamond, outside the box";
  EXPECT_THAT(At(180, 180), Is(kBlack)) << "in the box, outside the diamond";
  EXPECT_THAT(At(0, 150), Is(kBlue));
  EXPECT_THAT(At(0, 500), Is(kYellow));
}

TEST_F(RenderTest, AClipsStampIsWipedOnlyWhenItsStencilIsNeededAgain) {
  for (const float x : {-150, 150}) {
    Object& diamond = canvas.Add("diamond").At(x, 0).Size(200, 200).SetAngle(45).With<Mask>().Owner();
    Panel(diamond, {0, 0}, x < 0 ? kGreen : kBlue, 2000);
  }
  Panel(canvas, {0, 300}, kYellow);
  Draw();
  EXPECT_THAT(At(-150, 0), Is(kGreen));
  EXPECT_THAT(At(150, 0), Is(kBlue));
  EXPECT_THAT(At(0, 0), Is(kBlack)) << "between the diamonds, where neither stamp is left";
  EXPECT_THAT(At(-60, 90), Is(kBlack)) << "beside the first diamond, within its bounds";
  EXPECT_THAT(At(0, 300), Is(kYellow));
  const Vec2 view = Screen::Size();
  const float stamp = 200.0f * 200 / (view.x * view.y);  // a turned square, by its own area
  const float panel = 200.0f * 200 / (view.x * view.y);
  // A turned panel leaves out a corner of the view on each side that it does not reach: two triangles.
  const auto turnedPanel = [&](float x) {
    float outside = 0;
    for (const float side : {-view.x / 2, view.x / 2}) {
      const float past = std::abs(side - x) + view.y / 2 - 1000 * std::sqrt(2.0f);
      outside += past > 0 ? past * past : 0;
    }
    return 1 - outside / (view.x * view.y);
  };
  ASSERT_LT(turnedPanel(-150), 0.99f);
  // The last panel is opaque, and what lies under it of the turned panels is left out of them.
  EXPECT_NEAR(Renderer::Fill(), turnedPanel(-150) + turnedPanel(150) + 3 * stamp + panel - 2 * panel, 1e-3f)
      << "both stamps and the first one's wiping, but not the last one's";
}

TEST_F(RenderTest, ASpriteMaskInASortGroupReachesOnlyThatGroup) {
  for (const float x : {-1, 1}) {
    Object& group = scene.Add("group").With<SortGroup>().Owner();
    group.Add("mask").At(x * 3, 0).Size(2, 2).With<SpriteMask>(Sprite::White());
    Square(group, {0, 0}, x < 0 ? kRed : kGreen, 10).masking = Drawable::Masking::Inside;
  }
  scene.Add("mask").At(0, 8).Size(1, 1).With<SpriteMask>(Sprite::White());
  Square(scene, {0, 8}, kBlue).masking = Drawable::Masking::Outside;
  Draw();
  EXPECT_THAT(At(-300, 0), Is(kRed));
  EXPECT_THAT(At(300, 0), Is(kGreen));
  EXPECT_THAT(At(0, 0), Is(kBlack));
  EXPECT_THAT(At(0, 800), Is(kBlack));
  EXPECT_THAT(At(80, 800), Is(kBlue));
}

TEST_F(RenderTest, TargetsAndPicturesShowTheRightWayUpInALetterboxedWindow) {
  Screen::SetWindowSize({900, 480});
  Camera& filming = scene.Add("filming").At(0, 0, -10).With<Camera>();
  filming.target = Sprite::RenderTarget({64, 64});
  filming.background = kBlue;
  filming.layers = 1 << 3;
  camera.layers = 1;
  Square(scene, {0, 4}, kGreen, 8).Owner().SetLayer(3);
  Panel(canvas, {-300, 0}, kWhite).sprite = filming.target;
  Sprite photo = Sprite::FromPicture({{1, 1}, {0xffffffff}});
  Panel(canvas, {300, 0}, kWhite).sprite = photo;
  Draw();
  photo.SetPicture(Picture::FromPng(Picture{{1, 2}, {0xff0000ff, 0x8000ff00}}.ToPng()));
  Draw();
  EXPECT_EQ(picture.size, Vec2i(270, 480));
  EXPECT_THAT(At(-300, 50), Is(kGreen));
  EXPECT_THAT(At(-300, -50), Is(kBlue));
  EXPECT_THAT(At(0, 400), Is(kBlack));
  EXPECT_THAT(At(300, 80), Is(kRed));
  EXPECT_THAT(At(300, -80), Is(Color{0, 0.5f, 0}));
}

// The photo of a finished level: the device's ads stay out of it, and it is taken without a read-back.
TEST_F(RenderTest, ACaptureLeavesOutTheSystemSceneAndIsReadOnlyWhenAsked) {
  Panel(canvas, {0, 240}, kGreen, 540);
  Panel(canvas, {0, -240}, kBlue, 540);
  Object& ad = Scenes::System().Add("ad").With<Canvas>(100).Owner();
  Panel(ad, {0, 240}, kRed);
  driver.Frames();
  const Sprite photo = Renderer::CaptureGame();
  picture = Renderer::Read(photo);
  EXPECT_EQ(picture.size, Vec2i(540, 960));
  EXPECT_THAT(At(0, 240), Is(kGreen));
  EXPECT_THAT(At(0, -240), Is(kBlue));

  // The screen still shows the ad; the photo shows the right way up.
  Panel(canvas, {0, 0}, kWhite, 200).sprite = photo;
  Draw();
  EXPECT_THAT(At(0, 240), Is(kRed));
  EXPECT_THAT(At(0, 25), Is(kGreen));  // the photo's middle, shrunk to a tenth of the screen
  EXPECT_THAT(At(0, -25), Is(kBlue));
  EXPECT_EQ(Renderer::CaptureGame().Internals().texture, photo.Internals().texture);  // made once
  ad.Destroy();
}

// The capture target is a screen's worth of memory: it stays while a picture of it is held or drawn, goes
// back once none has been for a while, and is made afresh for the next capture.
TEST_F(RenderTest, TheCaptureTargetIsGivenBackOnceNoPictureOfItIsHeldOrDrawn) {
  Panel(canvas, {0, 240}, kGreen, 540);
  driver.Frames();
  std::weak_ptr<Render::Texture> target;
  {
    const Sprite photo = Renderer::CaptureGame();
    target = photo.Internals().texture;
    driver.Frames(Renderer::kUnheldCaptureFramesKept + 2);
    EXPECT_FALSE(target.expired()) << "held";
    Panel(canvas, {0, 0}, kWhite, 100).sprite = photo.Part({Vec2(0), Vec2(0.5f)});
  }
  driver.Frames(Renderer::kUnheldCaptureFramesKept + 2);
  EXPECT_FALSE(target.expired()) << "drawn";
  canvas.Children().back()->Destroy();
  driver.Frames(Renderer::kUnheldCaptureFramesKept);
  EXPECT_FALSE(target.expired()) << "for a while";
  driver.Frames(2);
  EXPECT_TRUE(target.expired());

  picture = Renderer::Read(Renderer::CaptureGame());
  EXPECT_THAT(At(0, 240), Is(kGreen));
}

// Read later, the photo comes back a share a frame, as it was when asked for, whatever is drawn or captured
// meanwhile.
TEST_F(RenderTest, APhotoReadLaterComesOverSeveralFramesAsItWasWhenAsked) {
  Object& panel = Panel(canvas, {0, 240}, kGreen, 540).Owner();
  driver.Frames();
  const Sprite photo = Renderer::CaptureGame();
  const Picture now = Renderer::Read(photo);
  const size_t before = mallinfo2().hblkhd;
  const std::unique_ptr<Render::PixelReading> reading = Renderer::ReadLater(photo);
  EXPECT_LE(mallinfo2().hblkhd - before, size_t{1} << 20) << "the driver copies out a band at a time";
  panel.Destroy();
  driver.Frames();
  Renderer::CaptureGame();
  int frames = 1;
  picture.size = reading->Size();
  const auto take = [&](std::span<const uint32_t> rows) {
    EXPECT_LE(rows.size_bytes(), size_t{1} << 20) << "at most 1 MB a frame";
    picture.pixels.insert(picture.pixels.end(), rows.begin(), rows.end());
  };
  for (; !reading->Advance(take) && frames < 100; ++frames) driver.Frames();
  EXPECT_GE(frames, 2) << "a 2 MB photo, taken a share a frame";
  EXPECT_EQ(picture.pixels, now.pixels);
  EXPECT_THAT(At(0, 240), Is(kGreen));
  EXPECT_THAT(At(0, -240), testing::Not(Is(kGreen)));
  EXPECT_EQ(Renderer::ReadLater(Sprite::FromPicture({{1, 1}, {0xffffffff}})), nullptr);
}

// A screen over the play: a still of what lies under it, taken as it opens, stands in for all of that.
TEST_F(RenderTest, AStillStandsInForWhatLiesUnderAScreenWithTheSamePixelsForOneLayer) {
  SpriteView& square = Square(scene, {-4, 2.4f}, kRed);
  Panel(canvas, {0, 240}, kGreen, 540);
  Panel(canvas, {0, -240}, kBlue, 540);
  Object& hud = canvas.Add("hud");
  hud.With<NotInStill>();
  Panel(hud, {150, -240}, kYellow, 100);
  Object& ad = Scenes::System().Add("ad").With<Canvas>(100).Owner();
  Panel(ad, {0, -400}, kWhite, 100);
  Object& screen = scene.Add("screen").With<Canvas>(10).Owner().Add("popup").Stretch();
  Still& dimmer = screen.Add("dimmer").Stretch().With<Still>(Color{0.2f, 0.1f, 0.4f, 0.6f});
  Panel(screen, {0, 0}, kRed, 100);
  Object& later = scene.Add("later").With<Canvas>(20).Owner();
  Panel(later, {-200, 0}, kRed, 50);

  Draw();
  const float live = Renderer::Fill();
  const Color dimmedGreen = At(150, 240), dimmedRed = At(-400, 240), dimmedBlack = At(400, 240);
  EXPECT_THAT(dimmedGreen, Is(Color{0.12f, 0.46f, 0.24f}));
  EXPECT_THAT(dimmedBlack, Is(Color{0.12f, 0.06f, 0.24f}));

  const Sprite still = Renderer::CaptureGame(&screen);
  picture = Renderer::Read(still);
  EXPECT_THAT(At(150, 240), Is(kGreen));
  EXPECT_THAT(At(-400, 240), Is(kRed)) << "the world is in it";
  EXPECT_THAT(At(40, 45), Is(kGreen)) << "the screen itself is not";
  EXPECT_THAT(At(-200, 0), Is(kBlue)) << "nor what is drawn after it";
  EXPECT_THAT(At(150, -240), Is(kBlue)) << "nor the HUD";
  EXPECT_THAT(At(0, -400), Is(kBlue)) << "nor the ads";

  dimmer.Show(still);
  Draw();
  EXPECT_THAT(At(150, 240), Is(dimmedGreen));
  EXPECT_THAT(At(-400, 240), Is(dimmedRed));
  EXPECT_THAT(At(400, 240), Is(dimmedBlack));
  EXPECT_THAT(At(0, 0), Is(kRed));
  EXPECT_THAT(At(-200, 0), Is(kRed));
  EXPECT_THAT(At(0, -400), Is(kWhite));
  const float panel = 100.0f * 100 / (Screen::Size().x * Screen::Size().y);
  EXPECT_NEAR(Renderer::Fill(), 1 + 2 * panel + panel / 4, 1e-3f)
      << "the still, and the panels of the screen, of what comes later and of the ad";
  EXPECT_LT(Renderer::Fill(), live);
  square.Owner().At(4, 2.4f);
  Draw();
  EXPECT_THAT(At(-400, 240), Is(dimmedRed)) << "what lies under it is not drawn";

  screen.With<Group>().alpha = 0.99f;
  Draw();
  EXPECT_THAT(At(400, 240), Is(dimmedRed)) << "faded, it is a plain dimmer over the live scene";
  screen.Get<Group>()->alpha = 1;
  dimmer.Show({});
  Draw();
  EXPECT_THAT(At(400, 240), Is(dimmedRed));
  EXPECT_THAT(At(-400, 240), Is(dimmedBlack));
  ad.Destroy();
}

// What moves over a still's picture looks, with UnderStill, as it would from under the dimmer, as that fades.
TEST_F(RenderTest, UnderStillHasWhatMovesOverThePictureLookDimmedByIt) {
  Panel(canvas, {0, 240}, kGreen, 540);
  Object& screen = scene.Add("screen").With<Canvas>(10).Owner().Add("popup").Stretch();
  Still& dimmer = screen.Add("dimmer").Stretch().With<Still>(Color{0.2f, 0.1f, 0.4f, 0.6f});
  Image& spark = Panel(screen, {100, 240}, kWhite, 40);
  Draw();
  dimmer.Show(Renderer::CaptureGame(&screen));
  Draw();
  EXPECT_THAT(At(100, 240), Is(kWhite));
  spark.Owner().With<UnderStill>(dimmer);
  for (const float alpha : {0.6f, 0.3f}) {
    dimmer.color.a = alpha;
    Draw();
    EXPECT_THAT(At(100, 240), Is(Lerp(kWhite, Color{0.2f, 0.1f, 0.4f}, alpha))) << alpha;
    EXPECT_THAT(At(-100, 240), Is(Lerp(kGreen, Color{0.2f, 0.1f, 0.4f}, alpha))) << alpha;
  }
}

// On a camera canvas a still stands in for what that camera draws under it, as on the overlay, while what
// the camera draws in front of it and the overlay over all stay live.
TEST_F(RenderTest, AStillOnACameraCanvasStandsInForWhatTheCameraDrawsUnderIt) {
  SpriteView& square = Square(scene, {-4, 2.4f}, kRed);
  Object& ui = scene.Add("ui").With<Canvas>(0, Canvas::Mode::Camera).Owner();
  Panel(ui, {0, 240}, kGreen, 540);
  Object& hint = scene.Add("hint").With<Canvas>(2, Canvas::Mode::Camera).Owner().Add("hint").Stretch();
  Still& dimmer = hint.Add("shade").Stretch().With<Still>(Color{0.2f, 0.1f, 0.4f, 0.6f});
  Object& front = scene.Add("front").With<Canvas>(3, Canvas::Mode::Camera).Owner();
  Image& live = Panel(front, {0, -240}, kBlue, 100);
  Panel(canvas, {200, -400}, kWhite, 100);

  Draw();
  const float plain = Renderer::Fill();
  const Color dimmedGreen = At(150, 240), dimmedRed = At(-400, 240);
  EXPECT_THAT(dimmedGreen, Is(Color{0.12f, 0.46f, 0.24f}));

  dimmer.Show(Renderer::CaptureGame(&hint));
  Draw();
  EXPECT_THAT(At(150, 240), Is(dimmedGreen));
  EXPECT_THAT(At(-400, 240), Is(dimmedRed));
  EXPECT_THAT(At(0, -240), Is(kBlue)) << "what is in front of it";
  EXPECT_THAT(At(200, -400), Is(kWhite)) << "the overlay";
  const float panel = 100.0f * 100 / (Screen::Size().x * Screen::Size().y);
  EXPECT_NEAR(Renderer::Fill(), 1 + 2 * panel, 1e-3f) << "the still and the two panels over it";
  EXPECT_LT(Renderer::Fill(), plain);

  square.Owner().At(4, 2.4f);
  live.Owner().At(-300, -240);
  Draw();
  EXPECT_THAT(At(-400, 240), Is(dimmedRed)) << "what lies under it is not drawn";
  EXPECT_THAT(At(-300, -240), Is(kBlue)) << "what lies in front of it is";

  hint.With<Group>().alpha = 0.99f;
  Draw();
  EXPECT_THAT(At(400, 240), Is(dimmedRed)) << "faded, it is a plain dimmer over the live scene";
  hint.Get<Group>()->alpha = 1;
  Camera& mirror = scene.Add("mirror").At(0, 0, -10).With<Camera>();
  mirror.target = Sprite::RenderTarget({64, 64});
  Draw();
  EXPECT_THAT(At(400, 240), Is(dimmedRed)) << "a camera drawing to a target could show what it hides";
}

// A screen over live play keeps the HUD in its still, and a prompt of the device's own what the device lays
// under it, such as a banner, but not what it lays over it.
TEST_F(RenderTest, AStillOverPlayHoldsTheHudAndAPromptWhatTheDeviceLaysUnderIt) {
  Panel(canvas, {0, 240}, kGreen, 540);
  Object& hud = canvas.Add("hud");
  hud.With<NotInStill>();
  Panel(hud, {150, -240}, kYellow, 100);
  Object& banner = Scenes::System().Add("banner").With<Canvas>(100).Owner();
  Panel(banner, {0, -400}, kWhite, 100);
  Object& prompt = Scenes::System().Add("prompt").With<Canvas>(200).Owner();
  Object& toast = Scenes::System().Add("toast").With<Canvas>(300).Owner();
  Panel(toast, {-400, -240}, kRed, 50);
  Draw();

  picture = Renderer::Read(Renderer::CaptureGame(&prompt, true));
  EXPECT_THAT(At(150, 240), Is(kGreen));
  EXPECT_THAT(At(150, -240), Is(kYellow)) << "the HUD";
  EXPECT_THAT(At(0, -400), Is(kWhite)) << "the banner under the prompt";
  EXPECT_THAT(At(-400, -240), Is(kBlack)) << "not the toast over it";

  picture = Renderer::Read(Renderer::CaptureGame(&prompt));
  EXPECT_THAT(At(150, -240), Is(kBlack)) << "without the HUD unless asked";
  for (Object* object : {&banner, &prompt, &toast}) object->Destroy();
}

TEST_F(RenderTest, APartOfASpriteShowsThatPartOfItsPicture) {
  Panel(canvas, {0, 240}, kGreen, 540);
  Panel(canvas, {0, -240}, kBlue, 540);
  driver.Frames();
  const Sprite photo = Renderer::CaptureGame();
  Image& top = Panel(canvas, {0, 0}, kWhite, 300);
  top.sprite = photo.Part({{0, 0.5f}, {1, 1}});
  Draw();
  EXPECT_THAT(At(0, 100), Is(kBlack)) << "above the green, at the top of the screen";
  EXPECT_THAT(At(0, -100), Is(kGreen));
  top.sprite = photo.Part({{0, 0.25f}, {1, 0.75f}});
  Draw();
  EXPECT_THAT(At(0, 100), Is(kGreen));
  EXPECT_THAT(At(0, -100), Is(kBlue));
}

// A large sprite is drawn by its mesh, which leaves out what is clear of it: the same pixels as its box
// gives, however it is turned, flipped, tinted or drawn small, for less fill.
TEST_F(RenderTest, ASpriteDrawnByItsMeshLooksAsByItsBoxForLessFill) {
  const Sprite rays("ui/rays"), ring("ui/ring");
  ASSERT_FALSE(rays.Internals().frame.meshIndices.empty());
  ASSERT_FALSE(ring.Internals().frame.meshIndices.empty());
  scene.Add("sky").With<Gradient>(kBlue, kGreen).Order(-1);
  std::vector<Image*> images = {
      &canvas.Add("upright").At(-130, 250).Size(260, 260).With<Image>(rays),
      &canvas.Add("turned").At(130, 250).SetAngle(30).Size(260, 260).With<Image>(rays).Tint(
          kYellow.WithAlpha(0.6f)),
      &canvas.Add("small").At(-130, -100).Size(180, 180).With<Image>(rays),  // at a quarter of its size
      &canvas.Add("flipped").At(130, -150).SetScale(-1, 1).Size(300, 200).With<Image>(ring).Tint(kRed)};
  SpriteView& world = scene.Add("world").At(0, -3.2f).SetAngle(-12).With<SpriteView>(rays);
  world.flipX = true;
  Draw();
  const Picture byMesh = picture;
  const float meshFill = Renderer::Fill();

  // A part of a sprite is drawn as its box, even when the part is all of it.
  for (Image* image : images) image->sprite = image->sprite.Part({Vec2(0), Vec2(1)});
  world.sprite = rays.Part({Vec2(0), Vec2(1)});
  Draw();
  EXPECT_EQ(Differing(byMesh, picture), 0);
  EXPECT_LT(meshFill, Renderer::Fill() - 0.05f);
}

TEST_F(RenderTest, APartOfASpriteHidesNothingBeyondThePartItDraws) {
  const Sprite slice = "radish/radishSlice";  // opaque from 78 below its pivot to 128 above it
  Panel(canvas, {0, -40}, kGreen, 40);
  const Sprite top = slice.Part({{0, 0.5f}, {1, 1}});  // from 25 above the pivot
  const Rect shown = top.PixelBounds();
  canvas.Add("top").At(shown.Centre()).Size(shown.Size()).With<Image>(top);
  Draw();
  EXPECT_THAT(At(0, -40), Is(kGreen)) << "below the part, within what the whole sprite hides";
  EXPECT_THAT(At(0, 100), testing::Not(Is(kGreen)));
}

// Triangles fill the view by their own area, not by that of their bounds.
TEST_F(RenderTest, ADiamondFillsItsOwnAreaAndNotItsBounds) {
  class Diamond : public Drawable {
   public:
    void Draw(Painter& painter) override {
      const std::vector<Vertex> corners = {
          {{-270, 0}, {}, kRed}, {{0, -480}, {}, kRed}, {{270, 0}, {}, kRed}, {{0, 480}, {}, kRed}};
      const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
      painter.Triangles(Sprite::White(), corners, indices);
    }
  };
  Object& diamond = canvas.Add("diamond").With<Diamond>().Owner();
  Draw();
  EXPECT_THAT(At(0, 300), Is(kRed));
  EXPECT_THAT(At(200, 400), Is(kBlack));
  EXPECT_NEAR(Renderer::Fill(), 0.125f, 1e-3f) << "half of its bounds, a quarter of the screen";
  diamond.At(Screen::Size().x / 2, Screen::Size().y / 2);
  Draw();
  EXPECT_NEAR(Renderer::Fill(), 0.125f / 4, 1e-3f) << "only the quarter of it within the screen is drawn";
}

// A hole in a nine-sliced image leaves out what it takes of the middle, and the borders are drawn whatever
// it takes: the same picture elsewhere, for less fill.
TEST_F(RenderTest, AHoleInASlicedImageLeavesOutOnlyWhatItTakesOfTheMiddle) {
  Image& card = canvas.Add("card").Size(400, 400).With<Image>("ui/card");
  Draw();
  const Color middle = At(0, 0), border = At(0, 195);
  const float whole = Renderer::Fill();
  card.hole = Rect::Around(Vec2(0, 50), {100, 100});
  Draw();
  EXPECT_THAT(At(0, 50), Is(kBlack));
  EXPECT_THAT(At(0, -20), Is(middle));
  EXPECT_NEAR(whole - Renderer::Fill(), 100.0f * 100 / (Screen::Size().x * Screen::Size().y), 1e-4f);
  card.hole = Rect::Around(Vec2(0), {600, 600});
  Draw();
  EXPECT_THAT(At(0, 0), Is(kBlack));
  EXPECT_THAT(At(0, 195), Is(border)) << "a hole past the middle leaves the borders";
}

// Whatever a drawable draws its quads with, a box hole under something opaque drawn over it looks the same
// and leaves the hole's area unfilled; with the cover gone, the hole shows what is behind.
TEST_F(RenderTest, EveryKindOfDrawableLeavesItsHoleOutOfItsQuadsAndTheirFill) {
  const Rect hole = Rect::Around({50, -40}, {200, 120});
  const float holeFill = 200.0f * 120 / (Screen::Size().x * Screen::Size().y);
  using Add = std::function<Drawable&(Object&)>;
  const std::pair<const char*, Add> kinds[] = {
      {"a plain image", [](Object& at) -> Drawable& { return at.With<Image>().Tint(kGreen); }},
      {"a sprite", [](Object& at) -> Drawable& { return at.With<Image>("screens/doodles"); }},
      {"a sliced image", [](Object& at) -> Drawable& { return at.With<Image>("ui/panel"); }},
      {"tiles",
       [](Object& at) -> Drawable& {
         auto& tiles = at.With<SpriteView>("screens/doodles");
         tiles.tiled = true;
         return tiles;
       }},
      {"a blend", [](Object& at) -> Drawable& { return at.With<Gradient>(kBlue, kGreen); }},
      {"a patterned blend",
       [](Object& at) -> Drawable& {
         auto& blend = at.With<Gradient>(kBlue, kGreen);
         blend.pattern = Sprite("screens/doodles");
         blend.patternStrength = 0.5f;
         return blend;
       }},
  };
  for (const auto& [kind, add] : kinds) {
    Drawable& drawable = add(canvas.Add(kind).At(30, 20).Size(600, 500));
    Image& cover = canvas.Add("cover").Size(hole.Size()).At(hole.Centre()).With<Image>().Tint(kRed);
    Draw();
    const Picture whole = picture;
    // The draw list itself leaves out what an opaque cover hides; one a shade short of opaque hides nothing.
    cover.Tint(kRed.WithAlpha(0.99f));
    Draw();
    const float wholeFill = Renderer::Fill();
    cover.Tint(kRed);
    drawable.hole = Rect{hole.min - Vec2(30, 20), hole.max - Vec2(30, 20)};
    Draw();
    EXPECT_EQ(Differing(whole, picture), 0) << kind;
    EXPECT_NEAR(wholeFill - Renderer::Fill(), holeFill, 1e-4f) << kind;
    cover.Owner().SetActive(false);
    Draw();
    EXPECT_THAT(At(50, -40), Is(kBlack)) << kind;
    drawable.Owner().SetActive(false);
  }
}

// A bar that runs off both sides of the view fills only the part of it that the view shows.
TEST_F(RenderTest, ABarThatRunsOffTheViewFillsOnlyWhatIsShown) {
  class Bar : public Drawable {
   public:
    void Draw(Painter& painter) override {
      // 200 px wide and 6000 long, through the middle at 30 degrees.
      const Vec2 along = 3000.0f * Vec2(std::cos(Radians(30)), std::sin(Radians(30))),
                 across = 100.0f * Vec2(-std::sin(Radians(30)), std::cos(Radians(30)));
      const std::vector<Vertex> corners = {{-along - across, {}, kRed},
                                           {along - across, {}, kRed},
                                           {along + across, {}, kRed},
                                           {-along + across, {}, kRed}};
      const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
      painter.Triangles(Sprite::White(), corners, indices);
    }
  };
  canvas.Add("bar").With<Bar>();
  Draw();
  EXPECT_THAT(At(0, 0), Is(kRed));
  // Cut by the sides of the view, it is a parallelogram 200 px across and 1080 / cos 30° long.
  EXPECT_NEAR(Renderer::Fill(), 200 * 1080 / std::cos(Radians(30)) / (1080 * 1920), 0.005f);
}

// A box is drawn around an opaque box in its middle only where the parts around it, made by blending its
// corners, would look as the box itself does.
TEST(DrawList, ABoxIsDrawnAroundACoverOnlyWhereItsPartsWouldLookTheSame) {
  using Render::ClipVertex;
  const ClipVertex even = {.position = {0, 0, 0.5f, 1}, .uv = {0, 0}, .color = 0xff204080, .edge = 0};
  const struct {
    const char* what;
    void (*change)(std::array<ClipVertex, 4>&);  // bottom left, bottom right, top right, top left
    bool isHoled;
  } cases[] = {
      {"even", [](std::array<ClipVertex, 4>&) {}, true},
      {"a blend from bottom to top",
       [](std::array<ClipVertex, 4>& at) { at[2].color = at[3].color = 0xff804020; }, true},
      {"a depth of its own at one corner", [](std::array<ClipVertex, 4>& at) { at[2].position.z = 0.7f; },
       false},
      {"an edge value of its own at one corner", [](std::array<ClipVertex, 4>& at) { at[1].edge = 0.5f; },
       false},
      {"a colour of its own at one corner", [](std::array<ClipVertex, 4>& at) { at[2].color = 0xffffffff; },
       false},
      {"a picture bent at one corner",
       [](std::array<ClipVertex, 4>& at) {
         at[2].uv = {0.5f, 0.4f};
       },
       false},
  };
  Render::DrawList list;
  const Rect hole{Vec2(-0.5f), Vec2(0.5f)};
  for (const auto& [what, change, isHoled] : cases) {
    SCOPED_TRACE(what);
    list.Clear();
    list.BeginPass(nullptr, kClear);
    std::array<ClipVertex, 4> box;
    const Vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      box[i] = even;
      box[i].position.x = corners[i].x;
      box[i].position.y = corners[i].y;
      box[i].uv = (corners[i] + 1.0f) / 2.0f;
    }
    change(box);
    std::ranges::copy(box, list.Stage(4));
    list.CommitQuad({}, nullptr, Render::kPlainFill, Render::kWholeView);
    ClipVertex* cover = list.Stage(4);
    for (int i = 0; i < 4; ++i) cover[i] = {.position = {corners[i] / 2.0f, 0, 1}, .color = 0xff00ff00};
    list.CommitQuad({}, nullptr, Render::kPlainFill, hole, hole);
    list.DropHidden();
    EXPECT_FLOAT_EQ(list.Fill(), isHoled ? 1 : 1.25f);
    int drawn = 0;
    for (const Render::Batch& batch : list.Batches()) drawn += Count(batch.indices);
    EXPECT_EQ(drawn, isHoled ? 6 * 4 + 6 : 6 + 6);
    // What is drawn of the box keeps its own corners.
    if (!isHoled) {
      EXPECT_TRUE(std::ranges::equal(list.Vertices().first(4), box, [](const auto& a, const auto& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color && a.edge == b.edge;
      }));
    }
  }
}

// A backdrop behind more covers than it may have holes is drawn around the largest of them, and nowhere under
// those, and around nothing that is too small to be worth its parts.
TEST(DrawList, ABackdropIsDrawnAroundItsLargestCoversAlone) {
  using Render::ClipVertex;
  Render::DrawList list;
  list.BeginPass(nullptr, kClear);
  const auto box = [&](const Rect& rect, bool hides) {
    ClipVertex* corners = list.Stage(4);
    const Vec2 at[] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
    for (int i = 0; i < 4; ++i) corners[i] = {.position = {at[i], 0, 1}, .color = 0xff204080};
    list.CommitQuad({}, nullptr, Render::kPlainFill, rect, hides ? rect : Rect{});
  };
  box(Render::kWholeView, false);
  // Nine of different sizes in a grid, none of them too small, and last one that is.
  std::vector<Rect> covers;
  for (int i = 0; i < 9; ++i) {
    const Vec2 centre(0.6f * (i % 3 - 1), 0.6f * (i / 3 - 1));
    covers.push_back(Rect::Around(centre, Vec2(0.22f + 0.02f * i)));
  }
  covers.push_back(Rect::Around({0.9f, 0.9f}, Vec2(0.15f)));
  for (const Rect& cover : covers) box(cover, true);
  list.DropHidden();

  const auto areaOf = [](const Rect& rect) { return rect.Size().x * rect.Size().y; };
  // All eight holes taken, so the smallest of the nine and the one too small are drawn over the backdrop.
  const float overdrawn = areaOf(covers[0]) + areaOf(covers[9]);
  EXPECT_NEAR(list.Fill(), 1 + overdrawn / 4, 1e-5f);
  const auto vertices = list.Vertices();
  float drawn = 0;
  std::vector<int> within(covers.size());
  for (const Render::Batch& batch : list.Batches()) {
    for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      const Vec2 a(vertices[batch.indices[i]].position), b(vertices[batch.indices[i + 1]].position),
          c(vertices[batch.indices[i + 2]].position);
      drawn += std::abs(Cross(b - a, c - a)) / 2;
      for (size_t k = 0; k < covers.size(); ++k) within[k] += covers[k].Contains((a + b + c) / 3.0f);
    }
  }
  EXPECT_NEAR(drawn, 4 + overdrawn, 1e-4f) << "the backdrop's parts lie once over all but the holes";
  for (size_t k = 1; k < 9; ++k)
    EXPECT_EQ(within[k], 2) << "under cover " << k << " its own two triangles alone";
}

// Opaque ground hides the band of the view that it spans from side to side, a pixel short of its own edges.
TEST(BandCoveredBy, IsWhereTheQuadSpansTheViewFromSideToSide) {
  using Render::ClipVertex;
  const auto quad = [](glm::vec4 a, glm::vec4 b, glm::vec4 c, glm::vec4 d) {
    return std::array<ClipVertex, 4>{ClipVertex{a}, ClipVertex{b}, ClipVertex{c}, ClipVertex{d}};
  };
  const struct {
    const char* what;
    std::array<ClipVertex, 4> corners;
    float bottom, top;  // of the band, or both 0 for none
  } cases[] = {
      {"wider than the view", quad({-2, -1, 0, 1}, {2, -1, 0, 1}, {2, 0.5f, 0, 1}, {-2, 0.5f, 0, 1}), -1,
       0.5f},
      {"narrowing up the view", quad({-2, -1, 0, 1}, {2, -1, 0, 1}, {0.5f, 0.5f, 0, 1}, {-0.5f, 0.5f, 0, 1}),
       -1, 0},
      {"narrower than the view", quad({-0.5f, -1, 0, 1}, {0.5f, -1, 0, 1}, {0.5f, 1, 0, 1}, {-0.5f, 1, 0, 1}),
       0, 0},
      // From behind the eye to far ahead, where it is as wide as the view at y = 0.5.
      {"from behind the eye", quad({-3, -1, 0, -1}, {3, -1, 0, -1}, {4, 2, 0, 4}, {-4, 2, 0, 4}), -1, 0.5f},
  };
  // Ground as a runner sees it, where the cut at the bottom of the view comes out a rounding short of it.
  const Rect ground = Render::BandCoveredBy(quad({-300, -30, 0, -5.45f}, {300, -30, 0, -5.45f},
                                                 {400, 126.5f, 0, 426.46f}, {-400, 126.5f, 0, 426.46f}),
                                            Render::kWholeView);
  EXPECT_EQ(ground.min.y, -1) << "it still reaches the bottom of the view";
  for (const auto& [what, corners, bottom, top] : cases) {
    const Rect band = Render::BandCoveredBy(corners, Render::kWholeView);
    if (bottom == top) {
      EXPECT_LE(band.Size().y, 0) << what;
      continue;
    }
    EXPECT_EQ(band.min.x, -1) << what;
    EXPECT_EQ(band.max.x, 1) << what;
    EXPECT_NEAR(band.min.y, bottom, 0.003f) << what;
    EXPECT_NEAR(band.max.y, top, 0.003f) << what;
    EXPECT_EQ(band.min.y, -1) << what << ": to the bottom of the view, where the view cuts it";
    EXPECT_LT(band.max.y, top) << what << ": within its own edge";
  }
}

// Ground laid flat in perspective reaches behind the eye: it fills what the view shows of it, the part
// below the horizon, and not the whole screen.
TEST_F(RenderTest, GroundFromBehindTheEyeFillsOnlyWhatTheViewShowsOfIt) {
  camera.fieldOfView = 60;
  Object& road = scene.Add("road").At(0, -1, -20).SetRotation({90, 0, 0}).Pivot(kBottom).Size(2, 220);
  road.With<SpriteView>(Sprite::White()).Tint(kRed);
  Draw();
  EXPECT_THAT(At(0, -400), Is(kRed));
  EXPECT_THAT(At(0, 100), Is(kBlack)) << "above the horizon";
  EXPECT_THAT(At(250, -60), Is(kBlack)) << "beside the road, where it narrows";
  // At depth d below the eye the road's edges are at x = ±(1 / d) / (tan 30° · 9 / 16) and the ground at
  // y = -(1 / d) / tan 30°: a wedge of slope 3.56 from the middle, cut off at the sides, of 1.44 of the
  // view's four units.
  EXPECT_NEAR(Renderer::Fill(), 1.44f / 4, 0.01f);
}

// Scenery that faces the eye of a perspective camera hides the sky behind it as under a flat camera.
TEST_F(RenderTest, ScenerySquareToAPerspectiveEyeHidesTheSkyBehindIt) {
  camera.fieldOfView = 60;
  scene.Add("sky").With<Gradient>(kBlue, kGreen).Order(-2);
  // 10 below the eye the view is 10 tan 30° high each way: the floor's top, 2 below, is at -0.346 of it.
  Square(scene, {0, -4}, kRed).Owner().Size(20, 4);
  Draw();
  EXPECT_THAT(At(0, -700), Is(kRed));
  EXPECT_THAT(At(0, 955), Is(kBlue));
  EXPECT_THAT(At(500, 0), Is(Lerp(kGreen, kBlue, 0.5f))) << "the blend runs over the whole view still";
  EXPECT_NEAR(Renderer::Fill(), 1, 0.01f) << "the sky is drawn only above the floor";
}

// A wall of bricks that a camera looking down at it sees in perspective hides what lies wholly behind it,
// and is left out of the ground and the sky behind it, row by row as its bricks join, and looks the same.
// Near, and far down the road, where the bricks are drawn small and blur at their edges.
TEST_F(RenderTest, AnOpaqueWallInPerspectiveIsLeftOutOfWhatIsBehindItAndLooksTheSame) {
  camera.fieldOfView = 60;
  camera.Owner().SetRotation({11, 0, 0});
  scene.Add("sky").With<Gradient>(kBlue, kGreen).Order(-3);
  Object& ground = scene.Add("ground").At(0, -2, -20).SetRotation({90, 0, 0}).Pivot(kBottom).Size(60, 220);
  ground.With<SpriteView>("voice_road/road").Order(-2).tiled = true;
  // Behind each brick's middle as the eye sees it, a square a third of its height, as another wall would be.
  // Three rows, so that the list keeps all their covers.
  std::vector<Ref<SpriteView>> bricks, behind;
  for (int i = 0; i < 15; ++i) {
    bricks.emplace_back(scene.Add("brick").With<SpriteView>("voice_road/brick"));
    behind.emplace_back(Square(scene, {}, kYellow, 1));
  }
  const auto fill = [&](float alpha) {
    for (SpriteView& brick : bricks) brick.Tint(kRed.WithAlpha(alpha));
    Draw();
    return Renderer::Fill();
  };
  const auto without = [&](std::vector<Ref<SpriteView>>& views) {
    for (SpriteView& view : views) view.Owner().SetActive(false);
    const float left = fill(0.99f);
    for (SpriteView& view : views) view.Owner().SetActive(true);
    return left;
  };
  const Vec3 eye = camera.Owner().Position();
  for (const float depth : {-3.0f, 40.0f}) {
    SCOPED_TRACE(fmt::format("at {}", depth));
    for (int i = 0; i < Count(bricks); ++i) {
      const int row = i / 5, column = i % 5 - 2;
      const Vec3 at(1.75f * column + (row % 2) * 0.3f, row - 1.5f, depth);
      bricks[i]->Owner().At(at);
      const float farther = (depth + 5 - eye.z) / (depth - eye.z);
      behind[i]->Owner().At(eye + (at - eye) * farther).SetScale(farther / 3);
    }
    const float wholeFill = fill(0.99f);
    const Picture seeThrough = picture;
    const float hidingFill = fill(1);
    EXPECT_EQ(Differing(picture, seeThrough), 0);
    const float wall = wholeFill - without(bricks), squares = wholeFill - without(behind);
    EXPECT_GT(wholeFill - hidingFill, 0.9f * squares) << "what lies wholly behind it";
    if (depth < 0) {
      EXPECT_GT(wholeFill - hidingFill, 0.45f * wall) << "the most of the ground and the sky";
    }
  }
}

// Ground with a hole under a strip drawn over it looks the same and fills as if the strip were not there,
// still hiding the sky behind it from side to side.
TEST_F(RenderTest, AHoleInTiledGroundUnderAStripLooksTheSameAndStillHidesTheSky) {
  camera.fieldOfView = 60;
  scene.Add("sky").With<Gradient>(kBlue, kGreen).Order(-2);
  Object& ground = scene.Add("ground").At(0, -1, -20).SetRotation({90, 0, 0}).Pivot(kBottom).Size(60, 220);
  auto& tiles = ground.With<SpriteView>("voice_road/road").Order(-1);
  tiles.tiled = true;
  Draw();
  const float bare = Renderer::Fill();
  const Color beside = At(250, -60), sky = At(0, 300);
  Object& strip = scene.Add("strip").At(0, -1, -20).SetRotation({90, 0, 0}).Pivot(kBottom).Size(2, 220);
  strip.With<SpriteView>(Sprite::White()).Tint(kRed);
  Draw();
  const float covered = Renderer::Fill();
  tiles.hole = Rect::Around({0, 0}, {2, 1000});
  Draw();
  EXPECT_THAT(At(0, -400), Is(kRed));
  for (const float x : {-250, 250})
    EXPECT_THAT(At(x, -60), Is(beside)) << "beside the strip, where it narrows";
  EXPECT_THAT(At(0, 300), Is(sky));
  EXPECT_GT(covered - bare, 0.05f);
  EXPECT_NEAR(Renderer::Fill(), bare, 2e-3f) << "the hole takes what the strip adds, and the sky stays cut";
}

TEST_F(RenderTest, APageGetsItsSmallerLevelsOnceItIsDrawnSmall) {
  const Sprite coin = "ui/coin";
  Object& shown = canvas.Add("coin").Size(coin.PixelBounds().Size());
  shown.With<Image>(coin);
  const auto hasMipmaps = [&] { return coin.Internals().texture->uploaded->hasMipmaps; };
  Draw();
  const Color middle = At(0, 0);
  EXPECT_THAT(middle, testing::Not(Is(kBlack)));
  EXPECT_FALSE(hasMipmaps());
  shown.Size(coin.PixelBounds().Size() / 8.0f);
  Draw();
  EXPECT_TRUE(hasMipmaps());
  EXPECT_THAT(At(0, 0), Is(middle));
}

TEST_F(RenderTest, ArtThatNoFrameShowsForAWhileIsGivenBackUntilItIsShownAgain) {
  Object& coin = canvas.Add("coin").Size(100, 100);
  coin.With<Image>("ui/coin");
  const std::shared_ptr<Render::Texture> page = Sprite("ui/coin").Internals().texture;
  Draw();
  const Color middle = At(0, 0);
  coin.SetActive(false);
  driver.Frames(Renderer::kUnseenFramesKept);
  EXPECT_TRUE(page->uploaded);
  driver.Frames();
  EXPECT_FALSE(page->uploaded);
  coin.SetActive(true);
  Draw();
  EXPECT_TRUE(page->uploaded);
  EXPECT_THAT(At(0, 0), Is(middle));
}

// The software driver keeps a deleted texture until it next draws: given back, a page leaves it at once,
// before anything else can go up in its place.
TEST_F(RenderTest, ArtGivenBackLeavesTheDriverAtOnce) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer holds on to freed memory, to catch its use";
#endif
  Object& coin = canvas.Add("coin").Size(100, 100);
  coin.With<Image>("ui/coin");
  const std::shared_ptr<Render::Texture> page = Sprite("ui/coin").Internals().texture;
  Draw();
  const size_t pageBytes = size_t{4} * page->size.x * page->size.y;
  ASSERT_GE(pageBytes, size_t{1} << 20) << "large enough to tell";
  coin.SetActive(false);
  Renderer::Record();
  const size_t before = mallinfo2().hblkhd;
  Renderer::ReleaseUnused();
  EXPECT_FALSE(page->uploaded);
  EXPECT_GE(before - mallinfo2().hblkhd, pageBytes);
  coin.SetActive(true);
  Draw();
  EXPECT_THAT(At(0, 0), testing::Not(Is(kBlack)));
}

// A picture of what lies under a screen that draws a page small, as a mode choice its pictures over a
// backdrop from the same sheet, has the page go up once, with the smaller levels that the frame needs: also
// where the two open under a cover, as a level and its mode choice under the curtain.
TEST_F(RenderTest, APageThatACaptureDrawsLargeAndTheFrameSmallGoesUpOnce) {
  const Sprite coin = "ui/coin";
  const std::shared_ptr<Render::Texture> page = coin.Internals().texture;
  Image& backdrop = canvas.Add("backdrop").Size(coin.PixelBounds().Size()).With<Image>();
  Object& screen = canvas.Add("screen");
  Image& icon = screen.Add("icon").Size(coin.PixelBounds().Size() / 8.0f).With<Image>();
  Object& front = scene.Add("front").With<Canvas>(1).Owner();
  Image& cover = Panel(front, {0, 0}, kBlue, 2000);
  cover.coversScreen = true;
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "under a cover" : "in view");
    backdrop.sprite = icon.sprite = Sprite::White();
    front.SetActive(covered);
    driver.Frames(Renderer::kUnseenFramesKept + 1);
    ASSERT_FALSE(page->uploaded);
    backdrop.sprite = icon.sprite = coin;
    const Sprite picture = Renderer::CaptureGame(&screen);
    ASSERT_TRUE(page->uploaded);
    EXPECT_TRUE(page->uploaded->hasMipmaps);
    const std::shared_ptr<Render::GlTexture> uploaded = page->uploaded;
    Draw();
    EXPECT_EQ(page->uploaded, uploaded) << "not again for the frame";
  }
}

// A scene that loads in place of what a cover hides, as a level under the curtain in place of the list, finds
// the art that the frame before it did not show given back, so that its own never goes up beside it.
TEST_F(RenderTest, ArtTheFrameBeforeALoadDidNotShowIsGivenBackBeforeTheSceneIsBuilt) {
  Object& coin = canvas.Add("coin").Size(100, 100);
  coin.With<Image>("ui/coin");
  const std::shared_ptr<Render::Texture> page = Sprite("ui/coin").Internals().texture;
  Draw();
  coin.SetActive(false);
  Draw();
  ASSERT_TRUE(page->uploaded) << "kept for a while";
  std::optional<bool> wasUploaded;
  Scenes::LoadLater(canvas, "level", [&](Scene&) { wasUploaded = page->uploaded != nullptr; },
                    Scenes::Mode::OnTop, {});
  Draw();
  EXPECT_EQ(wasUploaded, false);
}

// A level loads under the curtain: its art goes up in the long frame that loads it, with the smaller levels
// that it is drawn with, and not in the frame in which the curtain opens. As it goes, its art makes way
// before what it uncovered comes back.
TEST_F(RenderTest, ASceneLoadedUnderACoverHasItsArtUploadedAsItLoadsAndFreedAsItGoes) {
  Object& curtain = scene.Add("front").With<Canvas>(1).Owner().Add("curtain").Stretch();
  auto& iris = curtain.With<Mask>();
  iris.inverted = true;
  iris.shape = curtain.Add("hole").Size(200, 200).SetScale(0).Hidden().With<Image>("ui/disc");  // shut
  Panel(curtain, {0, 0}, kBlue, 2000).coversScreen = true;
  const Sprite coin = "ui/coin";
  const std::shared_ptr<Render::Texture> page = coin.Internals().texture;
  Scene* level = nullptr;
  Scenes::LoadLater(
      canvas, "level",
      [&](Scene& loaded) {
        Object& board = loaded.Add("canvas").With<Canvas>().Owner();
        Panel(board, {0, 0}, kRed, 400);
        board.Add("coin").Size(coin.PixelBounds().Size() / 8.0f).With<Image>(coin);
      },
      Scenes::Mode::OnTop, [&](Scene* loaded) { level = loaded; });
  Draw();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(page->uploaded) << "in the frame that loads it";
  EXPECT_TRUE(page->uploaded->hasMipmaps);
  EXPECT_THAT(At(0, 0), Is(kBlue));
  EXPECT_NEAR(Renderer::Fill(), 1, 1e-3f) << "but not drawn under the curtain";
  const std::shared_ptr<Render::GlTexture> uploaded = page->uploaded;
  driver.Frames(10);
  curtain.SetActive(false);
  Draw();
  EXPECT_EQ(page->uploaded, uploaded) << "not again as the curtain opens";
  EXPECT_THAT(At(0, 0), testing::Not(Is(kBlack)));

  level->Destroy();
  driver.Frames();
  EXPECT_FALSE(page->uploaded) << "given back in the frame that unloads the scene";
}

TEST_F(RecordTest, DrawsThatDoNotOverlapShareCallsAndThoseOutOfViewCostNone) {
  const Sprite photo = Sprite::FromPicture({});
  for (int i = 0; i < 8; ++i) {
    Object& card = canvas.Add("card").At(i % 2 * 500 - 250, i / 2 * 400 - 600).Size(400, 300);
    card.With<Image>("ui/card");
    Panel(card, {0, 50}, kRed, 100);
    card.Add("photo").Size(80, 80).With<Image>(photo);
    card.With<Label>("Card");
  }
  scene.Add("far").At(50, 0).With<SpriteView>("ui/coin");
  driver.Frames();
  EXPECT_EQ(driver.TakeStats().drawCallsMax, 2);
}

TEST_F(RecordTest, CamerasMapBothWays) {
  camera.Owner().At(1, 2, -10);
  EXPECT_LT(glm::distance(camera.WorldToScreen({2, 2, 0}), {640, 960}), 0.01f);
  camera.fieldOfView = 60;
  camera.Owner().SetRotation({20, -10, 5});
  EXPECT_LT(glm::distance(camera.ScreenToWorld(camera.WorldToScreen({3, -1, 4}), 4), {3, -1}), 0.001f);
  EXPECT_EQ(ScreenRect(Panel(canvas, {0, 100}, kRed).Owner()), Rect::Around({540, 1060}, Vec2(200)));
}

TEST_F(RecordTest, TextWrapsFitsAndAligns) {
  const auto bounds = [](std::string_view text, TextStyle style, Vec2 size = {}) {
    return TextLayout(text, style, {Vec2(0), size}).Bounds();
  };
  const Vec2 word = bounds("word", {}).Size();
  EXPECT_EQ(bounds("<color=#ff0000>wo</color>rd", {}).Size(), word);
  EXPECT_GT(bounds("<color=#ff>word", {}).Size().x, 2 * word.x) << "a broken tag is shown";
  EXPECT_GT(bounds("<color=#ff0000>wo</color>rd", {.tags = false}).Size().x, 5 * word.x) << "typed text";
  for (const std::string_view text : {"wordwordword", "wordwordword  ", "word wordword"}) {
    const Vec2 wrapped = bounds(text, {.wrap = true}, {word.x + 9, 0}).Size();
    EXPECT_LE(wrapped.x, word.x + 9) << text;
    EXPECT_NEAR(wrapped.y, 3 * word.y, 0.01f) << text;
  }
  EXPECT_NEAR(bounds("W", {.wrap = true}, {5, 0}).Size().y, word.y, 0.01f) << "a letter wider than the line";
  EXPECT_LT(glm::distance(bounds("word\n\nword", {}).Size(), word * Vec2(1, 3)), 0.01f);
  EXPECT_LT(glm::distance(bounds("word  word", {.wrap = true}, {word.x + 9, 0}).Size(), word * Vec2(1, 2)),
            0.01f);
  EXPECT_NEAR(bounds("word word word", {.fit = true}, {100, 100}).Size().x, 100, 0.1f);
  const Rect fitted = bounds("a few words to wrap and to fit", {.wrap = true, .fit = true}, {200, 120});
  EXPECT_TRUE(fitted.min.x >= 0 && fitted.min.y >= -0.1f && fitted.Size().y > 80);
  EXPECT_LT(glm::distance(bounds("word", {.align = kTopRight}, {500, 300}).max, {500, 300}), 0.01f);
  EXPECT_GT(bounds("\xe2\x80", {}).Size().x, 0) << "broken UTF-8 is read no further than its end";
  EXPECT_LT(glm::distance(bounds("word\n", {}).Size(), word * Vec2(1, 2)), 0.01f) << "a closing break";

  // The end stands after the last letter, and at the start of the line that a closing break opens.
  const auto end = [](std::string_view text) {
    return TextLayout(text, {.align = kTopLeft}, {Vec2(0), {900, 600}}).End();
  };
  EXPECT_NEAR(end("word").x, word.x, 1);
  EXPECT_NEAR(end("word\n").x, 0, 0.01f);
  EXPECT_NEAR(end("word").y - end("word\n").y, word.y, 1);
  EXPECT_LT(glm::distance(end(""), end("\n") + Vec2(0, word.y)), 0.01f);
}

// A pass of text is drawn over only the part of each glyph's box that it can show: it takes in every texel of
// the baked field at or inside the pass's edge, and the texel beyond that filtering blends in, for the
// letters and for outlines up to the widest, however large they are drawn.
TEST_F(RecordTest, APassOfTextTakesInAllOfTheFieldThatItCanShow) {
  const Render::Typeface& typeface = Render::Typeface::Get();
  const Baked::Font font = Baked::Load(Baked::Font::kFile, Baked::Font::Decode);
  const float texel = 1 / typeface.texelsPerEm;
  int checked = 0;
  for (const Baked::Glyph& glyph : font.glyphs) {
    for (const float ems : {0.0f, 0.115f, 0.3f}) {
      const int edge = static_cast<int>(std::ceil(typeface.EdgeAt(ems) * 255));
      Rect inked{Vec2(INFINITY), Vec2(-INFINITY)};  // in ems from the box's bottom left
      for (int y = 0; y < glyph.texelSize.y; ++y) {
        for (int x = 0; x < glyph.texelSize.x; ++x) {
          const size_t at = size_t(glyph.texelOrigin.y + y) * font.fieldSize.x + glyph.texelOrigin.x + x;
          if (static_cast<uint8_t>(font.field[at]) < edge) continue;
          const Vec2 centre = Vec2(x + 0.5f, glyph.texelSize.y - y - 0.5f) * texel;
          inked = {glm::min(inked.min, centre), glm::max(inked.max, centre)};
        }
      }
      if (inked.min.x > inked.max.x) continue;
      const float inset = std::max(font.spread - typeface.ReachAt(ems, 1e4f), 0.0f);
      const Rect drawn = Rect{Vec2(0), glyph.bounds.Size()}.Grown(-inset);
      const Rect needed = inked.Grown(texel);
      EXPECT_TRUE(drawn.Contains(needed.min) && drawn.Contains(needed.max))
          << fmt::format("U+{:04X} at {} ems out", uint32_t{glyph.character}, ems);
      ++checked;
    }
  }
  EXPECT_GT(checked, 250);
}

TEST_F(RecordTest, ASheetGoesWithTheLastSceneThatHoldsIt) {
  const auto unloadAScene = [&] {
    Scenes::Load(
        "other", [](Scene&) {}, Scenes::Mode::OnTop)
        .DestroyNow();
    driver.Frames();
  };
  Sprite held = "ui/coin";
  const std::weak_ptr<Render::Texture> texture = held.Internals().texture;
  unloadAScene();
  EXPECT_EQ(held, Sprite("ui/coin"));
  held = {};
  unloadAScene();
  EXPECT_TRUE(texture.expired());
  EXPECT_FALSE(Sprite::Exists("nowhere/coin"));
  EXPECT_THAT([] { Sprite("ui/coyn"); }, testing::ThrowsMessage<Baked::Error>(testing::HasSubstr("ui/coyn")));
}

}  // namespace

// Drawn as a game's own drawables are, by its Draw, where a plain SpriteView takes a shorter way.
class SpriteOfAGame : public SpriteView {
 public:
  using SpriteView::SpriteView;
};

TEST_F(RecordTest, PlainSpritesAreDrawnAsAnyDrawableOfTheirKindAndWhereTheirMatricesPutThem) {
  Picture ring{Vec2i(4)};
  for (int i = 0; i < 16; ++i) ring.pixels.push_back(i == 5 || i == 6 || i == 9 || i == 10 ? 0 : 0xff00ff00);
  Object& parent = scene.Add("parent").At(1.5f, -2).SetAngle(30).SetScale(1.5f, 0.5f);
  const std::vector<Object*> objects = {&scene.Add("turned").At(-2, 3).SetAngle(-45).SetScale(2, 0.5f),
                                        &parent.Add("child").At(1, 1).SetAngle(10), &scene.Add("plain"),
                                        &scene.Add("opaque").At(0, -3).SetAngle(5)};
  for (Object* object : objects) {
    const Sprite sprite = object->name == "opaque" ? Sprite::White() : Sprite::FromPicture(ring);
    object->With<SpriteView>(sprite);
    object->With<SpriteOfAGame>(sprite).SetEnabled(false);
  }
  camera.Owner().At(0.5f, -0.25f, -10);
  for (const float fieldOfView : {0.0f, 60.0f}) {
    camera.fieldOfView = fieldOfView;
    const auto record = [&] {
      driver.Frames();
      Render::DrawList list;
      Render::Recorder(list).Record();
      return std::vector(list.Vertices().begin(), list.Vertices().end());
    };
    const std::vector<Render::ClipVertex> plain = record();
    for (Object* object : objects) {
      object->Get<SpriteView>()->SetEnabled(false);
      object->Get<SpriteOfAGame>()->SetEnabled(true);
    }
    const std::vector<Render::ClipVertex> drawn = record();
    for (Object* object : objects) {
      object->Get<SpriteView>()->SetEnabled(true);
      object->Get<SpriteOfAGame>()->SetEnabled(false);
    }
    ASSERT_EQ(plain.size(), 4 * objects.size()) << fieldOfView;
    EXPECT_EQ(std::memcmp(plain.data(), drawn.data(), std::span(plain).size_bytes()), 0) << fieldOfView;

    for (const Object* object : objects) {
      const Mat4 above = object->Parent() ? object->Parent()->Matrix() : Mat4(1);
      const Mat4 placed = above * glm::translate(Mat4(1), object->Position()) *
                          glm::rotate(Mat4(1), Radians(object->Angle()), {0, 0, 1}) *
                          glm::scale(Mat4(1), object->Scale());
      for (int column = 0; column < 4; ++column) {
        EXPECT_LT(glm::distance(object->Matrix()[column], placed[column]), 1e-5f) << object->name;
      }
      const Rect bounds = object->Get<SpriteView>()->LocalBounds();
      const glm::vec4 corner = camera.ViewProjection() * placed * glm::vec4(bounds.min, 0, 1);
      // Under a perspective, a plane that faces the eye is divided through by its w.
      const auto isThere = [&](size_t quad) {
        const glm::vec4& at = plain[4 * quad].position;
        return glm::distance(Vec3(at) / at.w, Vec3(corner) / corner.w) < 1e-5f;
      };
      EXPECT_TRUE(std::ranges::any_of(std::views::iota(size_t{0}, objects.size()), isThere))
          << object->name << " " << fieldOfView;
    }
  }
}
