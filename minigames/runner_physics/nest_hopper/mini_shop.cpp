/*
 * Builds and runs a row of skins that settles on one, with arrows to step along it and a button to
 * wear or get the skin in the middle. AddMiniShop creates the objects and fills in the references;
 * Initialize must follow before the first frame, because it sets the spacing that OnFrame divides
 * by. Arrows and drags only move a target, scrollPos, and OnFrame then eases the row towards it
 * and refreshes the texts and buttons from currentIndex. Clicks on the action buttons go through
 * OnClickBtnBehaviour, which pays, unlocks or asks for a video.
 */
#include "minigames/runner_physics/nest_hopper/mini_shop.h"

#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/render/sunburst.h"
#include "services/ads/ad_manager.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

using namespace ScreamChickenDataManager;
using enum TypeButtonBehavior;

constexpr float kWindowWidth = 860;
constexpr float kPitch = 300;

// Ownership is tested first, so an unlocked skin never shows a price or a video again.
TypeButtonBehavior BehaviorOf(const DataMiniShop& item) {
  if (GetSkinUnlocked(item.typeSkin)) return GetEquipSkin() == item.typeSkin ? SELECTED : SELECT;
  return item.typeSpecialItem == TypeSpecialItem::BUNDLE ? NO_ADS_BUNDLE : PURCHASE;
}

ItemMiniShop& AddSlot(Object& row, int index, const D_SkinInfoScreamChicken& dataSkin) {
  // Slot 0 sits at x = 430, the middle of the 860 window, and slot 1 at 730, so the first skin is
  // centred when the row is at its start.
  Object& slot = row.Add("itemMiniShop").Anchor(kLeft).At(kWindowWidth / 2 + index * kPitch, -150);
  slot.Add("shadow").Size(190, 44).With<Image>("ui/disc").Tint(kInk.WithAlpha(0.18f));
  auto& item = slot.With<ItemMiniShop>();
  item.skinChanger = AddFigure(slot.Add("figure"), dataSkin);
  // Offsets each figure's animation so that neighbours don't move in step.
  item.skinChanger->GetSkeleton().SetTrackTime(index * 0.7f);
  return item;
}

}  // namespace

void MiniShop::OnCreate() {
  btnPrev->clicked.Add(*this, &MiniShop::OnClickBtnPrev);
  btnNext->clicked.Add(*this, &MiniShop::OnClickBtnNext);
  // A button's index in arrBtn is taken as its TypeButtonBehavior, so the array and the enum must
  // keep the same order.
  for (int i = 0; i < Count(arrBtn); ++i) {
    arrBtn[i]->clicked.Add(*this, [this, i] { OnClickBtnBehaviour(static_cast<TypeButtonBehavior>(i)); });
  }
}

void MiniShop::Initialize() {
  pumpkinCurrencyHolder->SetActive(!GetSkinUnlocked(TypeSkin::OWL));
  // Four skins give stops at 0, 1/3, 2/3 and 1. A single skin would divide by zero. It has to be
  // set before the loop, as GoTo multiplies by it.
  distance = 1.0f / LastIndex();
  for (int i = 0; i < Count(arrItems); ++i) {
    arrItems[i]->SetActive(i <= LastIndex());
    if (i > LastIndex()) continue;
    arrItems[i]->Display(dataShop->arrItems[i].typeSkin);
    if (arrItems[i]->typeSkin == GetEquipSkin()) GoTo(i);
  }
  // Jumps straight there, so the shop opens on the worn skin instead of sliding to it.
  scrollBar->JumpToFraction(scrollPos);
}

// Sets the target only; OnFrame moves the row. The clamp makes a step past either end stay where
// it is.
void MiniShop::GoTo(int index) {
  currentIndex = std::clamp(index, 0, LastIndex());
  scrollPos = currentIndex * distance;
}

