/*
 * Draws the mascot from separate sprites, dresses it in what the player wears and keeps it moving.
 * OnAttach builds the parts in a plain outfit, Init and Change swap their sprites, and SetMood
 * picks the face. On every animation step OnAnimate asks PoseAt for a pose, worked out from the
 * mood and the clock alone, and spreads it over the parts. Body, face, wings and hat hang on a
 * trunk that moves as one, while the shadow, feet and pet stand outside it.
 */
#include "shell_ui/mascot.h"

#include "core/player_data_manager.h"
#include "engine/time/time.h"
#include "shell_ui/style.h"

namespace Pelquin {
namespace {

// Hangs the sprite on the image's object by its own pivot; an empty one hides it.
void Show(Image& part, const Sprite& sprite) {
  part.sprite = sprite;
  part.SetActive(static_cast<bool>(sprite));
  if (!sprite) return;
  const Rect bounds = sprite.PixelBounds();
  // The bounds are measured from the sprite's pivot: a minimum of (-50, 0) and a size of (100,
  // 200) give a pivot of (0.5, 0), the middle of the bottom edge. An empty sprite has returned
  // before this division.
  part.Owner().Size(bounds.Size()).Pivot(-bounds.min / bounds.Size());
}

struct Pose {
  float hop = 0;
  float stretch = 0;   // a share of the height
  float lean = 0;      // degrees
  float leftWing = 0;  // degrees raised from the side
  float rightWing = 0;
};

Pose PoseAt(Mascot::Mood mood, double seconds) {
  // A sine between -1 and 1 that repeats every `period` seconds; `phase` is a share of a period,
  // so 0.5 is the opposite swing.
  const auto wave = [seconds](float period, float phase = 0) {
    return static_cast<float>(std::sin((seconds / period + phase) * 2 * kPi));
  };
  switch (mood) {
    case Mascot::Mood::Calm:
      break;
    case Mascot::Mood::Cheering: {
      // The absolute value makes two hops of each 1.1 s wave. At 0.275 s the hop is at its top of
      // 54 with a stretch of 0.05; on landing the stretch is -0.07, a squash.
      const float air = std::abs(wave(1.1f));
      const float flap = 95 + 22 * wave(0.275f);
      return {.hop = 54 * air,
              .stretch = 0.12f * air - 0.07f,
              .lean = 5 * wave(1.1f),
              .leftWing = flap,
              .rightWing = flap};
    }
    case Mascot::Mood::Juggling:
      // The wings work half a beat apart: a quarter into the beat the right one is at 86 degrees
      // and the left one at 50.
      return {.stretch = 0.025f * wave(Mascot::kJuggleBeat),
              .lean = 2 * wave(4 * Mascot::kJuggleBeat),
              .leftWing = 68 + 18 * wave(Mascot::kJuggleBeat, 0.5f),
              .rightWing = 68 + 18 * wave(Mascot::kJuggleBeat)};
    case Mascot::Mood::Sad:
      return {
          .stretch = -0.05f + 0.015f * wave(2.6f), .lean = 2 * wave(5.2f), .leftWing = -12, .rightWing = -12};
  }
  return {.stretch = 0.02f * wave(2),
          .lean = 1.5f * wave(4),
          .leftWing = 8 + 6 * wave(2),
          .rightWing = 8 + 6 * wave(2)};
}

}  // namespace

void Mascot::OnAttach() {
  const auto part = [](Object& parent, const char* name, Vec2 at, const Sprite& sprite) -> Image& {
    auto& image = parent.Add(name).At(at).With<Image>(Sprite());
    Show(image, sprite);
    return image;
  };
  part(Owner(), "shadow", {0, 4}, "ui/shadow").Tint(kInk.WithAlpha(0.16f)).Owner().SetScale(1.8f, 1.2f);
  trunk_ = Owner().Add("trunk");
  tuft_ = part(trunk_, "tuft", {0, 404}, "mascot/tuft");
  // The mirrored parent puts the left wing at -152 and turns its angles round, so a positive angle
  // raises either wing.
  leftWing_ = part(trunk_->Add("mirror").SetScale(-1, 1), "wing", {152, 216}, "mascot/wing");
  rightWing_ = part(trunk_, "wing", {152, 216}, "mascot/wing");
  body_ = part(trunk_, "body", {0, 0}, {});
  eyes_ = part(trunk_, "eyes", {0, 272}, {});
  mask_ = part(trunk_, "mask", {0, 276}, {});
  beak_ = part(trunk_, "beak", {0, 218}, {});
  hat_ = part(trunk_, "hat", {0, 392}, {});
  leftFoot_ = part(Owner(), "foot", {-76, 0}, "mascot/foot");
  rightFoot_ = part(Owner(), "foot", {76, 0}, "mascot/foot");
  pet_ = part(Owner(), "pet", {-280, 0}, {});
  WearSkin("mascot/body", kBlue);
  SetMood(mood_);
}

void Mascot::OnCreate() {
  if (const auto player = PlayerDataManager::Instance()) player->outfitChanged.Add(*this, &Mascot::Init);
}

void Mascot::SetMood(Mood mood) {
  mood_ = mood;
  // Before OnAttach has built the parts only the mood is kept; OnAttach applies it at its end.
  if (!trunk_) return;
  const bool isSad = mood == Mood::Sad;
  Show(eyes_, isSad ? "mascot/eyes_sad" : mood == Mood::Cheering ? "mascot/eyes_happy" : "mascot/eyes");
  Show(beak_, isSad ? "mascot/beak_sad" : mood == Mood::Calm ? "mascot/beak" : "mascot/beak_open");
}

void Mascot::Init() {
  const auto player = PlayerDataManager::Instance();
  if (!player) return;  // on the splash
  for (const auto type : {TypeEquipment::Mask, TypeEquipment::Hat, TypeEquipment::Skin, TypeEquipment::Pet}) {
    Change(type, player->GetIdEquipSkin(type));
  }
}

void Mascot::Change(TypeEquipment type, int id) {
  if (!trunk_) return;
  const DataTextureSkin& wardrobe = PlayerDataManager::Instance()->DataTextureSkin;
  // An id outside the wardrobe's list, such as a negative one, takes the item off; for a skin that
  // means the plain blue body.
  const bool isWorn = id >= 0 && id < Count(wardrobe.IconsOf(type));
  if (type == TypeEquipment::Skin) {
    return isWorn ? WearSkin(wardrobe.skins.at(id).body, wardrobe.skins.at(id).feathers)
                  : WearSkin("mascot/body", kBlue);
  }
  const Sprite item = isWorn ? Sprite(wardrobe.GetIcon(type, id)) : Sprite();
  if (type == TypeEquipment::Mask) Show(mask_, item);
  if (type == TypeEquipment::Pet && showsPet) Show(pet_, item);
  if (type == TypeEquipment::Hat) {
    Show(hat_, item);
    // The tuft gives way to a hat and comes back when the hat is off.
    tuft_->SetActive(!isWorn);
  }
}

void Mascot::WearSkin(std::string_view body, Color feathers) {
  Show(body_, body);
  tuft_->color = leftWing_->color = rightWing_->color = feathers;
}

void Mascot::OnAnimate() {
  // Unscaled time keeps the mascot moving while a screen has stopped the game's clock.
  const double now = Time::UnscaledNow();
  const Pose pose = PoseAt(mood_, now);
  // The width gives way as the height grows: a stretch of 0.05 makes it 1.05 high and 0.965 wide.
  trunk_->SetY(pose.hop).SetScale(1 - pose.stretch * 0.7f, 1 + pose.stretch).SetAngle(pose.lean);
  leftWing_->Owner().SetAngle(pose.leftWing);
  rightWing_->Owner().SetAngle(pose.rightWing);
  // The feet are not on the trunk, so they need the hop themselves. They rise a little less, 48.6
  // for a hop of 54, and tilt opposite ways.
  leftFoot_->Owner().SetY(pose.hop * 0.9f).SetAngle(pose.hop * 0.4f);
  rightFoot_->Owner().SetY(pose.hop * 0.9f).SetAngle(pose.hop * -0.4f);
  tuft_->Owner().SetAngle(pose.lean * 3);

  // The eyes are shut for the first 0.12 s of every 3.1 s, except while cheering.
  const bool blinks = mood_ != Mood::Cheering && std::fmod(now, 3.1) < 0.12;
  eyes_->Owner().SetScale(1, blinks ? 0.15f : 1);
  const float petHop = mood_ == Mood::Sad ? 0 : 22 * std::abs(static_cast<float>(std::sin(now * 4.2)));
  pet_->Owner().SetY(petHop).SetScale(0.85f);
}

Mascot& AddMascot(Object& object, Mascot::Mood mood) { return object.With<Mascot>(mood); }

}  // namespace Pelquin
