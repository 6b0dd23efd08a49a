/*
 * Builds the x-ray scene from its tuning: the manager, one template for each object, and the
 * scanner. The scanner carries a lens mask, and both the screen and an object's inside are drawn
 * only within it, so moving the scanner uncovers the object. The check points and rings made here
 * are what the manager later measures and fills.
 */
#include "minigames/casual/xray/x_ray_manager.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::XRay {
namespace {

// Places are in pixels from the middle of the object, y up.
struct ScanObject {
  Sprite cover;
  Sprite inside;
  // At least one is needed, because the manager aims its hint at the first.
  std::vector<Vec2> points;
  JSON_FIELDS(cover, inside, points)
};

struct XRayTuning {
  KitSetup kit;
  Backdrop backdrop;
  // The position in this list is the number by which the manager picks an object.
  std::vector<ScanObject> objects;
  JSON_FIELDS(kit, backdrop, objects)
};

constexpr Pixels px{10};
constexpr float kRingSize = 140;
constexpr Vec2 kScannerStart{0, -518};
constexpr float kScannerTop = 250;

// Unnumbered entries count on, so the inside is 2 and the beam 11. The inside must lie over the
// screen, and the rings over both.
enum Order { kScreen = 1, kInside, kRings = 5, kScanner = 10, kBeam };

XRayPart& BuildPart(Object& parent, const ScanObject& object) {
  auto& part = parent.Add("XRayPart").With<XRayPart>();
  part.objOut = part.Owner().Add("objOut");
  part.objOut->With<SpriteView>(object.cover);
  part.spriteXRay = part.Owner().Add("spriteXRay").With<SpriteView>(object.inside).Order(kInside);
  part.spriteXRay->masking = Drawable::Masking::Inside;

  // The rings are drawn at screen size on a canvas in the world, which lets them fill round.
  Object& rings = part.Owner().Add("rings").SetScale(px(1));
  rings.With<Canvas>(kRings, Canvas::Mode::World);
  for (const Vec2 point : object.points) {
    // The check point goes through px, while the ring uses raw pixels under a canvas scaled by
    // px(1), so both land on the same spot.
    part.pointCheck.emplace_back(part.Owner().Add("pointCheck").At(px(point)));
    Object& ring = rings.Add("ring").At(point).Size(kRingSize, kRingSize);
    ring.With<Image>("xray/ring_track");
    ring.With<Idle>(Idle::Motion{.pulse = 0.06f, .seconds = 1.2f});
    // The fill has to be a direct child of the ring, since XRayPart::Ring finds the ring as the
    // fill's parent.
    auto& fill = ring.Add("imgXRay").Size(kRingSize, kRingSize).With<Image>("xray/ring_fill");
    fill.fillFrom = Image::FillFrom::Clockwise;
    // Zero also tells the manager that scanning of this point has not begun.
    fill.fill = 0;
    part.imgXRay.emplace_back(fill);
  }
  return part;
}

MoveAll& AddScanner(Object& stage) {
  Object& scanner = stage.Add("machineScan").At(px(kScannerStart));
  auto& mover = scanner.With<MoveAll>();
  // The start is also the lowest place, so the scanner has 768 pixels of travel, all upwards.
  mover.limitDown = px(kScannerStart.y);
  mover.limitUp = px(kScannerTop);
  scanner.Add("lens").With<SpriteMask>("xray/lens");
  scanner.Add("frame").With<SpriteView>("xray/scanner").Order(kScanner);
  // The beam bobs as a child, which leaves the scanner's own position, the one measured against
  // the points, steady.
  Object& beam = scanner.Add("beam");
  beam.With<SpriteView>("xray/beam").Order(kBeam).additive = true;
  beam.With<Idle>(Idle::Motion{.pulse = 0.04f, .bob = px(0, 6), .seconds = 0.8f});
  return mover;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<XRayTuning>("xray");
  auto [kit, stage, game] = AddGameStage<XRayManager>(scene, "XRayManager", tuning.kit, tuning.backdrop, px);
  game.spriteXRay = stage.Add("spriteXRay").With<SpriteView>("xray/screen").Order(kScreen);
  game.spriteXRay->masking = Drawable::Masking::Inside;
  for (const ScanObject& object : tuning.objects) game.XRayOrigins.push_back(MakeTemplate(BuildPart, object));
  game.machineScan = AddScanner(stage);
}

}  // namespace Pelquin::XRay