void MiniShop::OnFrame() {
  // Only a drag of the row itself counts: a quick second press on an arrow must not undo the first.
  if (scrollBar->IsDragging()) {
    // During a drag currentIndex stays as it was, so the name, price and button change only after
    // release.
    scrollPos = scrollBar->Fraction();
  } else {
    // Snaps to the nearest stop: with four skins, a release at 0.45 gives 1.35 stops, which rounds
    // to 1 and sets scrollPos to 1/3. On later frames this changes nothing, so a target set by an
    // arrow survives.
    GoTo(std::lround(scrollPos / distance));
    // Covers a share of the remaining gap, about 8% at 60 frames a second. The clamp keeps a long
    // frame from overshooting.
    scrollBar->JumpToFraction(Lerp(scrollBar->Fraction(), scrollPos, Clamp01(Time::Delta() * 5)));
    Refresh();
  }
  for (int i = 0; i <= LastIndex(); ++i) {
    // Distance from the middle, counted in slots. With four skins and the row at 0.5 the middle is
    // 1.5: slots 1 and 2 are 0.5 away and scale to 1.1, while slots 0 and 3 are 1.5 away and stay
    // at 0.8.
    const float fromMiddle = std::abs(i - scrollBar->Fraction() / distance);
    arrItems[i]->Owner().SetScale(Lerp(1.4f, 0.8f, Clamp01(fromMiddle))).SetActive(fromMiddle < 2);
  }
}

// Runs from OnLateFrame, after OnFrame has settled currentIndex for this frame.
void MiniShop::UpdateButton() {
  for (auto [button, usable] :
       {std::pair(btnPrev, currentIndex > 0), {btnNext, currentIndex < LastIndex()}}) {
    button->interactable = usable;
    button->Owner().Get<Group>()->alpha = usable ? 1 : 0.3f;
  }
}

// Called on each frame without a drag, so a balance or unlock that changes elsewhere shows up
// without an event.
void MiniShop::Refresh() {
  const int pumpkins = GetSpecialItemAmount(TypeSpecialItem::PUMPKIN);
  txtPumpkin->text = fmt::format("{}", pumpkins);
  txtPumpkinPrice->text = fmt::format("{}/{}", pumpkins, Current().numberItemToUnlock);
  txtName->text = (*arrItems[currentIndex]->skinChanger->dataSkin)[Current().typeSkin].title;
  const int shown = static_cast<int>(BehaviorOf(Current()));
  for (int i = 0; i < Count(arrBtn); ++i) arrBtn[i]->SetActive(i == shown);
}

void MiniShop::OnClickBtnBehaviour(TypeButtonBehavior behavior) {
  // Shared by the paths that end in wearing the skin, including the video's callback.
  const auto wear = [this] {
    SetSkinUnlocked(Current().typeSkin);
    Object& figure = arrItems[currentIndex]->skinChanger->Owner();
    Animate(figure).Punch({0.25f, 0.25f}, 0.4f);
    Particles::Burst(Owner(), "ui/stars", figure.ToWorld(Vec2(0, 110)));
  };
  switch (behavior) {
    case SELECT:
      wear();
      Log::Info("--- SELECT THIS SKIN ---");
      break;
    case SELECTED:
      Log::Info("--- THIS SKIN HAS BEEN SELECTED!! ---");
      break;
    case PURCHASE: {
      // What would remain after paying: 12 pumpkins at a price of 10 leave 2, exactly 10 leave 0
      // and still buy, and 7 give -3 and are refused before anything is spent.
      const int left = GetSpecialItemAmount(Current().typeSpecialItem) - Current().numberItemToUnlock;
      if (left < 0) {
        Animate(txtPumpkinPrice).Shake({14, 0}, 0.3f);
        return Log::Info("--- NOT ENOUGH SPECIAL ITEM ---");
      }
      SetSpecialItemAmount(Current().typeSpecialItem, left);
      Pelquin::SoundManager::Instance()->PlaySoundReward();
      wear();
      break;
    }
    case NO_ADS_BUNDLE:
      Log::Info("--- DISPLAY BUNDLE POPUP!! ---");
      // The unlock is handed over as a callback, so the Refresh below may come before it; the one
      // in OnFrame then picks up the change.
      Pelquin::AdManager::Instance()->ShowAdsReward(*this, wear, "BUNDLE");
      break;
  }
  Refresh();
}

