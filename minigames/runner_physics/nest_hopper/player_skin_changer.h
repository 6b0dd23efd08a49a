#pragma once

#include <map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/ui/image.h"
#include "minigames/runner_physics/nest_hopper/runner_data.h"

namespace Glimer::Minigame::HoriEndless {

// Dresses a chicken. One skeleton wears all the skins, in the world and in the UI alike.
class PlayerSkinChanger : public Component {
 public:
  Ref<Skeleton> skeletonScene;
  Ref<Animator> runtimeAnimator;
  const D_SkinInfoScreamChicken* dataSkin = nullptr;  // the scene's
  std::map<TypeTheme, std::vector<Ref<Object>>> dictThemeDecor;
  TypeSkin typeSkin = TypeSkin::ORIGINAL;
  Event<Animator&> OnSkinChanged;

  void ChangeSkin(TypeSkin type);
  Skeleton& GetSkeleton() const { return skeletonScene; }
  Sprite GetCurrentSkinSprite() const { return (*dataSkin)[typeSkin].skinIcon; }
  void ToggleSpecialTheme(TypeTheme theme);
};

// Makes `object` a standing chicken, with its feet at the origin.
PlayerSkinChanger& AddFigure(Object& object, const D_SkinInfoScreamChicken& dataSkin);

// Gives an icon a new colour every three seconds.
class GodColor : public Component {
 public:
  std::vector<Color> _listColorGod;
  Ref<Drawable> _iconGod;

  void OnFrame() override;

 private:
  float _timeCoolDown = 0;
};

}  // namespace Glimer::Minigame::HoriEndless
