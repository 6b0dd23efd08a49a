#include <cmath>

#include "engine/content/baked.h"
#include "minigames/casual/gun/gun_bang_manager.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::Gun {
namespace {

// Lengths are pixels from the gun's middle, y up; its sprites "gun/NAME", "gun/NAME_slide" and "gun/NAME_mag"
// are all drawn about that middle.
struct GunLook {
  std::string name;
  Vec2 at{0};  // on the screen
  Vec2 muzzle{0};
  Vec2 port{0};  // where casings come out
  int numBullet = 2;
  bool isPistol = false;
  int shot = -1;  // of the kit's clips; by default the pistol's or the rifle's
  Sprite casing;
  Sprite flash;
  float bangSeconds = 0.2f;  // one shot's motion; a rapid-fire gun repeats it
  float kick = 40;           // backwards at the shot
  float lift = 8;            // degrees, muzzle up
  float slide = 40;          // the slide's travel
  JSON_FIELDS(name, at, muzzle, port, numBullet, isPistol, shot, casing, flash, bangSeconds, kick, lift,
              slide)
};

struct GunTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<GunLook> guns;
  float reloadSeconds = 0.8f;
  float casingMass = 3;
  JSON_FIELDS(kit, backdrop, guns, reloadSeconds, casingMass)
};

constexpr Pixels px;

// Where the moving parts are at one moment.
struct Pose {
  float kick = 0;
  float lift = 0;   // degrees
  float bob = 0;    // up
  float slide = 0;  // back
  float drop = 0;   // of the magazine
  float flash = 0;  // its size; 0 hides it
};

struct Parts {
  Ref<Object> rig;
  Ref<Object> slide;
  Ref<SpriteView> mag;
  Ref<Object> flash;

  void Apply(const Pose& pose) const {
    rig->At(px(-pose.kick, pose.bob)).SetAngle(pose.lift);
    slide->At(px(-pose.slide, 0));
    mag->Owner().At(px(0, -pose.drop));
    mag->color.a = 1 - Clamp01((pose.drop - 240) / 120);  // it falls out of sight
    flash->SetActive(pose.flash > 0).SetScale(pose.flash);
  }
};

float Rise(float from, float to, float t) { return Clamp01((t - from) / (to - from)); }

void AddMotion(GunAnim& gun, const Parts& parts, const GunLook& look, float reloadSeconds) {
  Animator& animator = gun.Owner().With<Animator>();
  animator.AddState(
      {"Idle", 1.8f, [parts](float t) { parts.Apply({.bob = 7 * std::sin(t * 2 * kPi)}); }, true});
  animator.AddState({"Bang",
                     look.bangSeconds,
                     [parts, look](float t) {
                       const float settle = (1 - t) * (1 - t);
                       const float slide = t < 0.25f ? t / 0.25f : (1 - t) / 0.75f;
                       parts.Apply({.kick = look.kick * settle,
                                    .lift = look.lift * settle,
                                    .slide = look.slide * slide,
                                    .flash = t < 0.35f ? 0.75f + 0.5f * t : 0});
                     },
                     false,
                     {{0, "Shoot"}}});
  // The magazine drops out, a fresh one slides up and clicks in.
  constexpr float kOut = 0.12f, kGone = 0.4f, kBack = 0.6f, kIn = 0.85f;
  animator.AddState(
      {"Reload",
       reloadSeconds,
       [parts](float t) {
         const float out = Eased(Ease::InQuad, Rise(kOut, kGone, t));
         const float back = Eased(Ease::OutBack, Rise(kBack, kIn, t));
         parts.Apply({.lift = -14 * std::sin(t * kPi), .drop = t < kBack ? 420 * out : 420 * (1 - back)});
       },
       false,
       {{kOut * reloadSeconds, "Thao"}, {kIn * reloadSeconds, "Reload"}}});
  animator.AddRule("* -> Reload if Reload")
      .AddRule("Bang -> Idle if done")
      .AddRule("Reload -> Idle if done")
      .AddRule("Idle -> Bang if isBang");
  animator.signalled.Add(gun, [&gun](const std::string& event) {
    if (event == "Shoot") gun.Shoot();
    if (event == "Thao") gun.Thao();
    if (event == "Reload") gun.Reload();
  });
  gun.aniGun = animator;
}

GunAnim& BuildGun(Object& parent, GunLook look, float reloadSeconds) {
  Object& root = parent.Add("gunAnim").At(px(look.at));
  auto& gun = root.With<GunAnim>();
  gun.isPistol = look.isPistol;
  gun.numBullet = look.numBullet;
  gun.shotClip = look.shot >= 0 ? look.shot : look.isPistol ? 3 : 0;
  gun.casing = look.casing;

  Object& rig = root.Add("rig");
  const std::string sheet = "gun/" + look.name;
  Parts parts{.rig = rig};
  parts.mag = rig.Add("mag").With<SpriteView>(sheet + "_mag").Order(1);
  rig.Add("body").With<SpriteView>(sheet).Order(2);
  parts.slide = rig.Add("slide").With<SpriteView>(sheet + "_slide").Order(3).Owner();
  parts.flash = rig.Add("flash").At(px(look.muzzle)).Hidden().With<SpriteView>(look.flash).Order(4).Owner();
  gun.pointBullet = rig.Add("pointBullet").At(px(look.port));
  gun.fxSmoke = rig.Add("fxSmoke").At(px(look.muzzle)).Hidden().With<Particles>("gun/smoke");
  AddMotion(gun, parts, look, reloadSeconds);
  return gun;
}

ButtletForce& BuildCasing(Object& parent, float mass) {
  Object& root = parent.Add("bullet");
  auto& casing = root.With<ButtletForce>();
  casing.rbBullet = root.With<Body>();
  casing.rbBullet->SetMass(mass);
  casing.look = root.Add("look").With<SpriteView>("gun/casing").Order(6).Owner();
  return casing;
}

// A level that cannot be played is a fault of its file, not of the player's run.
void Check(const GunTuning& tuning) {
  const auto fault = [](std::string_view problem) { throw Baked::Error("gun.json", problem); };
  if (tuning.guns.empty()) fault("there are no guns");
  if (tuning.kit.verticalChooser.icons.size() != tuning.guns.size()) fault("every gun needs one icon");
  for (const GunLook& look : tuning.guns) {
    if (look.numBullet < 2) fault("a magazine holds at least 2 rounds, since the last one reloads");
    if (look.bangSeconds <= 0) fault("a shot takes some time");
  }
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<GunTuning>("gun");
  Check(tuning);
  auto [kit, stage, game] =
      AddGameStage<GunBangManager>(scene, "GunBangManager", tuning.kit, tuning.backdrop, px);
  for (const GunLook& look : tuning.guns)
    game.gunOrigins.push_back(MakeTemplate(BuildGun, look, tuning.reloadSeconds));
  game.addForce = MakeTemplate(BuildCasing, tuning.casingMass);
}

}  // namespace Pelquin::Gun