MiniShop& AddMiniShop(Object& object, const D_MiniShop& dataShop, const D_SkinInfoScreamChicken& dataSkin) {
  auto& shop = object.With<MiniShop>();
  // Only the address is kept, so the data must outlive the shop.
  shop.dataShop = &dataShop;

  Object& window = object.Add("scrollBar").At(0, 90).Size(kWindowWidth, 520);
  window.With<Image>("ui/rounded").Tint(Color::Hex(0xbdeaff));
  Object& rays = window.Add("rays").At(0, -10).Size(520, 520);
  auto& glow = rays.With<GodColor>();
  glow._iconGod = rays.With<Sunburst>("ui/rays");
  glow._listColorGod = {kWhite, Color::Hex(0xffe28a), Color::Hex(0xffc4e0), Color::Hex(0xc9f7b0)};
  rays.With<Idle>(Idle::Motion{.spin = 14});
  shop.scrollBar = window.With<ScrollView>(ScrollView::Axis::Horizontal);
  shop.scrollBar->coasts = false;
  // The travel is one pitch per step between skins. Four skins give 860 + 900 = 1760, so a third
  // of the travel is 300, exactly one slot.
  shop.scrollBar->SetLength(kWindowWidth + (Count(dataShop.arrItems) - 1) * kPitch);
  for (int i = 0; i < Count(dataShop.arrItems); ++i)
    shop.arrItems.emplace_back(AddSlot(shop.scrollBar->Content(), i, dataSkin));

  shop.txtName = object.Add("txtName").At(0, -126).Size(600, 70).With<Label>("", Plain(56));
  shop.pumpkinCurrencyHolder =
      object.Add("pumpkinCurrencyHolder").At(310, 296).Size(200, 84).With<Image>("ui/pill").Owner();
  shop.pumpkinCurrencyHolder->Add("icon").At(-56, -4).SetScale(0.62f).With<Image>("chicken/pumpkin");
  shop.txtPumpkin =
      shop.pumpkinCurrencyHolder->Add("txtPumpkin").At(32, 0).Size(90, 60).With<Label>("", Plain(52));

  constexpr float kButtonsY = -266;
  // The Group is what UpdateButton fades, so an arrow needs one.
  const auto arrow = [&](std::string name, float x, Sprite glyph) -> Button& {
    return RoundButton(object.Add(std::move(name)).At(x, kButtonsY).With<Group>().Owner(), std::move(glyph));
  };
  shop.btnPrev = arrow("btnPrev", -350, "ui/left");
  shop.btnNext = arrow("btnNext", 350, "ui/right");
  // All the action buttons share one spot, which works because Refresh leaves a single one active.
  const auto action = [&](std::string name, std::string text, Hue hue, Sprite glyph = {}) -> Button& {
    return TextButton(object.Add(std::move(name)).At(0, kButtonsY), std::move(text), hue, {460, 142},
                      std::move(glyph));
  };
  shop.arrBtn = {action("btnSelect", "WEAR", Hue::Green),
                 action("btnSelected", "WORN", Hue::Grey, "ui/check"),
                 action("btnPurchase", "", Hue::Blue, "chicken/pumpkin"),
                 action("btnBundle", "GET", Hue::Yellow, "ui/video")};
  // The price is the purchase button's own label, created empty above and filled by Refresh, so
  // this lookup must come after the buttons are built.
  shop.txtPumpkinPrice = object.Find("btnPurchase/txtLabel")->Get<Label>();
  return shop;
}

}  // namespace Glimer::Minigame::HoriEndless
