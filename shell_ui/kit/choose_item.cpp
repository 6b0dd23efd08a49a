/*
 * Runs the strips of buttons that pick a variant in free play. A click on a free item stores the
 * choice in the game manager, redraws the whole strip and then tells the listeners; a locked one
 * first goes through a rewarded video. Locks are kept in the Store, so each redraw works out
 * afresh what is locked and what is chosen. AddChooser builds a strip, and UIChooseItem::Init must
 * follow before its buttons can be used.
 */
#include "shell_ui/kit/choose_item.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Pelquin {

void ItemChoose::OnCreate() { btnChoose->clicked.Add(*this, &ItemChoose::OnClickBtnChoose); }

// Runs again at every redraw, so a button's index and lock are as fresh as the last ResetUI.
void ItemChoose::Init(int index, const Sprite& icon, bool isLocked, UIChooseItem& strip, int current) {
  uIChooseItem = strip;
  isVideo = isLocked;
  numChoose = index;
  // The comparison serves as the index: 0 is the normal background, 1 the selected one.
  iconBG->sprite = strip.spriteBG[index == current];
  iconBtn->sprite = icon;
  if (objVideo) objVideo->SetActive(isLocked);
}

void ItemChoose::OnClickBtnChoose() {
  if (isVideo) {
    const auto reward = [this] {
      // Must come before Choose, whose redraw reads the stored unlock to take the badge away.
      uIChooseItem->Unlock(numChoose);
      Choose();
    };
    PelquinAdManager::ShowAdsReward(*this, reward, uIChooseItem->stringDataVideo, true);
  } else {
    Choose();
  }
  SoundManager::Instance()->PlaySoundButton();
}

void ItemChoose::Choose() {
  // Stored before the event is raised, so that a listener that asks for the choice gets the new
  // one.
  uIChooseItem->SetChoice(numChoose);
  ActionTouchBtn();
}

// Adds a listener to every button and removes none, so call it once for a strip.
void UIChooseItem::Init(const std::function<void()>& onPick) {
  ResetUI();
  for (ItemChoose& item : itemChoose) item.ActionTouchBtn.Add(*this, onPick);
}

void UIChooseItem::ResetUI() {
  const int count = Count(itemChoose);
  for (int button = 0; button < count; ++button) {
    // AddChooser reverses a vertical strip's list, and this undoes it: of 4 buttons, button 3 is
    // the top one and gets index 0.
    const int index = isVertical ? count - 1 - button : button;
    itemChoose[button]->Init(index, spriteItem.at(index), GetIsVideo(index), *this, Choice());
  }
}

bool UIChooseItem::GetIsVideo(int index) const {
  return !stringDataVideo.empty() && isVideo.at(index) &&
         Store::GetInt(stringDataVideo + std::to_string(index)) == 0;
}

std::vector<int> UIChooseItem::FreeItems() const {
  std::vector<int> items;
  for (int index = 0; index < Count(itemChoose); ++index) {
    if (!GetIsVideo(index)) items.push_back(index);
  }
  return items;
}

int UIChooseItem::PlaceOfChoice() const {
  const std::vector<int> items = FreeItems();
  // The place counts free items only: with item 1 of 4 locked, the free ones are 0, 2 and 3, and
  // choice 2 has place 1.
  const auto place = std::ranges::find(items, Choice());
  return place == items.end() ? -1 : static_cast<int>(place - items.begin());
}

int UIChooseItem::Choice() const {
  const GameManager& game = GameManager::Instance();
  return IndexOrFirst(isVertical ? game.numChooseVertical : game.numChooseHorizontal, Count(itemChoose));
}

void UIChooseItem::SetChoice(int index) {
  GameManager& game = GameManager::Instance();
  (isVertical ? game.numChooseVertical : game.numChooseHorizontal) = index;
  ResetUI();
}

// Only writes the flag; the badge stays until the next ResetUI.
void UIChooseItem::Unlock(int index) { Store::SetInt(stringDataVideo + std::to_string(index), 1); }

UIChooseItem& AddChooser(Object& parent, const ChooserData& data, bool isVertical, float pitch) {
  auto& strip = parent.Add(isVertical ? "uIChooseVertical" : "uIChooseHorizontal").With<UIChooseItem>();
  strip.spriteItem = data.icons;
  strip.spriteBG = {"ui/slot", "ui/slot_selected"};
  strip.stringDataVideo = data.placement;
  strip.isVertical = isVertical;
  // All start unlocked. A locked index beyond the icons makes at() below throw.
  strip.isVideo.resize(data.icons.size());
  for (int index : data.locked) strip.isVideo.at(index) = true;

  for (int index = 0; index < Count(data.icons); ++index) {
    // Slots hang by their middles: at a pitch of 180 the first is at -90 and the second at -270.
    Object& slot = strip.Owner().Add(fmt::format("item{}", index)).At(0, -pitch * (index + 0.5f));
    auto& item = slot.Size(180, pitch - 8).With<ItemChoose>();
    item.iconBG = slot.With<Image>(strip.spriteBG[0]);
    item.btnChoose = slot.With<Button>();
    item.iconBtn = slot.Add("iconBtn").Stretch(20).With<Image>(data.icons[index], Image::Fit::Contain);
    item.objVideo = slot.Add("objVideo").Anchor(kTopRight).At(-22, -24).SetScale(0.8f);
    item.objVideo->With<Image>("ui/video_badge");
    strip.itemChoose.emplace_back(item);
  }
  // Item 0 is on top in either kind of strip.
  if (isVertical) std::ranges::reverse(strip.itemChoose);
  return strip;
}

}  // namespace Pelquin
