/*
 * Builds a popup with two offer cards and turns a click on one into a single choice. SetOffers
 * fills what Build laid out, so Build comes first. A free card goes straight to Take, a video card
 * gets there when the ad's callback runs, and Take hands the index to OnChosen before it closes
 * the popup.
 */
#include "shell_ui/kit/two_offer_popup.h"

#include <numeric>

#include "engine/engine.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/style.h"

namespace Pelquin {

void TwoOfferPopup::Build(std::string title) {
  Owner().With<Canvas>(CanvasOrder::kEndScreen);
  AddStill(Owner());
  panel = PopIn(Owner().Add("panel").At(0, 60));
  Panel(panel, {940, 860});
  Ribbon(panel->Add("title").Anchor(kTop), std::move(title));
  AddCard(0, "btnSkinOne");
  AddCard(1, "btnSkinTwo");
  LinkButton(panel->Add("btnClose").Anchor(kBottom).At(0, -100), "No thanks")
      .clicked.Add(*this, &UICanvas::OnBackPressed);
}

void TwoOfferPopup::AddCard(int side, std::string name) {
  Card& card = cards_[side];
  Object& button = panel->Add(std::move(name)).At(side == 0 ? -215 : 215, -40).Size(400, 620);
  button.With<Image>("ui/card");
  Clickable(button).clicked.Add(*this, [this, side] { OnClickCard(side); });

  Object& window = button.Add("window").At(0, 76).Size(348, 416);
  window.With<Image>("ui/rounded").Tint(Color::Hex(side == 0 ? 0xbdeaff : 0xffe28a));
  card.imgSkin = window.Add("imgSkin").Stretch(24).With<Image>(Sprite(), Image::Fit::Contain);
  card.imgSkin->Owner().With<Idle>(Idle::Motion{.sway = 3, .phase = side * 0.5f});

  const auto addPrice = [&](const char* priceName, const char* plate) -> Object& {
    return button.Add(priceName).At(0, -208).Size(330, 130).With<Image>(plate).Owner();
  };
  card.objFree = addPrice("objFree", "ui/button_green");
  card.objFree->Add("txtLabel").At(0, 8).With<Label>("FREE", Outlined(64));
  card.objVideo = addPrice("objVideo", "ui/button_yellow");
  card.objVideo->Add("glyph").At(-76, 8).SetScale(0.8f).With<Image>("ui/video");
  card.objVideo->Add("txtLabel").At(48, 8).With<Label>("GET", Outlined(64));
}

void TwoOfferPopup::SetOffers(const Offer& one, const Offer& two) {
  cards_[0].offer = one;
  cards_[1].offer = two;
  for (const Card& card : cards_) {
    card.imgSkin->sprite = card.offer.picture;
    card.objFree->SetActive(card.offer.isFree);
    card.objVideo->SetActive(!card.offer.isFree);
  }
}

std::array<int, 2> TwoOfferPopup::DrawTwo(int count, const std::vector<int>& except) {
  std::vector<int> candidates(std::max(count, 1));
  std::iota(candidates.begin(), candidates.end(), 0);
  for (int index : except) {
    // At least two candidates are kept, so later exclusions give way: with a count of 5 and 0, 1,
    // 2, 3 to avoid, 0 to 2 are erased and 3 stays.
    if (Count(candidates) > 2) std::erase(candidates, index);
  }
  Random::Shuffle(candidates);
  // The two ends of the shuffled list are different entries, unless a count of 1 or less left a
  // single one: then both are 0.
  return {candidates.front(), candidates.back()};
}

void TwoOfferPopup::OnClickCard(int side) {
  if (!isShow) return;
  const Offer& offer = cards_[side].offer;
  if (offer.isFree) return Take(offer.index, opening_);
  // The index and the opening are copied at the click, since cards_ may hold other offers by the
  // time the callback runs.
  PelquinAdManager::ShowAdsReward(
      *this, [this, index = offer.index, opening = opening_] { Take(index, opening); },
      offer.placement.empty() ? placement : offer.placement, true);
}

void TwoOfferPopup::Show(bool isShown, bool isShowAni) {
  // Tested before the base call, which updates isShow. A second Show(true) while open keeps the
  // number, so a video already under way still counts.
  if (isShown && !isShow) ++opening_;
  UICanvas::Show(isShown, isShowAni);
}

void TwoOfferPopup::Take(int index, int opening) {
  if (!isShow || opening != opening_) return;
  OnChosen(index);
  Show(false, true);
}

}  // namespace Pelquin
