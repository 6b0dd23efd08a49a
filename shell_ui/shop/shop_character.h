#pragma once

#include <vector>

#include "core/equipment.h"
#include "shell_ui/ui_canvas.h"

class Group;
class Image;

namespace Pelquin {
class SkinChanger;
}

namespace Pelquin::UI::Shop {

class ShopCharacter;
class ShopContent;

// Its place among its siblings is the index of the panel that it shows.
class ShopTab : public Component {
 public:
  Ref<Button> btnTab;
  Ref<Image> imgButton;

  bool IsActive() const { return isActive_; }
  void Init(ShopCharacter& screen);
  void ActiveTab() { Draw(true); }
  void DisableTab() { Draw(false); }

 private:
  void Draw(bool isActive);

  bool isActive_ = false;
};

// One of the dots under the pages.
class PageIndicator : public Component {
 public:
  Ref<Image> imgIcon;

  void Setup(bool isActiveTab);
};

// The shop: a tab of pages for each type of equipment, under a character that tries things on.
class ShopCharacter : public UICanvas {
 public:
  std::vector<Ref<ShopContent>> contents;
  std::vector<Ref<ShopTab>> tabs;
  std::vector<Ref<PageIndicator>> listObjTabBottom;
  Ref<SkinChanger> skinChanger;
  Ref<Group> notEnoughGold;
  DataShopSkin dataShopSkin;

  // Both last for the run.
  IDataSkin* DataSkin = nullptr;
  const Pelquin::DataTextureSkin* DataTextureSkin = nullptr;

  // Fills the shop; it must come before the first showing.
  void Configure(IDataSkin& dataSkin, const Pelquin::DataTextureSkin& dataTextureSkin);

  void Show(bool isShown, bool isShowAni = true) override;
  void Init();  // the first page of the first tab, and the preview in what is equipped
  void ReloadLayout(TypeEquipment type);  // keeps the page
  void ActiveContentTab(int index);
  void SetupTabBottom(int currentTab, int countTab);
  void NotifyNotEnoughGold(Object& over);

 private:
  void InitContents();
};

ShopCharacter& AddShop(Object& canvas);

}  // namespace Pelquin::UI::Shop
