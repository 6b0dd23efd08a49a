#pragma once

#include <array>
#include <vector>

#include "engine/render/text.h"
#include "engine/ui/scroll_view.h"
#include "minigames/runner_physics/nest_hopper/player_skin_changer.h"

namespace Glimer::Minigame::HoriEndless {

struct DataMiniShop {
  TypeSkin typeSkin = TypeSkin::ORIGINAL;
  TypeSpecialItem typeSpecialItem = TypeSpecialItem::BUNDLE;  // what it costs; BUNDLE is a video
  int numberItemToUnlock = 0;
  JSON_FIELDS(typeSkin, typeSpecialItem, numberItemToUnlock)
};

struct D_MiniShop {
  std::vector<DataMiniShop> arrItems;  // two or more
  JSON_FIELDS(arrItems)
};

enum class TypeButtonBehavior { SELECT, SELECTED, PURCHASE, NO_ADS_BUNDLE };

class ItemMiniShop : public Component {
 public:
  Ref<PlayerSkinChanger> skinChanger;
  TypeSkin typeSkin = TypeSkin::ORIGINAL;

  void Display(TypeSkin skin) { skinChanger->ChangeSkin(typeSkin = skin); }
};

// A row of skins that settles on one, with a button to wear it or to get it.
class MiniShop : public Component {
 public:
  Ref<Label> txtPumpkin;
  Ref<Object> pumpkinCurrencyHolder;
  Ref<ScrollView> scrollBar;
  Ref<Button> btnPrev;
  Ref<Button> btnNext;
  Ref<Label> txtPumpkinPrice;
  Ref<Label> txtName;
  const D_MiniShop* dataShop = nullptr;  // the scene's
  std::array<Ref<Button>, 4> arrBtn;     // by TypeButtonBehavior
  std::vector<Ref<ItemMiniShop>> arrItems;
  int currentIndex = 0;

  void Initialize();

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override { UpdateButton(); }

 private:
  const DataMiniShop& Current() const { return dataShop->arrItems.at(currentIndex); }
  int LastIndex() const { return Count(dataShop->arrItems) - 1; }
  void GoTo(int index);
  void Refresh();
  void UpdateButton();
  void OnClickBtnBehaviour(TypeButtonBehavior behavior);
  void OnClickBtnNext() { GoTo(currentIndex + 1); }
  void OnClickBtnPrev() { GoTo(currentIndex - 1); }

  float scrollPos = 0;  // 0..1 along the row
  float distance = 0;   // between two stops of it
};

// 860 wide and 700 high, about the object's position.
MiniShop& AddMiniShop(Object& object, const D_MiniShop& dataShop, const D_SkinInfoScreamChicken& dataSkin);

}  // namespace Glimer::Minigame::HoriEndless
