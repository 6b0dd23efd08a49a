/*
 * Fills a tab's pages with item cells and carries out what their buttons do. InitContent makes the
 * missing pages and cells, then hands each entry to its cell, which works out from the player's
 * data which buttons to offer. A purchase, a counted video or a change of equipment writes to that
 * data, updates the preview and has the shop reload the type. Page turns come from the scroll view
 * and just move the dots.
 */
#include "shell_ui/shop/shop_content.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/player_data_manager.h"
#include "core/skin_changer.h"
#include "core/sound_manager.h"
#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/shop/shop_character.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::UI::Shop {
namespace {

constexpr Vec2 kCellSize{322, 360};
constexpr Vec2 kButtonRow{288, 112};

}  // namespace

// The loop index is the Behaviour that the click stands for. listBtnBehavior must be complete by
// now, as a button added later gets no handler.
void ItemSkinShop::OnCreate() {
  btnView->clicked.Add(*this, &ItemSkinShop::OnClickBtnView);
  for (int i = 0; i < Count(listBtnBehavior); ++i) {
    listBtnBehavior[i]->clicked.Add(*this, [this, i] { OnClickBtnBehaviour(i); });
  }
}

// The cell's typeEquipment must be set before this, as the lookups here go by type and id
// together.
void ItemSkinShop::Init(const DataShop& entry, ShopCharacter& screen) {
  dataShop = entry;
  shopCharacter = screen;
  const bool isOwned = PlayerDataManager::Instance()->GetUnlockSkin(typeEquipment, entry.idSkin);
  const bool isWorn = isOwned && screen.DataSkin->GetIdEquipSkin(typeEquipment) == entry.idSkin;
  icon->sprite = screen.DataTextureSkin->GetIcon(typeEquipment, entry.idSkin);
  ImgBg->sprite = isWorn ? "ui/slot_selected" : "ui/slot";
  ImgBg->color = isOwned ? kWhite : Color::Hex(0xf4e9ff);
  txtCoin->text = std::to_string(entry.numberCoinUnlock);
  txtVideo->text = fmt::format("{}/{}", screen.DataSkin->GetVideoSkinCount(typeEquipment, entry.idSkin),
                               entry.numberVideoUnlock);

  if (isOwned) return ShowButtons({isWorn ? kTakeOff : kEquip});
  // The order of these tests is the order from left to right. An entry with none of the three ways
  // leaves the row empty.
  std::vector<Behaviour> ways;
  if (entry.UnlocksBy(TypeUnlockSkin::SPIN)) ways.push_back(kSpin);
  if (entry.UnlocksBy(TypeUnlockSkin::COIN)) ways.push_back(kBuy);
  if (entry.UnlocksBy(TypeUnlockSkin::VIDEO)) ways.push_back(kWatch);
  ShowButtons(ways);
}

// They share the row.
void ItemSkinShop::ShowButtons(const std::vector<Behaviour>& offered) {
  // A refilled cell may still show buttons from its former state.
  for (Button& button : listBtnBehavior) button.SetActive(false);
  for (int i = 0; i < Count(offered); ++i) {
    // Two buttons are 144 wide with centres at -72 and 72; three are 96 wide at -96, 0 and 96.
    const float width = kButtonRow.x / Count(offered);
    listBtnBehavior[offered[i]]
        ->Owner()
        .SetActive(true)
        .Size(width, kButtonRow.y)
        .SetX(width * (i + 0.5f) - kButtonRow.x / 2);
  }
}

void ItemSkinShop::OnClickBtnBehaviour(int index) {
  switch (index) {
    case kSpin:
      shopCharacter->OnBackPressed();
      return UiController::Instance()->OpenLuckyWheel();
    case kBuy:
      return Buy();
    case kWatch:
      PelquinAdManager::ShowAdsReward(
          *this, [this] { CountVideo(); },
          fmt::format(Utilities::Helper::video_shop_general, NameOf(typeEquipment)));
      return;
    case kTakeOff:
    case kEquip:
      shopCharacter->DataSkin->SetIdEquipSkin(typeEquipment, index == kEquip ? dataShop.idSkin : kNoItem);
      Apply(index == kEquip);
      return shopCharacter->ReloadLayout(typeEquipment);
    default:
      Log::Error("hello");
  }
}

void ItemSkinShop::Apply(bool isApply) {
  shopCharacter->skinChanger->Change(typeEquipment, isApply ? dataShop.idSkin : kNoItem);
  Animate(*shopCharacter->skinChanger).Punch({0.1f, -0.12f}, 0.35f).Unscaled();
}

// Gold equal to the price is enough, and a refusal leaves the purse and the item as they were. The
// new item goes on the preview, but equipping it is left to the kEquip button.
void ItemSkinShop::Buy() {
  Profile& purse = GameManager::Instance()->Profile;
  if (purse.GetGold() < dataShop.numberCoinUnlock) return shopCharacter->NotifyNotEnoughGold(Owner());
  Unlock();
  purse.AddGold(-dataShop.numberCoinUnlock, fmt::format("shop_skin_{}", NameOf(typeEquipment)));
  Apply(true);
  shopCharacter->ReloadLayout(typeEquipment);
}

