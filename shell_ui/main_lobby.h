#pragma once

#include <vector>

#include "core/equipment.h"
#include "engine/render/sprite.h"
#include "shell_ui/ui_canvas.h"

class Image;

class IconMainMenu : public Component {
 public:
  Ref<Image> icon;

  void Setup(Sprite sprite);
  void Move() {}  // the strip moves them all as one
};

// An endless strip of pictures that steps one place to the right every second and a half. The icons are
// listed from the right; the third is in the middle, and larger.
class MoveIconMainMenu : public Component {
 public:
  std::vector<Ref<IconMainMenu>> listIcons;
  std::vector<Sprite> listSpriteIcons;
  Ref<Object> rectParent;

  void OnStart() override;

 private:
  void Step();
  void Recycle();
  Sprite NextSprite();

  float offSetX = 0;  // between two icons
  int indexIcon = 0;
};

namespace Pelquin::UI {

// The main screen while the main-stream switch is off. The top bar of the level list calls its doors too.
class UiMainLobby : public UICanvas {
 public:
  Ref<Button> btnHide;  // Play
  Ref<Button> btnChooseLevel;
  Ref<Object> objTut;

  void Show(bool isShown, bool isShowAni = true) override;
  Ref<Button> BtnPlay() const { return btnHide; }
  void ActiveMainLobby() { Show(true, true); }
  void ShowAniHide() { Show(false, true); }
  void Init() { btnHide->SetActive(true); }
  void SetLayoutKey() {}  // only the chest popup shows keys

  void OnClickBtnSpin();
  void OnClickShopSkin();
  void OnClickBtnGift();  // a video, for gold or now and then something to wear
  void Hack();

  // Whether ten minutes have passed since the last gift; if so, they start again.
  bool IsShowGift();

  void OnCreate() override;

 private:
  void OnClickBtnPlay();
  void OnClickBtnChooseLevel();
  void OnRewardGift();
  bool GiveItem(TypeEquipment type);

  bool isFistOpen = false;  // the next gift is an item for sure
};

UiMainLobby& AddMainLobby(Object& canvas);

}  // namespace Pelquin::UI
