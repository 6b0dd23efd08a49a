/*
 * Draws a fresh pair of skins whenever the popup is shown and puts the chosen one on the player.
 * The pair last shown and the mark of the used free turn are kept in Store, not in the popup, and
 * both shape the next offers. Closing gives the player control of the chicken again.
 */
#include "minigames/runner_physics/nest_hopper/ui_choose_skin.h"

#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

// These keys have to stay as they are spelled, or values already stored under them are no longer
// found.
constexpr const char* kFreeUsedKey = "_skin_screamChicken_first_time_free";
constexpr const char* kLastFirstKey = "_screamChcken_last_video_skin_1_";
constexpr const char* kLastSecondKey = "_screamChcken_last_video_skin_2_";

}  // namespace

// The stored mark means "used", so 0 is still free and 1 is not.
bool UiChooseSkin::GetFirstTimeFree() { return Store::GetInt(kFreeUsedKey) == 0; }
void UiChooseSkin::SetFirstTimeFree() { Store::SetInt(kFreeUsedKey, 1); }

std::array<int, 2> UiChooseSkin::GetLastSkins() {
  return {Store::GetInt(kLastFirstKey, -1), Store::GetInt(kLastSecondKey, -1)};
}

void UiChooseSkin::SetLastSkins(int first, int second) {
  Store::SetInt(kLastFirstKey, first);
  Store::SetInt(kLastSecondKey, second);
}

void UiChooseSkin::OnCreate() {
  ActionClose.Add(*this, [this] { levelManager->player->movement->ToggleControllable(true); });
  // The buttons' own click gives way to the runner's, which is silent under voice control.
  for (Button* button : Owner().AllBelow<Button>(Object::Among::All)) {
    // Drops only what the button registered under itself; handlers added under other owners stay.
    button->clicked.Remove(*button);
    button->clicked.Add(
        *this, [this] { levelManager->soundController->PlaySound(ScreamChickenSound::CLICK_BUTTON); });
  }
}

void UiChooseSkin::Show(bool isShown, bool isShowAni) {
  TwoOfferPopup::Show(isShown, isShowAni);
  // Asks isShow once the base is done, so a call that hides the popup draws no new pair.
  if (isShow) InitSkin();
}

void UiChooseSkin::InitSkin() {
  const TypeSkin equipped = ScreamChickenDataManager::GetEquipSkin();
  skinChanger->ChangeSkin(equipped);
  const auto [lastFirst, lastSecond] = GetLastSkins();
  // With skin 2 equipped and 0 and 4 shown last, the list is {2, 0, 4}; before any offer it is {2,
  // -1, -1}.
  const auto [first, second] = DrawTwo(kSkinCount, {static_cast<int>(equipped), lastFirst, lastSecond});
  SetOffers(OfferOf(static_cast<TypeSkin>(first)), OfferOf(static_cast<TypeSkin>(second)));
  // Saved on showing, not on choosing, so a pair that was passed over counts too.
  SetLastSkins(first, second);
}

// While the first free turn lasts both offers are free; after that, only a skin already unlocked
// is.
UiChooseSkin::Offer UiChooseSkin::OfferOf(TypeSkin skin) const {
  return {.index = static_cast<int>(skin),
          .picture = (*skinChanger->dataSkin)[skin].skinIcon,
          .isFree = GetFirstTimeFree() || ScreamChickenDataManager::GetSkinUnlocked(skin),
          .placement = fmt::format("screamChicken_choose_skin_{}", NameOf(skin))};
}

void UiChooseSkin::OnVideoRewarded(TypeSkin skin) {
  // Any choice that gets here spends the free turn, even one of an unlocked skin.
  SetFirstTimeFree();
  levelManager->player->skinChanger->ChangeSkin(skin);
}

UiChooseSkin& AddChooseSkin(Object& canvas, const D_SkinInfoScreamChicken& dataSkin) {
  auto& popup = AddScreen(canvas, "UiChooseSkin").With<UiChooseSkin>();
  popup.Build("Try a new look!");
  // Lower than the kit puts it, so that the chicken standing on the title keeps clear of the level plate.
  popup.panel->SetY(-180);
  // InitSkin dresses this figure and reads the pictures through it, so it has to be set before the
  // first Show.
  popup.skinChanger = AddFigure(popup.panel->Add("skinChanger").Anchor(kTop).At(0, 64), dataSkin);
  return popup;
}

}  // namespace Glimer::Minigame::HoriEndless
