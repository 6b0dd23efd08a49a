/*
 * Builds the shell's scenery: backdrops, rays, rain, the logo and the juggler. Motion comes from
 * Idle for simple swaying and from Clockwork, which hands the time to a pose function. The poses
 * work from the time alone and add nothing up, so a slow or skipped frame cannot make them drift.
 * BackdropHole instead follows another object, and saves drawing the part of a backdrop that is
 * covered.
 */
#include "shell_ui/decor.h"

#include "engine/input/screen.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_view.h"
#include "engine/render/sunburst.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "shell_ui/mascot.h"
#include "shell_ui/style.h"

namespace {

// Drives scenery from the unscaled clock.
class Clockwork : public Component {
 public:
  using Pose = std::function<void(float seconds)>;

  explicit Clockwork(Pose pose) : pose_(std::move(pose)) {}

  // Wrapped, so that a float keeps its precision in a long run.
  void OnAnimate() override { pose_(static_cast<float>(std::fmod(Time::UnscaledNow(), 3600))); }

 private:
  Pose pose_;
};

// The common base of the wallpaper and the sky. coversScreen and the Touchable make it stand in
// for whatever lies behind, for drawing and for touches.
Gradient& AddGradient(Object& parent, Color top, Color bottom) {
  Object& backdrop = parent.Add("backdrop").Stretch();
  auto& gradient = backdrop.With<Gradient>(top, bottom);
  gradient.coversScreen = true;
  backdrop.With<Touchable>();
  return gradient;
}

// One lap of the juggle, t in 0..1: a high throw to the left, then a quick pass back.
Vec2 JugglePoint(float t) {
  constexpr float kReach = 270, kHands = 300, kFlight = 0.82f;
  // The flight takes the first 82% of the lap and the pass the rest. At t = 0.41 the toy is at the
  // top of its throw, (0, 670); at t = 0.91 it is halfway through the pass, at (0, 160). Both
  // parts begin and end at hand height, 300, so the path has no jump.
  if (t > kFlight) {
    const float pass = (t - kFlight) / (1 - kFlight);
    return {Lerp(-kReach, kReach, pass), kHands - 560 * pass * (1 - pass)};
  }
  const float flight = t / kFlight;
  return {kReach * std::cos(flight * kPi), kHands + 1480 * flight * (1 - flight)};
}

}  // namespace

// The toys are drawn with the blend, so that the screen is filled once.
Gradient& AddWallpaper(Object& parent, Color top, Color bottom) {
  Gradient& wallpaper = AddGradient(parent, top, bottom);
  wallpaper.pattern = Sprite("screens/doodles");
  wallpaper.patternStrength = 0.13f;
  // One scroll takes 20 seconds, the same amount on both axes. The clock's wrap at 3600 seconds
  // falls after 180 whole scrolls, so it does not show.
  wallpaper.Owner().With<Clockwork>(
      [&wallpaper](float seconds) { wallpaper.patternScroll = Vec2(Wrap(seconds * 0.05f, 1)); });
  return wallpaper;
}

namespace {

// Whether no Group fades the object.
bool IsUnfaded(const Object& object) {
  // Starts at the object itself and goes up to the root, since a Group at any level fades what is
  // below it. Behind a faded cover the backdrop shows through and must be drawn.
  for (const Object* at = &object; at; at = at->Parent()) {
    if (const Group* group = at->Get<Group>(); group && group->alpha < 1) return false;
  }
  return true;
}

// Moves the backdrop's hole with the cover, after all that moves it in a frame.
class BackdropHole : public Component {
 public:
  BackdropHole(Image& cover, Drawable& backdrop) : cover_(cover), backdrop_(backdrop) {}

  void OnLateFrame() override {
    if (!backdrop_) return;
    // Cleared first, so that each early return below leaves the backdrop whole.
    backdrop_->hole = {};
    // A cover that is gone counts as an empty rectangle, and the return on the next line then
    // comes before cover_ is used again.
    const Rect opaque = cover_ ? cover_->OpaquePart() : Rect{};
    if (opaque.Size().x <= 0 || opaque.Size().y <= 0 || !IsUnfaded(cover_->Owner())) return;
    const Object &over = cover_->Owner(), &under = backdrop_->Owner();
    const Vec2 low = under.ToLocal(over.ToWorld(opaque.min)), high = under.ToLocal(over.ToWorld(opaque.max));
    // A third corner shows whether the cover is upright in the backdrop's space: it must share its
    // x with low and its y with high. A hole is an upright rectangle and could not follow a tilted
    // cover. The min and max below put the corners in order if the cover is mirrored.
    const Vec2 corner = under.ToLocal(over.ToWorld(Vec2(opaque.min.x, opaque.max.y)));
    constexpr float kUpright = 0.01f;
    if (std::abs(corner.x - low.x) > kUpright || std::abs(corner.y - high.y) > kUpright) return;
    backdrop_->hole = Rect{glm::min(low, high), glm::max(low, high)};
  }

  void OnDisable() override {
    // Without this, the last hole would stay in the backdrop after the cover has been hidden.
    if (backdrop_) backdrop_->hole = {};
  }

 private:
  Ref<Image> cover_;
  Ref<Drawable> backdrop_;
};

}  // namespace

void HideUnder(Image& cover, Drawable& backdrop) { cover.Owner().With<BackdropHole>(cover, backdrop); }

