#pragma once

#include <vector>

#include "core/level_name.h"
#include "engine/scene/templates.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;
class RecyclingList;

namespace Pelquin {

// The scrolling cards of the level list, two to a row. A second one destroys itself.
class UIChooseLevelOnly : public Component {
 public:
  static Ref<UIChooseLevelOnly> Ins();

  Ref<RecyclingList> scroller;
  Template<> CellviewPrefab;  // a row, with a CellViewCustom
  LEVEL_NAME LevelHot{};
  std::vector<LEVEL_NAME> LevelNew;

  int Length() const;  // the number of cards
  int NumberOfRowCell() const { return (Length() + 1) / 2; }
  int GetNumberOfCells() const { return NumberOfRowCell(); }
  static float GetCellViewSize(int) { return 431; }
  static void GetCellView(Object& row, int dataIndex);  // fills a row, new or recycled

  void Init() {}    // its start loads it
  void LoadData();  // fills the rows afresh, scrolled to the top
  void Show(bool isShow) { SetActive(isShow); }

  void OnCreate() override;
  void OnStart() override { LoadData(); }
};

// One card; a tap starts its game in normal mode.
class ItemChooseLevel : public Component {
 public:
  static bool IsTutTap();  // some card has been tapped before

  LEVEL_NAME LevelName{};
  Ref<Button> btnChoose;
  Ref<Image> iconBtn;
  Ref<Label> txtNameGame;
  Ref<Object> ObjHot;
  Ref<Object> ObjNew;
  Ref<Object> ObjHand;

  void Init(const UIChooseLevelOnly& list, int numChoose, int position);

  void OnCreate() override;
  void OnEnable() override { ShowHand(); }

 private:
  void ShowHand();
  void OnClickChoose();

  int numBtn = 0;  // the position in the list
};

}  // namespace Pelquin

// One row of cards.
class CellViewCustom : public Component {
 public:
  Ref<Pelquin::ItemChooseLevel> rowCellViews1;
  Ref<Pelquin::ItemChooseLevel> rowCellViews2;

  void SetData(int index);
};

// The level list: every game, and the way into the challenge. It is the main screen while the main-stream
// switch is on; otherwise it stops time for as long as it is open.
class UIChooseLevel : public UICanvas {
 public:
  static Event<>& A_updatePosBottom();  // raised at every opening, which asks for a fresh banner

  Ref<Pelquin::UIChooseLevelOnly> UIChooseItem;
  Ref<Button> btnPlayChallenge;
  Ref<Button> btnBack;
  Ref<Object> objNotiChallenge;
  Ref<Label> txtChallengeStep;
  Ref<Object> objShield;  // takes the second half of a double tap on the button that led here

  void Show(bool isShown, bool isShowAni = true) override;
  void OnClickChallenge();
  void OnClickBtnPlay();
  void OnClickBtnBack();

  void OnCreate() override;

 private:
  bool hasStoppedTime_ = false;
};

UIChooseLevel& AddLevelList(Object& canvas);
