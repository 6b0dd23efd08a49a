#pragma once

#include <array>
#include <vector>

#include "minigames/runner_physics/nest_hopper/player_skin_changer.h"
#include "shell_ui/kit/two_offer_popup.h"

namespace Glimer::Minigame::HoriEndless {

class PlatformLevelManager;

// Offers two skins to wear for the coming run only. The chicken waits until it closes.
class UiChooseSkin : public Pelquin::TwoOfferPopup {
 public:
  Ref<PlayerSkinChanger> skinChanger;  // shows the equipped skin
  Ref<PlatformLevelManager> levelManager;

  void Show(bool isShown, bool isShowAni = true) override;

  static bool GetFirstTimeFree();
  static void SetFirstTimeFree();
  static std::array<int, 2> GetLastSkins();  // -1 for none
  static void SetLastSkins(int first, int second);

  void OnCreate() override;

 private:
  void InitSkin();
  Offer OfferOf(TypeSkin skin) const;
  void OnChosen(int index) override { OnVideoRewarded(static_cast<TypeSkin>(index)); }
  void OnVideoRewarded(TypeSkin skin);
};

UiChooseSkin& AddChooseSkin(Object& canvas, const D_SkinInfoScreamChicken& dataSkin);

}  // namespace Glimer::Minigame::HoriEndless
