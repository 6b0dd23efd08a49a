#pragma once

#include <array>
#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/touchable.h"
#include "minigames/puzzles/drop_merge/theme.h"

namespace Pelquin::Merge {

// Free play's boosters and its reset button. Each booster is free once a day, and then costs a video.
class UIBoosterFruits : public Component {
 public:
  Ref<Button> btnDeleteFruits;
  Ref<Button> btnDeleteOnly1;
  Ref<Button> btnUpSizeFruits;
  Ref<Button> btnVibraAll;
  Ref<Button> btnReset;
  std::array<Ref<Object>, kBoosterCount> objVideo;  // by Booster
  std::array<Ref<Object>, kBoosterCount> objFree;
  Ref<TweenPlayer> objTextNoFruits;

  // Gives back a booster whose effect could not be had: its next use is free.
  void Refund(Booster booster);

  void OnCreate() override;
  void OnStart() override { Init(); }

 private:
  void Init();
  void CheckNewDay();
  static std::string GetTimeLoginFruitMerge();
  static void SetTimeLoginOneLine(std::string time);
  void SetIsVideo(int index, bool isSpent);
  void Press(Booster booster);

  void OnClickBtnDeleteFruits() { Press(Booster::DeleteSmall); }
  void OnClickBtnDeleteOnly1() { Press(Booster::DeleteOne); }
  void OnClickUpSizeFruits() { Press(Booster::UpSize); }
  void OnClickBtnVibraAll() { Press(Booster::Vibra); }
  void OnClickBtnReset();

  std::array<bool, kBoosterCount> isVideo{};  // today's free use is spent
};

// Hidden, along the bottom of the canvas.
UIBoosterFruits& AddBoosterBar(Object& canvas);

}  // namespace Pelquin::Merge
