#pragma once

#include "shell_ui/ui_canvas.h"

class BtnCamera;
class Image;
class Label;
class TweenPlayer;

// Over a challenge level: its number, Home, the level list and a skip for a video.
class UIInGameChallenge : public UICanvas {
 public:
  Ref<Button> btnLevel;
  Ref<Button> btnHome;
  Ref<Button> btnSkip;
  Ref<Label> txtLevel;

  void Show(bool isShown, bool isShowAni = true) override;
  void Init();
  void TurnOnOffUI(bool isOn);
  void ShowTxtLevel(bool isShowText);

  void OnCreate() override;

 private:
  void OnClickLevel();
  void OnClickHome();
  void OnClickSkip();
};

// Over a level in normal mode: Home, and a jump to the next game of the list.
class UIInGameNormal : public UICanvas {
 public:
  Ref<Button> btnHome;
  Ref<Button> btnNextLevel;
  Ref<Image> iconNextLevel;
  Ref<TweenPlayer> doScaleBtnNext;
  Ref<BtnCamera> btnCamera;

  void Show(bool isShown, bool isShowAni = true) override;
  void SetupNextLevel();
  void TurnOnOffUI(bool isOn);
  void ShowCamera(bool isShowButton);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnClickHome();
  void OnClickNextLevel();

  int levelNext = 0;         // a position in the list
  bool isNextLevel = false;  // Next works once an opening
};

UIInGameChallenge& AddChallengeOverlay(Object& canvas);
UIInGameNormal& AddNormalOverlay(Object& canvas);
