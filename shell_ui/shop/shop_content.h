#pragma once

#include <vector>

#include "core/equipment.h"
#include "engine/scene/templates.h"

class Button;
class Image;
class Label;
class ScrollSnap;

namespace Pelquin::UI::Shop {

class ShopCharacter;

// One item's cell, with a button for each thing that can be done with it now.
class ItemSkinShop : public Component {
 public:
  enum Behaviour { kSpin, kBuy, kWatch, kTakeOff, kEquip };

  TypeEquipment typeEquipment{};
  Ref<Image> ImgBg;
  Ref<Image> icon;
  std::vector<Ref<Button>> listBtnBehavior;  // by Behaviour
  Ref<Button> btnView;
  Ref<Label> txtVideo;
  Ref<Label> txtCoin;

  virtual void Init(const DataShop& entry, ShopCharacter& screen);
  virtual void OnClickBtnView() { Apply(true); }
  virtual void OnClickBtnBehaviour(int index);
  void Apply(bool isApply);  // on the preview only

  void OnCreate() override;

 private:
  void ShowButtons(const std::vector<Behaviour>& offered);
  void Buy();
  void CountVideo();
  void Unlock();

  DataShop dataShop;
  Ref<ShopCharacter> shopCharacter;
};

// One tab's panel: the items of a type, on pages that are swiped through.
class ShopContent : public Component {
 public:
  TypeEquipment typeEquipment{};
  int pageSize = 6;
  Template<> pagePrefab;
  Template<ItemSkinShop> itemSkinShopPrefab;
  Ref<ScrollSnap> scrollViewController;
  Ref<ShopCharacter> shopCharacter;

  // Makes the cells that are missing, and redraws them all.
  virtual void InitContent(const std::vector<DataShop>& entries, bool isRestPosTab);
  void Reset();  // to the first page
  void ChangeTab(int page);
  void Change(int id);  // tries that item on

  int GetPageIndex(int itemCount) const;  // of the last of so many items; -1 for none
  int GetTotalPage(int itemCount) const { return GetPageIndex(itemCount) + 1; }

  void OnCreate() override;

 private:
  void CreatePages(int count);  // for so many items
  void CreateItems(int count);
  void DrawDots();

  std::vector<Ref<Object>> pages;
  std::vector<Ref<ItemSkinShop>> itemSkins;
  int currentIndex = 0;
};

ShopContent& AddShopContent(Object& object, TypeEquipment type);

}  // namespace Pelquin::UI::Shop
