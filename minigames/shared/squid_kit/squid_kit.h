#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "shell_ui/kit/two_offer_popup.h"

// The critters that race in more than one game: see critters.rig.json.

// Tells a critter's animators what it is doing. One whose own object is switched off hears nothing.
class AniSquid : public Component {
 public:
  std::vector<Ref<Animator>> aniPlayer;

  void EnableAni(bool isEnable);  // false freezes the pose

  void SetIsRunFront() { SetRun(true, false); }
  void SetIsRunSide() { SetRun(false, true); }
  void SetIsIdle() { SetRun(false, false); }
  void SetIsWin();  // for good
  void SetIsOnlyWin() { SetBool("isWin", true); }
  void SetIsLose();
  void SetIsOnlyLose() { SetBool("isLose", true); }
  void SetIsNotLose() { SetBool("isLose", false); }

  void SetTriggerJump() { Fire("Jump"); }  // a leap
  void SetJUMP() { Fire("JUMP"); }         // a landing

 private:
  void SetRun(bool front, bool side);
  void SetBool(std::string_view name, bool value);
  void Fire(std::string_view trigger);
  void ForEachActive(const auto& call);
};

class SkinManagerSquid : public Component {
 public:
  Ref<Skeleton> skeletonScene;
  std::vector<std::string> skinNames;
  int numSkinNow = 0;

  void ChangeSkin(int numChange);
  void ChangeSkinRandom();  // may draw the one that is showing
};

using SkinManagerAll = SkinManagerSquid;

// Offers a critter two skins other than the one it wears. The player's first pick ever, which `freeKey`
// remembers, is free; later ones cost a video.
class SkinOfferPopup : public Pelquin::TwoOfferPopup {
 public:
  std::vector<Sprite> spriteSkin;  // in the order of the skin changer's names
  Ref<SkinManagerSquid> skinManager;
  std::string freeKey;

  void Init(int numThemeNow);

 protected:
  void OnChosen(int index) override;
};

// Lays out a popup that AddScreen has made, with the portraits of the skin changer's critters.
void DressSkinPopup(SkinOfferPopup& popup, std::string title, SkinManagerSquid& skinManager,
                    std::string placement, std::string freeKey);

// Wanders about the upper part of the screen, for an object whose world is in Screen pixels.
class RandomMovement : public Component {
 public:
  Vec2 v2Target{0};

  void OnStart() override;
  void OnFrame() override;

 private:
  void DrawTarget();

  Rect targets_;
};

// Makes `object` a critter, about 230 pixels tall with its feet at the origin.
AniSquid& AddCritter(Object& object, std::string_view skin);
