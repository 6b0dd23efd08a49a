#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/touchable.h"

namespace Pelquin {

class UIChooseItem;

// One button of a chooser strip.
class ItemChoose : public Component {
 public:
  Ref<Button> btnChoose;
  Ref<Image> iconBtn;
  Ref<Image> iconBG;
  Ref<Object> objVideo;  // the lock badge; optional
  Event<> ActionTouchBtn;

  void Init(int index, const Sprite& icon, bool isLocked, UIChooseItem& strip, int current);
  void OnClickBtnChoose();

  void OnCreate() override;

 private:
  void Choose();

  bool isVideo = false;
  int numChoose = 0;
  Ref<UIChooseItem> uIChooseItem;
};

// The strip from which free play picks a variant. The choice lives in the game manager, so a replay keeps it.
class UIChooseItem : public Component {
 public:
  std::vector<Ref<ItemChoose>> itemChoose;
  std::vector<Sprite> spriteItem;
  std::array<Sprite, 2> spriteBG;  // normal, selected
  std::vector<bool> isVideo;       // locked until a rewarded video has been watched for it
  std::string stringDataVideo;     // the ad placement, and the prefix of the unlock keys; empty: no locks
  bool isVertical = false;         // uses numChooseVertical, and numbers its buttons from the last

  // Draws the strip, and has `onPick` called after every pick.
  void Init(const std::function<void()>& onPick);
  void ResetUI();
  void Show(bool isShow) { SetActive(isShow); }
  bool GetIsVideo(int index) const;
  std::vector<int> FreeItems() const;  // those that are not locked, in order
  int PlaceOfChoice() const;           // the choice's place among them; -1 while it is locked

  // The game manager's slot for this strip; the first item if that is out of range.
  int Choice() const;
  void SetChoice(int index);
  void Unlock(int index);
};

// What a strip offers, as a game's data has it.
struct ChooserData {
  std::vector<Sprite> icons;
  std::vector<int> locked;  // indices
  std::string placement;
  JSON_FIELDS(icons, locked, placement)
};

// A column of buttons named "item0", "item1"..., each `pitch` high, that hangs from its object's position.
UIChooseItem& AddChooser(Object& parent, const ChooserData& data, bool isVertical, float pitch);

}  // namespace Pelquin
