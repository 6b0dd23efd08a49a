/*
 * Runs the ranking round as a loop of reveal and placement. OnStart makes the slots, picks the
 * creatures and starts Reveal, which shuts the slots, spins through random pictures, shows the
 * real creature and opens the free slots. A tap reaches OnRankChosen, which fills the slot,
 * advances currentCharacterIndex and starts the next reveal, or ends the round after the last
 * creature. The flag revealing, together with the disabled buttons, keeps taps out in between.
 */
#include "minigames/voice_face_music/ranking/ranking.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/storage/store.h"
#include "shell_ui/device_camera.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

namespace Setrin::Minigame::BrainRot::Ranking {

using Pelquin::Creature;

// Takes a rank counted from 0 and shows it from 1. Old handlers are cleared first, so a second
// Init does not make one tap count twice.
void RankingSlot::Init(int defaultText, std::function<void()> onClick) {
  slotImage->Owner().SetActive(false);
  txtName->text = "";
  txtSlotText->text = std::to_string(defaultText + 1);
  button->clicked.Clear();
  button->clicked.Add(*this, std::move(onClick));
}

void RankingSlot::SetCharacterImage(const Sprite& characterSprite) {
  slotImage->sprite = characterSprite;
  slotImage->Owner().SetActive(true);
  Animate(slotImage->Owner()).Scale(0, 0.3f).From().Eased(Ease::OutBack);
  Animate(*txtSlotText).Punch(Vec2(0.3f), 0.3f);
}

void BrainRotGameManager::OnStart() {
  // Read before PrepareCharacters, which chooses between the preset and a random line-up by it.
  isFirstPlay = Store::GetInt(kFirstPlayKey) == 0;
  InitRankingSlots();
  PrepareCharacters();
  ShowNextCharacter();
  Pelquin::GameManager::Instance()->deviceCamera->Init();
}

void BrainRotGameManager::OnDestroy() {
  if (const auto game = Pelquin::GameManager::Instance(); game && game->deviceCamera)
    game->deviceCamera->TurnOff();
}

void BrainRotGameManager::InitRankingSlots() {
  for (int i = 0; i < kSlots; ++i) {
    RankingSlot& slot = rankingSlotPrefab(*rankingSlotsParent);
    slot.Init(i, [this, i] { OnRankChosen(i); });
    rankingSlots.emplace_back(slot);
  }
}

// The presets serve only a first play, and only if at least kSlots are listed. That count is taken
// before bad indices are skipped: ten listed with one out of range gives nine creatures, and the
// round ends with a slot still free.
void BrainRotGameManager::PrepareCharacters() {
  const std::vector<Creature>& all = characterData->creatures;
  charactersToRank.clear();
  if (isFirstPlay && Count(presetCharacterIndices) >= kSlots) {
    for (const int index : presetCharacterIndices) {
      if (index < 0 || index >= Count(all)) {
        Log::Warning("Invalid character index: {}", index);
        continue;
      }
      charactersToRank.push_back(&all[index]);
    }
    return;
  }
  PrepareRandomCharacters();
}

void BrainRotGameManager::PrepareRandomCharacters() {
  std::vector<const Creature*> shuffled;
  for (const Creature& creature : characterData->creatures) shuffled.push_back(&creature);
  // Swaps each place with a random one from itself onwards, so places already settled stay put.
  for (int i = 0; i < Count(shuffled); ++i)
    std::swap(shuffled[i], shuffled[Random::Range(i, Count(shuffled))]);
  // Without the minimum, a cast of 7 would be padded with three null pointers.
  shuffled.resize(std::min(Count(shuffled), kSlots));
  charactersToRank = shuffled;
}

void BrainRotGameManager::ShowNextCharacter() { Start(Reveal()); }

Routine BrainRotGameManager::Reveal() {
  if (currentCharacterIndex >= Count(charactersToRank)) co_return;
  revealing = true;
  DisableAllRankButtons();
  co_await Pelquin::Yielders::Get(0.25f);
  kit->soundAll->StopFxSound();
  kit->soundAll->PlayFxSound(0);
  const auto show = [this](const Creature& creature) {
    currentCharacterImage->sprite = creature.sprite;
    characterNameText->text = creature.name;
  };
  // Time is counted in steps of interval, which must be above zero for the loop to end. With 1.25
  // and 0.16 it shows 8 pictures over about 1.28 seconds, drawn from the whole cast, placed
  // creatures included.
  for (float elapsed = 0; elapsed < duration; elapsed += interval) {
    show(Random::Pick(characterData->creatures));
    co_await Pelquin::Yielders::Get(interval);
  }
  const Creature& revealed = *charactersToRank[currentCharacterIndex];
  show(revealed);
  Animate(currentCharacterImage->Owner()).Punch(Vec2(0.25f), 0.4f);
  kit->soundAll->PlayFxSound(Clip(revealed.call));
  if (isFirstPlay && currentCharacterIndex == 0) objFinger->SetActive(true);
  revealing = false;
  EnableAllUnusedRankButtons();
}

void BrainRotGameManager::OnRankChosen(int rankIndex) {
  if (revealing || kit->isDoneGame || currentCharacterIndex >= Count(charactersToRank)) return;
  RankingSlot& slot = *rankingSlots.at(rankIndex);
  if (slot.IsUsed) return;
  // One placement a reveal: the slots stay shut until the next creature is shown.
  DisableAllRankButtons();
  // Set here too, since no reveal follows the last placement and later taps must still be dropped.
  revealing = true;
  Pelquin::SoundManager::Instance()->PlaySoundButton();
  slot.SetCharacterImage(charactersToRank[currentCharacterIndex]->sprite);
  slot.SetCharacterName(charactersToRank[currentCharacterIndex]->name);
  slot.SetUsed();
  ++currentCharacterIndex;
  if (isFirstPlay && currentCharacterIndex == 1) objFinger->SetActive(false);
  if (currentCharacterIndex < Count(charactersToRank)) {
    ShowNextCharacter();
    return;
  }
  EndShow();
  kit->soundAll->PlayFxSound(1);
}

void BrainRotGameManager::DisableAllRankButtons() {
  for (const Ref<RankingSlot>& slot : rankingSlots) slot->Disable();
}

void BrainRotGameManager::EnableAllUnusedRankButtons() {
  for (const Ref<RankingSlot>& slot : rankingSlots) {
    if (!slot->IsUsed) slot->Enable();
  }
}

void BrainRotGameManager::EndShow() {
  currentCharacterImage->Owner().SetActive(false);
  characterNameText->Owner().SetActive(false);
  WinLevel();
}

void BrainRotGameManager::WinLevel() {
  // If Win returns false the stored flag stays as it was, so the presets remain in use until a win
  // is accepted.
  if (!kit->Win(1.5f)) return;
  Pelquin::GameManager::Instance()->uiController->UIInGameNormal->Show(false, true);
  if (isFirstPlay) Store::SetInt(kFirstPlayKey, 1);
}

}  // namespace Setrin::Minigame::BrainRot::Ranking