void AddSky(Object& parent) {
  Gradient& blend = AddGradient(parent, Color::Hex(0x4cc3f5), Color::Hex(0xd9f6ff));
  Object& sky = blend.Owner();
  AddRays(sky, 2300, kWhite.WithAlpha(0.55f)).Get<Sunburst>()->LayOn(&blend);

  struct Cloud {
    Vec2 start;
    float scale;
  };
  // A lap is 600 wider than the screen, so a cloud wraps 300 beyond either edge. Bigger clouds
  // drift faster, as if nearer: 14 a second at scale 1 and 23.8 at 1.7.
  constexpr float kLap = Screen::kWidth + 600;
  for (const Cloud cloud : {Cloud{{-380, 880}, 1},
                            {{420, 300}, 0.8f},
                            {{-420, 60}, 1.1f},
                            {{380, -330}, 1.4f},
                            {{-300, -640}, 1.7f},
                            {{300, 1100}, 1.3f},
                            {{250, -1020}, 1.5f}}) {
    Object& object = sky.Add("cloud").SetScale(cloud.scale);
    object.With<Image>("ui/cloud").Tint(kWhite.WithAlpha(0.85f));
    // cloud is captured by value because the loop variable is gone when the pose runs; object owns
    // this component, so the reference holds.
    object.With<Clockwork>([&object, cloud](float seconds) {
      object.At(Wrap(cloud.start.x + kLap / 2 + seconds * 14 * cloud.scale, kLap) - kLap / 2, cloud.start.y);
    });
  }
}

Object& AddRays(Object& parent, float diameter, Color color) {
  Object& rays = parent.Add("rays").Size(diameter, diameter);
  rays.With<Sunburst>("ui/rays").Tint(color);
  rays.With<Idle>(Idle::Motion{.spin = -9});
  return rays;
}

Object& AddPopupPanel(Object& screen, std::string title, Vec2 size) {
  FadeIn(AddStill(screen).Owner());
  Object& panel = PopIn(Panel(screen.Add("panel"), size).Owner());
  Ribbon(panel.Add("title").Anchor(kTop).At(0, -6), std::move(title), size.x - 180);
  return panel;
}

Object& AddRainCloud(Object& parent) {
  Object& root = parent.Add("rain");
  for (const Vec2 drip : {Vec2{-96, 0}, {-34, 0.6f}, {36, 0.25f}, {98, 0.8f}}) {
    Object& drop = root.Add("drop").SetScale(0.55f);
    auto& image = drop.With<Image>("ui/drop");
    drop.With<Clockwork>([&image, drip](float seconds) {
      // A drop falls for 0.8 seconds, and drip.y shifts its start so that the four do not fall
      // together. Squaring t speeds the fall up, and the cube keeps the drop visible until late:
      // at t = 0.5 it is at -67.5 with an alpha of 0.875.
      const float t = Wrap(seconds * 1.25f + drip.y, 1);
      image.Tint(Color::Hex(0x6fd3f7, 1 - t * t * t)).Owner().At(drip.x, -30 - 150 * t * t);
    });
  }
  Object& cloud = root.Add("cloud");
  cloud.With<Image>("screens/rain_cloud");
  cloud.With<Idle>(Idle::Motion{.pulse = 0.02f, .bob = {14, 0}, .seconds = 3});
  return root;
}

Object& AddLogo(Object& parent) {
  struct Letter {
    const char* text;
    float x;
    Color color;
  };
  Object& logo = parent.Add("logo");
  Ribbon(logo.Add("ribbon").At(0, -130), "MINI GAMES", 780);
  for (const Letter& letter : {Letter{"P", -400, kRed},
                               {"E", -264, kOrange},
                               {"L", -134, kYellow},
                               {"Q", 2, kGreen},
                               {"U", 156, kBlue},
                               {"I", 272, kViolet},
                               {"N", 388, kRed}}) {
    // On an arch, with a wave running along it.
    Object& object =
        logo.Add("letter").At(letter.x, 110 - letter.x * letter.x / 4000).SetAngle(-letter.x / 50);
    // The outer letters sit lower and lean outwards: x = -400 gives a height of 70 and an angle of
    // 8, while x = 2 is almost at 110 and upright. The phase also follows x, which makes the
    // bobbing run along the word.
    object.With<Idle>(Idle::Motion{.bob = {0, 12}, .sway = 2, .phase = -letter.x / 1000});
    object.Add("side").At(0, -14).With<Label>(letter.text, Outlined(250, kInk));
    object.Add("face").With<Label>(letter.text, Outlined(250, letter.color));
  }
  return logo;
}

Object& AddJuggler(Object& parent) {
  Object& root = parent.Add("juggler");
  Object& afloat = root.Add("afloat");
  afloat.With<Idle>(Idle::Motion{.bob = {0, 10}, .seconds = 3.2f});
  afloat.Add("island").With<Image>("screens/island");
  Pelquin::AddMascot(afloat.Add("Mascot").At(0, 14), Pelquin::Mascot::Mood::Juggling);

  constexpr int kToys = 5;
  for (int i = 0; i < kToys; ++i) {
    // The toys hang from the same floating object as the island and the mascot, so they bob with
    // the hands that throw them.
    Object& toy = afloat.Add("toy").SetScale(0.9f);
    toy.With<Image>(fmt::format("screens/toy_{}", i));
    toy.With<Clockwork>([&toy, i](float seconds) {
      // A lap lasts five beats and the toys are a fifth of a lap apart, so one toy reaches a given
      // point of the path on each beat. The turn of 360 a lap ends where it began.
      const float t = Wrap(seconds / (kToys * Pelquin::Mascot::kJuggleBeat) + float(i) / kToys, 1);
      toy.At(JugglePoint(t)).SetAngle(360 * t);
    });
  }
  return root;
}
