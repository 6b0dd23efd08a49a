#pragma once

#include <array>
#include <string>
#include <vector>

#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"
#include "shell_ui/kit/two_offer_popup.h"

class UIGameWin;
class UILoseNormal;

namespace Minigame::Kovra {

class FacePuzzleModeSelect;
class FaceSelectUI;

// The level's captions, hearts, buttons and popups.
class FacePuzzleUIControl : public Component {
 public:
  struct DifficultyDisplayData {
    std::string text;
    Color color;
    JSON_FIELDS(text, color)
  };

  Ref<UIGameWin> uiWin;
  Ref<UILoseNormal> uiLose;
  Ref<FacePuzzleModeSelect> modeSelect;
  Ref<FaceSelectUI> faceSelectUI;
  Ref<Label> difficultyDisplay;
  Ref<Label> levelDisplay;
  Ref<Object> camWarning;
  Ref<Label> txtCamWarning;
  std::array<DifficultyDisplayData, kDifficulties> difficultyDisplayData;
  Ref<Button> playBtn;
  Ref<Button> backBtn;
  Ref<Button> classicBtn;  // under the camera's warning: plays classic instead
  std::vector<Ref<TweenPlayer>> heartDisplay;
  Ref<Object> tutorialPanel;

  void SelectMode();
  void Play();
  void PlayClassic();
  void SetLevel(int level);  // below 0: selfie
  void SetDifficulty(Difficulty difficulty);
  void UpdateHeart(int count);  // the hearts from `count` on break
  void ShowLobby();             // a mode is set: its captions, and the way to play or back
  void HideUI();
  void ShowUIIngame();
  void ShowWarning(bool isShown, const std::string& line = {});

  void OnStart() override;
};

// Classic or selfie, until the player has chosen once in the run.
class FacePuzzleModeSelect : public UICanvas {
 public:
  Ref<Button> easyBtn;    // classic
  Ref<Button> normalBtn;  // selfie

  void EnterClassic();
  void EnterSelfie();
  void Return();

  void OnStart() override;
};

// From the second classic level on, offers two other faces for this play: the first pick ever is free, later
// ones cost a video. What it offers never includes the level's own face, and a late video pays only while
// the popup is still open.
class FaceSelectUI : public Pelquin::TwoOfferPopup {
 public:
  static constexpr int kEntries = 2;
  static constexpr const char* kPlacement = "video_FP_face_select";

  std::vector<Sprite> portraits;  // by level
  std::array<int, kEntries> offered{};

  // Needs a level more than it has entries, or it stays closed.
  void Open(int excluded, int levelCount);
  void SelectFace(int level);
  void Close() { Show(false, true); }

 private:
  void OnChosen(int level) override { SelectFace(level); }
};

}  // namespace Minigame::Kovra
