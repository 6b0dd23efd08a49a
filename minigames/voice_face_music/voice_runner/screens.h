#pragma once

#include <vector>

#include "engine/engine.h"
#include "minigames/voice_face_music/voice_runner/items.h"
#include "shell_ui/kit/two_offer_popup.h"

class UIGameWin;

// Before a level, offers two other themes for it.
class AnimalSoundThemeSelect : public Pelquin::TwoOfferPopup {
 public:
  std::vector<Sprite> spriteSkin;  // by theme
  int numThemeTrial = 0;

  // The first offer is free and always the same. Later ones cost a video, and differ from the level's theme
  // and from the offer before.
  void Init(int numThemeNow, bool isFree);
  void ChangeThemeAll(int theme);
  void OnClickBtnTrial();
  void BackTurnOff() { Show(false, false); }
  bool GetTrial() const { return false; }

  // It opens with a flourish but closes at once.
  void Show(bool isShown, bool) override { TwoOfferPopup::Show(isShown, isShown); }

 private:
  void OnChosen(int index) override { ChangeThemeAll(index); }
};

namespace Minigame::Kovra {

inline constexpr const char* kThemePlacement = "video_AS_mode_select";

// A button that switches straight to one theme: free the first time, and afterwards for a video.
class AnimalSoundThemeElement : public Component {
 public:
  Ref<Image> iconDisplay;
  Ref<Image> adsIcon;
  Ref<Button> button;
  ASGameMode targetMode{};

  void SetUp(ASGameMode mode, const Sprite& sprite);
  void Select();
  void SendReward();

  void OnStart() override;
};

class AnimalGaugeElement : public Component {
 public:
  Ref<Object> spriteHolder;
  Ref<Image> spriteDisplay;
  Ref<Label> textDisplay;
  Ref<Image> plate;

  void SetUp(const AnimalSoundData& item);
  void SetPicked(bool picked);
};

// The loudness bar, and above it the items that it picks from.
class AnimalSoundGauge : public Component {
 public:
  Ref<Image> displayBar;
  std::vector<Ref<AnimalGaugeElement>> animalElements;

  // The bar's fill for a gauge value; item k is picked around the value k + 1.
  static constexpr float FillAt(float value, int items) { return (value - 0.35f) / items; }

  void SetAnimalElements(const Items& items);
  void UpdateValue(float value) { displayBar->fill = Clamp01(value); }
};

class AnimalSoundUIControl : public Component {
 public:
  Ref<Button> backBtn;
  Ref<Button> startBtn;
  Ref<UIGameWin> uiWin;
  Ref<Label> levelDisplay;
  Ref<Object> warningMessage;  // the permission was refused
  Ref<AnimalSoundGauge> soundGauge;
  Ref<AnimalSoundThemeSelect> themeSelect;
  Ref<AnimalSoundThemeElement> themeElement;  // optional

  void SetLevel(int level) { levelDisplay->text = fmt::format("LEVEL {}", level); }
  void SwitchIngame();
  void EndVisual() { backBtn->SetActive(false); }
  void StartGame();
  void OnClickBtnBackChoose();
  void ShowWarning(bool isShown) { warningMessage->SetActive(isShown); }
  void ShowUIWin();

  void OnStart() override;
};

}  // namespace Minigame::Kovra
