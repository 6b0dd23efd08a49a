#pragma once

#include <vector>

#include "engine/engine.h"
#include "shell_ui/kit/two_offer_popup.h"
#include "shell_ui/ui_canvas.h"

namespace Pelquin::DoReMi {

inline constexpr const char* kThemePlacement = "video_theme_doremi";

// Sing or tap, or go home.
class UIChooseModeDoReMi : public UICanvas {
 public:
  Ref<Button> BtnVoice;
  Ref<Button> BtnTapTap;
  Ref<Button> BtnBackHome;
  Ref<Object> objWarning;  // the microphone was refused

  void InitializeMicroPhone();
  void AskMicroPhonePermission();

  void OnStart() override;

 private:
  void OnVoice();
  void OnTapTap();
  void OnBackHome();
  Routine PermissionGranted();
};

// Two other themes before a run: free the first time, for a video later.
class UIChooseSkinDoReMi : public TwoOfferPopup {
 public:
  std::vector<Sprite> spriteSkin;  // a preview for each theme, as the theme switcher orders them
  int numThemeOne = 0;
  int numThemeTwo = 0;
  bool isFree = false;

  void Init(int numThemeNow, bool isFree);
  void ChangeThemeAll(int numChange);
  void BackTurnOff();

  void OnBackPressed() override;
  void OnCreate() override;

 private:
  void OnChosen(int index) override;
};

// The looping picture of how tap mode works: tap to bring the ball up, hold, let go.
class TutDoreMi : public Component {
 public:
  static constexpr float kBallLow = -483.2f;

  Ref<Object> objFinger1;  // pressing
  Ref<Object> objFinger2;  // lifted
  Tween doVibra;
  Ref<Object> pointBall;
  Ref<Particles> fxTouch;
  Ref<Label> txtTut;

  void Init();
  void ChangeFinger(bool isOn);

 private:
  Routine Loop();

  Task loop_;
};

}  // namespace Pelquin::DoReMi
