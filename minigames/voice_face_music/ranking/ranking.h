#pragma once

#include <vector>

#include "minigames/cast/cast.h"
#include "shell_ui/kit/level_kit.h"

// Ten creatures of the cast come up one at a time from a short roulette, and the player gives each a place
// from 1 to 10 that is still free. Placing the last one wins; there is no loss and no clock.
namespace Setrin::Minigame::BrainRot::Ranking {

void BuildScene(Scene& scene);

class RankingSlot : public Component {
 public:
  Ref<Image> slotImage;
  Ref<Button> button;
  Ref<Label> txtSlotText;
  Ref<Label> txtName;  // of the one placed
  bool IsUsed = false;

  void Init(int defaultText, std::function<void()> onClick);
  void SetCharacterImage(const Sprite& characterSprite);
  void SetCharacterName(const std::string& name) { txtName->text = name; }
  void Disable() { button->interactable = false; }
  void Enable() { button->interactable = true; }
  void SetUsed() { IsUsed = true; }
};

class BrainRotGameManager : public Component {
 public:
  static constexpr const char* kFirstPlayKey = "isFirstPlayRanking";
  static constexpr int kSlots = 10;

  Ref<Pelquin::LevelKit> kit;
  Ref<Image> currentCharacterImage;
  Ref<Label> characterNameText;
  Ref<Object> rankingSlotsParent;
  Template<RankingSlot> rankingSlotPrefab;
  const Pelquin::Cast* characterData = nullptr;
  std::vector<int> presetCharacterIndices;
  bool isFirstPlay = false;
  std::vector<const Pelquin::Creature*> charactersToRank;
  int currentCharacterIndex = 0;
  std::vector<Ref<RankingSlot>> rankingSlots;
  Ref<Object> objFinger;
  float duration = 1.25f;
  float interval = 0.16f;
  bool revealing = false;  // the roulette runs, and no slot takes a tap

  void OnRankChosen(int rankIndex);
  void ShowNextCharacter();
  void InitRankingSlots();
  void PrepareCharacters();
  void PrepareRandomCharacters();
  void DisableAllRankButtons();
  void EnableAllUnusedRankButtons();
  void EndShow();
  void WinLevel();

  void OnStart() override;
  void OnDestroy() override;

 private:
  Routine Reveal();
};

}  // namespace Setrin::Minigame::BrainRot::Ranking
