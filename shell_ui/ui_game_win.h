#pragma once

#include "core/shell_data.h"
#include "engine/render/sprite.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;
class Particles;
class UIGameWin;

// Photographs the screen for the win screen.
class ScreenshotToImage : public Component {
 public:
  Ref<UIGameWin> uIGameWin;
  Sprite screenTexture;  // the play without the device's ads, at the screen's size
  Event<const Sprite&> ActTakePhotoDone;

  void CaptureScreenshot() { Start(Capture()); }  // at the end of this frame

 private:
  Routine Capture();
};

// A level's win screen: a photo of the finished play. In the challenge, showing it moves on a step.
class UIGameWin : public UICanvas {
 public:
  Ref<Button> btnNext;
  Ref<Button> btnReplay;
  Ref<Button> btnSavePhoto;
  Ref<Button> btnHome;
  Ref<Button> btnSetting;
  Ref<Object> objUI;  // all that must stay out of the photo
  Ref<Image> Icon;
  Ref<ScreenshotToImage> screenshotToImage;
  Ref<Label> txtLikes;
  Ref<Particles> fxConffeti;
  Ref<Object> txtNotiSaveImage;
  Ref<Button> _buttonFavourite;
  Ref<Image> _iconFavourite;
  Template<> _favourteSpawn;

  void Show(bool isShown, bool isShowAni = true) override;
  void SetTextLikes(int coin);  // counts up to it

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Celebrate();
  void PlaceScreenshot();
  void ShowPhoto(const Sprite& photo);
  void CountChallengeWin();
  void CountNormalWin();
  void ShowLikes(int likes);

  void OnClickNext();
  void OnClickReplay();
  void OnClickHome();
  void OnClickSavePhoto();
  Routine SavePhoto();
  void OnClickFavourite();

  Tween tweenCoin;
  int tmpCoin = 0;
};

// Hidden, and sorted in front of the overlays whatever the order of `canvas`.
UIGameWin& AddGameWin(Object& canvas);
