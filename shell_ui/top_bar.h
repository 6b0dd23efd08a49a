#pragma once

#include "core/player_data_manager.h"
#include "engine/tween/tween.h"

class Button;
class Label;

namespace Pelquin::UI {

inline constexpr float kTopBarHeight = 190;

// Shows the player's gold, and counts to the new amount when it changes.
class UiTop : public Component {
 public:
  Ref<Label> txtGold;
  Ref<Object> transCoin;
  Ref<Label> txtChange;  // floats off with the difference

  void UpdateUIHaveAnim(TypeItem type);
  void UpdateUiGold(TypeItem type);  // at once
  void UpdateLayoutKey(bool) {}      // only the chest popup shows keys
  void SetTextCoin(int coin);
  void PlayAnimationScale(Object& object);

  void OnCreate() override;
  void OnEnable() override { UpdateUiGold(TypeItem::Coin); }

 private:
  void ShowGold(int gold);
  void FloatChange(int64_t change);

  Tween tweenCoin;
  int tmpCoin = 0;  // as shown
  int target_ = 0;
};

// The gold alone, in the top left corner of a screen.
UiTop& AddPurse(Object& screen);

// The gold on the left, and on the right the close button, which is returned.
Button& AddPageCorners(Object& screen);

// A main screen's bar: the gold, and the ways to the gift, the wheel, the shop and the settings.
void AddTopBar(Object& screen);

}  // namespace Pelquin::UI
