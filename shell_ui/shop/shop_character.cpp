/*
 * Builds the shop screen and moves between its tabs. AddShop makes the objects and loads the
 * catalogue, but the cells come with Configure, which stores the player's data and fills the
 * panels. A later showing goes through Init back to the first tab, and ActiveContentTab swaps
 * panels, redraws the chosen one and resets its page. tabs and contents run in parallel, one index
 * naming a tab and its panel, while the panels share the page dots and the mascot.
 */
#include "shell_ui/shop/shop_character.h"

#include "engine/render/particles.h"
#include "engine/render/sprite_view.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "shell_ui/decor.h"
#include "shell_ui/mascot.h"
#include "shell_ui/shop/shop_content.h"
#include "shell_ui/style.h"
#include "shell_ui/top_bar.h"

namespace Pelquin::UI::Shop {

// Removing the screen's handler first keeps a repeated Init from making one click act twice. The
// index is read once, here, so the tabs must already stand in the order of contents.
void ShopTab::Init(ShopCharacter& screen) {
  btnTab->clicked.Remove(screen);
  btnTab->clicked.Add(screen, [&screen, index = Owner().SiblingIndex()] { screen.ActiveContentTab(index); });
}

void ShopTab::Draw(bool isActive) {
  isActive_ = isActive;
  imgButton->sprite = isActive ? "ui/button_yellow" : "ui/button_blue";
  Owner().SetY(isActive ? 14 : 0);
}

void PageIndicator::Setup(bool isActiveTab) { imgIcon->color = isActiveTab ? kViolet : Color::Hex(0xd9d0e3); }

void ShopCharacter::Configure(IDataSkin& dataSkin, const Pelquin::DataTextureSkin& dataTextureSkin) {
  DataSkin = &dataSkin;
  DataTextureSkin = &dataTextureSkin;
  InitContents();
}

// A panel needs shopCharacter before InitContent, since its cells read the player's data through
// it.
void ShopCharacter::InitContents() {
  for (ShopContent& content : contents) {
    content.shopCharacter = this;
    content.InitContent(dataShopSkin.GetDataShop(content.typeEquipment), true);
  }
  for (ShopTab& tab : tabs) {
    tab.Init(*this);
    tab.DisableTab();
  }
  ActiveContentTab(0);
}

void ShopCharacter::Show(bool isShown, bool isShowAni) {
  UICanvas::Show(isShown, isShowAni);
  if (isShow) Init();
}

void ShopCharacter::Init() {
  tabs.front()->DisableTab();  // or it would stay as it was left
  ActiveContentTab(0);
  skinChanger->Init();
}

// All the cells of the type are filled again, because equipping one item also changes the button
// of the one worn before.
void ShopCharacter::ReloadLayout(TypeEquipment type) {
  for (ShopContent& content : contents) {
    if (content.typeEquipment == type) content.InitContent(dataShopSkin.GetDataShop(type), false);
  }
}

void ShopCharacter::ActiveContentTab(int index) {
  // A tap on the open tab changes nothing, its page included. Init and InitContents disable the
  // first tab beforehand to get past this test.
  if (tabs.at(index)->IsActive()) return;
  for (int i = 0; i < Count(contents); ++i) {
    contents[i]->SetActive(i == index);
    i == index ? tabs[i]->ActiveTab() : tabs[i]->DisableTab();
  }
  // The wheel or the gift may have unlocked something since it was last shown.
  ReloadLayout(contents[index]->typeEquipment);
  contents[index]->Reset();
}

// With 14 items at six a page, countTab is 3: dots 0 to 2 show and the rest are hidden.
void ShopCharacter::SetupTabBottom(int currentTab, int countTab) {
  for (int i = 0; i < Count(listObjTabBottom); ++i) {
    listObjTabBottom[i]->SetActive(i < countTab);
    listObjTabBottom[i]->Setup(i == currentTab);
  }
}

// One notice serves all the cells: it moves under the one tapped, and its alpha and old tweens are
// reset so that another tap starts it afresh. It stays solid for 0.75 seconds and fades over the
// next 0.75, while the rise takes the whole 1.5.
void ShopCharacter::NotifyNotEnoughGold(Object& over) {
  Object& notice = notEnoughGold->Owner().SetParent(over, Object::Keep::Local).At(0, 0, 0).SetActive(true);
  notEnoughGold->alpha = 1;
  Animate(notice).Kill();
  Animate(notice).Fade(0, 0.75f).Delay(0.75f).Eased(Ease::OutQuad).Unscaled();
  Animate(notice).MoveY(50, 1.5f).Eased(Ease::OutSine).Unscaled();
}

namespace {

constexpr float kPanelHeight = 840;
// A tab with more pages than this would have pages without a dot.
constexpr int kMostPages = 5;

void AddPreview(Object& stage, ShopCharacter& shop) {
  AddRays(stage, 1500, kWhite.WithAlpha(0.7f)).At(0, 230);
  stage.Add("podium").At(-40, 0).SetScale(1.15f).With<Image>("rewards/podium");
  shop.skinChanger = AddMascot(stage.Add("Mascot").At(20, 4).SetScale(0.95f));
  stage.Add("glitter").At(0, 260).With<Particles>("screens/glitter").playOnEnable = true;
}

void AddShelves(Object& root, ShopCharacter& shop, Gradient& wallpaper) {
  Object& tabs = root.Add("tabs").Anchor(kTop).At(0, 44);
  Image& shelves = Panel(root.Add("panel"), root.SizeSet());
  HideUnder(shelves, wallpaper);
  Object& panel = shelves.Owner();
  for (const auto& [type, title] : {std::pair{TypeEquipment::Hat, "HATS"},
                                    {TypeEquipment::Skin, "SKINS"},
                                    {TypeEquipment::Mask, "MASKS"},
                                    {TypeEquipment::Pet, "PETS"}}) {
    // Count(shop.tabs) is the number made so far, so the four tabs land at -357, -119, 119 and
    // 357.
    Object& object = tabs.Add(fmt::format("tab{}", NameOf(type))).At((Count(shop.tabs) - 1.5f) * 238, 0);
    auto& tab = object.With<ShopTab>();
    tab.btnTab = TextButton(object, title, Hue::Blue, {236, 140});
    tab.imgButton = object.Get<Image>();
    shop.tabs.emplace_back(tab);
    Object& shelf =
        panel.Add(fmt::format("content{}", NameOf(type))).At(0, 24).Size(root.SizeSet() - Vec2(24, 100));
    shop.contents.emplace_back(AddShopContent(shelf, type));
  }

  Object& dots = panel.Add("dots").Anchor(kBottom).At(0, 54).Size(400, 30);
  dots.With<Layout>(Layout::kRow, 18);
  for (int i = 0; i < kMostPages; ++i) {
    Object& dot = dots.Add("PageIndicator").Size(30, 30);
    auto& indicator = dot.With<PageIndicator>();
    indicator.imgIcon = dot.With<Image>("ui/dot");
    shop.listObjTabBottom.emplace_back(indicator);
  }
}

}  // namespace

ShopCharacter& AddShop(Object& canvas) {
  Object& root = AddScreen(canvas, "ShopCharacter");
  auto& shop = root.With<ShopCharacter>();
  shop.dataShopSkin = LoadData<DataShopSkin>("shop");
  shop.closesOnUnscaledTime = true;
  Gradient& wallpaper = AddWallpaper(root, Color::Hex(0xff9ec4), Color::Hex(0xffc93c));
  AddPreview(PopIn(root.Add("preview").Anchor({0.5f, 0.45f}).At(0, 420)), shop);
  // Half the height is added because the position is the centre's: the lower edge then lies 10
  // above the banner's height.
  AddShelves(SlideIn(root.Add("shelves")
                         .Anchor(kBottom)
                         .At(0, kBannerHeight + 10 + kPanelHeight / 2)
                         .Size(1040, kPanelHeight),
                     {0, -700}),
             shop, wallpaper);

  Object& notice = root.Add("notEnoughGold").Size(300, 150).Hidden();
  shop.notEnoughGold = notice.With<Group>();
  notice.With<Image>("ui/button_red");
  notice.Add("text").At(0, 8).Size(260, 104).With<Label>("Not enough\ngold!", Outlined(48));
  AddPageCorners(root).clicked.Add(shop, &ShopCharacter::OnBackPressed);
  return shop;
}

}  // namespace Pelquin::UI::Shop
