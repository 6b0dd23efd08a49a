#pragma once

#include "core/skin_changer.h"
#include "engine/scene/object.h"

class Image;

namespace Pelquin {

// Quin, the host of the shell's screens, in whatever the player has equipped. It stands on its object's
// origin, 410 high and 380 wide, and moves on unscaled time.
class Mascot : public SkinChanger {
 public:
  enum class Mood { Calm, Cheering, Juggling, Sad };
  static constexpr float kJuggleBeat = 0.48f;  // seconds between throws

  explicit Mascot(Mood mood) : mood_(mood) {}

  bool showsPet = true;  // it stands 280 to the left

  void SetMood(Mood mood);
  void Init() override;
  // An id that the wardrobe lacks counts as kNoItem.
  void Change(TypeEquipment type, int id) override;

  void OnAttach() override;
  void OnCreate() override;
  void OnEnable() override { Init(); }
  void OnAnimate() override;

 private:
  void WearSkin(std::string_view body, Color feathers);

  Mood mood_;
  Ref<Object> trunk_;  // all but the feet and the pet
  Ref<Image> body_, tuft_, leftWing_, rightWing_, leftFoot_, rightFoot_, eyes_, beak_;
  Ref<Image> mask_, hat_, pet_;
};

Mascot& AddMascot(Object& object, Mascot::Mood mood = Mascot::Mood::Calm);

}  // namespace Pelquin
