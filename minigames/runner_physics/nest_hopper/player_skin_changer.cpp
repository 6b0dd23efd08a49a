/*
 * Swaps the skin on a chicken's one skeleton, wakes the decorations of a theme, and builds a
 * standing figure with the parts that the changer needs. A separate component keeps tinting an
 * icon with random colours from its list.
 */
#include "minigames/runner_physics/nest_hopper/player_skin_changer.h"

#include "engine/engine.h"

namespace Glimer::Minigame::HoriEndless {

void PlayerSkinChanger::ChangeSkin(TypeSkin type) {
  skeletonScene->SetSkin((*dataSkin)[type].skinName);
  // Listeners are called before typeSkin changes, so inside the event it still names the old skin.
  OnSkinChanged(runtimeAnimator);
  typeSkin = type;
}

void PlayerSkinChanger::ToggleSpecialTheme(TypeTheme theme) {
  if (!dictThemeDecor.contains(theme)) return Log::Error("{} DO NOT HAVE SPECIAL THEME ITEMS", NameOf(theme));
  for (Object& decoration : dictThemeDecor[theme]) decoration.SetActive(true);
}

PlayerSkinChanger& AddFigure(Object& object, const D_SkinInfoScreamChicken& dataSkin) {
  auto& changer = object.With<PlayerSkinChanger>();
  changer.dataSkin = &dataSkin;
  changer.skeletonScene = object.With<Skeleton>("chicken", dataSkin[changer.typeSkin].skinName);
  changer.runtimeAnimator = object.With<Animator>();
  changer.runtimeAnimator->mix = 0.07f;
  changer.runtimeAnimator->SetBool("isGrounded", true);
  return changer;
}

void GodColor::OnFrame() {
  if (_timeCoolDown < 3) {
    _timeCoolDown += Time::Delta();
    return;
  }
  const Color next = _listColorGod.at(Random::Cosmetic().Range(0, Count(_listColorGod)));
  // The icon's own alpha is kept, so a faded icon stays faded while its colour changes over 0.3
  // seconds.
  Animate(_iconGod).Tint(next.WithAlpha(_iconGod->color.a), 0.3f);
  _timeCoolDown = 0;
}

}  // namespace Glimer::Minigame::HoriEndless