// With 3 videos needed and 2 counted, this one makes 3 and unlocks the item. An earlier video just
// raises the count, yet still tries the item on.
void ItemSkinShop::CountVideo() {
  IDataSkin& playerData = *shopCharacter->DataSkin;
  const int watched = playerData.GetVideoSkinCount(typeEquipment, dataShop.idSkin) + 1;
  if (watched >= dataShop.numberVideoUnlock) Unlock();
  playerData.SetVideoSkinCount(typeEquipment, dataShop.idSkin, watched);
  Apply(true);
  shopCharacter->ReloadLayout(typeEquipment);
}

void ItemSkinShop::Unlock() {
  shopCharacter->DataSkin->SetUnlockSkin(typeEquipment, dataShop.idSkin);
  SoundManager::Instance()->PlaySoundReward();
  Animate(*icon).Punch({0.4f, 0.4f}, 0.45f).Unscaled();
}

void ShopContent::OnCreate() { scrollViewController->pageChanged.Add(*this, &ShopContent::ChangeTab); }

// Cells are added but not removed, so entries must not be shorter than at an earlier call, or old
// cells would stay.
void ShopContent::InitContent(const std::vector<DataShop>& entries, bool isRestPosTab) {
  CreateItems(Count(entries));
  for (int i = 0; i < Count(entries); ++i) itemSkins[i]->Init(entries[i], shopCharacter);
  if (isRestPosTab) Reset();
}

// currentIndex goes first, so that a page change reported by the jump finds nothing new in
// ChangeTab. The dots are drawn regardless, as another tab may have used them since.
void ShopContent::Reset() {
  currentIndex = 0;
  scrollViewController->JumpToPage(0);
  DrawDots();
}

void ShopContent::ChangeTab(int page) {
  if (std::exchange(currentIndex, page) != page) DrawDots();
}

void ShopContent::Change(int id) { shopCharacter->skinChanger->Change(typeEquipment, id); }

// Rounds up to whole pages, less one: at six a page, 6 items give 0, 7 give 1 and none gives -1.
int ShopContent::GetPageIndex(int itemCount) const { return (itemCount + pageSize - 1) / pageSize - 1; }

void ShopContent::CreatePages(int count) {
  while (Count(pages) < GetTotalPage(count)) {
    pages.emplace_back(Spawn(pagePrefab, scrollViewController->Content()));
    pages.back()->name = fmt::format("Page_{}", Count(pages));
  }
}

void ShopContent::CreateItems(int count) {
  CreatePages(count);
  for (int i = Count(itemSkins); i < count; ++i) {
    // i + 1 counts this item too: item 6 is the seventh and goes to page index 1. Child(0) is the
    // grid that AddPage puts there.
    ItemSkinShop& cell = Spawn(itemSkinShopPrefab, pages[GetPageIndex(i + 1)]->Child(0));
    cell.Owner().name = fmt::format("Item_{}", i);
    cell.typeEquipment = typeEquipment;
    itemSkins.emplace_back(cell);
  }
}

void ShopContent::DrawDots() { shopCharacter->SetupTabBottom(currentIndex, GetTotalPage(Count(itemSkins))); }

namespace {

Object& AddPage(Object& parent) {
  Object& page = parent.Add("Page");
  // Three columns by two rows hold six cells, which must agree with pageSize.
  page.Add("grid").Size(3 * kCellSize.x + 2 * 8, 2 * kCellSize.y + 8).With<Layout>(3, 8).align = kTopLeft;
  return page;
}

// Its label and its badge follow its width, which ShowButtons sets.
Label& AddCellButton(ItemSkinShop& cell, std::string name, std::string text, Hue hue,
                     const char* badge = nullptr) {
  Object& object = cell.Owner().Add(std::move(name)).Anchor(kBottom).At(0, 74);
  cell.listBtnBehavior.emplace_back(TextButton(object, std::move(text), hue, kButtonRow));
  if (badge)
    object.Add("badge").Anchor(kTopLeft).At(24, -6).Size(60, 60).With<Image>(badge, Image::Fit::Contain);
  return *object.Find("txtLabel")->Stretch().Size(-32, -30).Get<Label>();
}

ItemSkinShop& AddCell(Object& parent) {
  Object& root = parent.Add("Item").Size(kCellSize);
  auto& cell = root.With<ItemSkinShop>();
  cell.ImgBg = root.With<Image>("ui/slot");
  Object& view = root.Add("btnView").At(0, 60).Size(290, 220);
  cell.btnView = Clickable(view);
  cell.icon = view.Add("icon").Size(240, 176).With<Image>(Sprite(), Image::Fit::Contain);
  // These five calls must keep the order of Behaviour, since each appends to the list that the
  // enum indexes.
  AddCellButton(cell, "btnUnlockSpin", "SPIN", Hue::Red, "rewards/icon_wheel");
  cell.txtCoin = AddCellButton(cell, "btnUnlockCoin", "", Hue::Green, "ui/coin");
  cell.txtVideo = AddCellButton(cell, "btnUnlockVideo", "", Hue::Yellow, "ui/video_badge");
  AddCellButton(cell, "btnTakeOff", "TAKE OFF", Hue::Grey);
  AddCellButton(cell, "btnEquip", "WEAR", Hue::Blue);
  return cell;
}

}  // namespace

// shopCharacter is left for InitContents to set, and no cells are made before InitContent.
ShopContent& AddShopContent(Object& object, TypeEquipment type) {
  auto& content = object.With<ShopContent>();
  content.typeEquipment = type;
  content.scrollViewController = object.With<ScrollSnap>();
  content.pagePrefab = AddPage;
  content.itemSkinShopPrefab = AddCell;
  return content;
}

}  // namespace Pelquin::UI::Shop
