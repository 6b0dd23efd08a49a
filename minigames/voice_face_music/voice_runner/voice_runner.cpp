/*
 * Runs a voice level from setup to win. InitLevel takes a level from the table, from storage or
 * from the generator, and Dress spreads its items over gauge, walls and runner. StartGame gets
 * past the microphone permission, and EnterLevel then sets the state that lets OnFrame work. From
 * there loudness becomes a target value, the smoothed gauge value follows it, and SlotAt turns
 * that into a pick that changes the runner and the current wall's tag. Breaking a wall comes back
 * through Advance, and reaching the finish through WinGame.
 */
#include "minigames/voice_face_music/voice_runner/voice_runner.h"

#include "core/game_manager.h"
#include "core/material_manager.h"
#include "platform/platform.h"
#include "services/analytics/analytics.h"
#include "shell_ui/kit/permission.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

using namespace Pelquin;

namespace Minigame::Kovra {
namespace {

constexpr float kFirstWall = 8;
constexpr float kWallSpacing = 18;
constexpr float kSmoothSeconds = 0.25f;

// A critically damped spring, solved exactly over the frame so that any frame length is stable.
float SmoothDamp(float value, float target, float& velocity, float smoothSeconds) {
  const float stiffness = 2 / smoothSeconds;
  const float decay = std::exp(-stiffness * Time::Delta());
  const float offset = value - target;
  // Has to use the old velocity, which the next line overwrites. With 0.25 smooth seconds the
  // stiffness is 8; from rest, a single frame of 0.25 s leaves (1 + 2) * exp(-2), or about 0.41,
  // of the offset.
  const float drift = (velocity + stiffness * offset) * Time::Delta();
  velocity = (velocity - stiffness * drift) * decay;
  return target + (offset + drift) * decay;
}

// Any good shout counts as the last item's loudness; only one that overloads the microphone overshoots it.
float Limit(float loudness) {
  constexpr float kLastItem = 0.09f, kOverload = 0.6f;
  // With five items, a loudness of 0.3 is cut to 0.09 and gives the value 5.1, which picks the
  // last slot. One of 0.7 passes uncut and gives 5.5, where SlotAt picks nothing.
  return loudness < kOverload ? std::min(loudness, kLastItem) : loudness;
}

void ShowShellCamera(bool isShown) {
  const Ref<GameManager> manager = GameManager::Instance();
  if (manager && manager->mainCamera) manager->mainCamera->SetActive(isShown);
}

}  // namespace

float AnimalSoundStageControl::ValueFor(float loudness, int items) {
  const float value = std::clamp<float>(60 * loudness - 0.8f, 0, items);
  return value > 3 ? value + 0.5f : value;  // the two loudest come a little easier
}

int AnimalSoundStageControl::SlotAt(float value, int items) {
  const float fraction = glm::fract(value);
  // The gap between neighbours stops the pick from flickering: 1.3 gives slot 0, 1.5 gives none
  // and 1.7 gives slot 1. Below 0.6 counts as silence.
  if (value < 0.6f || (fraction > 0.4f && fraction < 0.6f)) return -1;
  return std::lround(std::clamp<float>(value - 1, 0, items - 1));
}

void AnimalSoundStageControl::OnEnable() { ShowShellCamera(false); }
void AnimalSoundStageControl::OnDisable() { ShowShellCamera(true); }

void AnimalSoundStageControl::OnStart() {
  InitLevel();
  ExtraMaterialManager::Instance()->Owner().SetParent(Owner());  // so that its copies go with the level
  uiControl->themeSelect->ActionOpen.Add(*this, &AnimalSoundStageControl::OnThemeOpen);
  uiControl->themeSelect->ActionClose.Add(*this, &AnimalSoundStageControl::OnThemeClose);
}

int AnimalSoundStageControl::CurrentLevelIndex() const {
  // The bound leaves room to count on.
  return Store::GetIndex(levelIdentifier + "Level", std::numeric_limits<int>::max() - 1);
}

void AnimalSoundStageControl::InitLevel() {
  const int index = CurrentLevelIndex();
  uiControl->SetLevel(index + 1);
  std::optional<LevelData> level =
      index < Count(levels) ? LevelData::Of(levels[index], *soundData) : StoredLevelData();
  if (!level) level = GenerateLevelData();

  const int wallCount = Count(level->data);
  // Walls beyond the level's count are not activated here, and SwitchGameMode counts on that. Too
  // few wall objects for the level would make at() throw.
  for (int i = 0; i < wallCount; ++i)
    walls.at(i)->Owner().SetActive(true).At(0, 0, kFirstWall + kWallSpacing * i);
  // Always 10 units behind the last wall: five walls stand at 8, 26, 44, 62 and 80, and the finish
  // at 90.
  boxFinish->At(0, 0, kWallSpacing * wallCount);
  Dress(*level);

  if (index >= 1 && Count(availableGameModes) >= 3) {
    uiControl->themeSelect->Show(true, true);
    uiControl->themeSelect->Init(static_cast<int>(currentGameMode), index == 1);
    // OnStart connects OnThemeOpen only after InitLevel, so the objects are hidden directly for
    // this first opening.
    ActiveObjInGame(false);
  }
}

// Gives the gauge, the walls and the runner the level's items.
void AnimalSoundStageControl::Dress(const LevelData& level) {
  currentGameMode = level.gameMode;
  const auto& items = ItemsOf(*soundData, currentGameMode);
  currentSoundData.clear();
  for (const int item : level.gaugeData) currentSoundData.push_back(&items.at(item));
  for (int i = 0; i < Count(level.data); ++i) {
    walls[i]->SetUp(items.at(level.data[i]));
    // A colour wall keeps the colour SetUp gave it, since that is what the player has to match. On
    // other walls the colour of the text is only decoration.
    if (currentGameMode == ASGameMode::Color) continue;
    walls[i]->SetTextColor(Random::Pick(ItemsOf(*soundData, ASGameMode::Color)).color);
  }
  player->SwitchDefault(*currentSoundData[0]);
}

void AnimalSoundStageControl::SwitchGameMode(ASGameMode theme) {
  // Recovers the level's wall count from the walls' own active flags: with the first five active,
  // the search stops at index 5. This holds only before the run, because Advance later deactivates
  // broken walls from the front.
  const auto firstUnused =
      std::ranges::find_if(walls, [](const auto& wall) { return !wall->Owner().IsActiveSelf(); });
  Dress(LevelData::Draw(theme, firstUnused - walls.begin(), *soundData));
  uiControl->themeSelect->BackTurnOff();
}

void AnimalSoundStageControl::ActiveObjInGame(bool isActive) {
  for (Object& object : listGameObjIngame) object.SetActive(isActive);
}

std::optional<LevelData> AnimalSoundStageControl::StoredLevelData() const {
  return LevelData::Parse(Store::GetString(levelIdentifier + "LevelData"), *soundData);
}

LevelData AnimalSoundStageControl::GenerateLevelData() {
  LevelData level = LevelData::Generate(StoredLevelData(), availableGameModes, *soundData);
  Store::SetString(levelIdentifier + "LevelData", ToJson(level).Dump());
  return level;
}

void AnimalSoundStageControl::StartGame() {
  currentWallIndex = -1;  // after a refusal this is not the first press
  Advance();
  const bool isAllowed = Platform::Get().permissions->IsGranted(Platform::kMicrophonePermission);
  isAllowed ? EnterLevel() : AskMicroPhonePermission();
}

void AnimalSoundStageControl::AskMicroPhonePermission() {
  AskPermission(*this, Platform::kMicrophonePermission, [this](bool granted) {
    if (!granted) return PermissionCallbacksPermissionDenied();
    Start(PermissionCallbacksPermissionGranted());
  });
}

Routine AnimalSoundStageControl::PermissionCallbacksPermissionGranted() {
  co_await NextFrame();
  EnterLevel();
}

void AnimalSoundStageControl::EnterLevel() {
  micInput->Init();
  uiControl->soundGauge->SetAnimalElements(currentSoundData);
  uiControl->SwitchIngame();
  currentState = GameState::IN_GAME;
}

AnimalSoundWall* AnimalSoundStageControl::CurrentWall() const {
  return currentWallIndex >= 0 && currentWallIndex < Count(walls) ? walls[currentWallIndex].Get() : nullptr;
}

void AnimalSoundStageControl::Advance() {
  ++currentWallIndex;
  // Each new wall gets its own 10 to 15 seconds before the gauge starts helping.
  aidTime = Time::Now() + Random::Range(10.0f, 15.0f);
  if (!CurrentWall()) return;
  // A standing wall stands in front of those after it, but hides only what lies wholly within its rows of
  // bricks, whose round rims leave bands between them: the bricks and signs behind would still be drawn over
  // much of it, so each wall shows only as the one before it breaks.
  for (int i = currentWallIndex; i < Count(walls); ++i) walls[i]->SetShown(i == currentWallIndex);
  const auto slot = std::ranges::find(currentSoundData, CurrentWall()->TargetData());
  // Slot k lies around the value k + 1, so the third item gives 3. The wobble of up to 0.25 added
  // in UpdateInGame stays clear of the gap between slots.
  if (slot != currentSoundData.end()) aidTarget = 1 + (slot - currentSoundData.begin());
  // By then the rubble has settled, and has not yet reached the camera.
  After(1.8f, [this] {
    // The index is read when the delay ends, not when it is set. Walls are 18 units apart at 6
    // units a second, about 3 seconds, so it still points one past the broken wall.
    if (currentWallIndex >= 1) walls.at(currentWallIndex - 1)->SetActive(false);
  });
}

void AnimalSoundStageControl::OnFrame() {
  if (currentState == GameState::IN_GAME) UpdateInGame();
}

void AnimalSoundStageControl::UpdateInGame() {
  player->UpdateInGame();
  kit->txtInstruction->text = micInput->IsRecording() ? listeningLine : noMicrophoneLine;
  const int items = Count(currentSoundData);
  const bool isAided = aidTime < Time::Now() && CurrentWall();
  targetSoundValue =
      isAided ? aidTarget + Random::Range(-0.25f, 0.25f) : ValueFor(Limit(micInput->GetMicVolume()), items);
  currentSoundValue = SmoothDamp(currentSoundValue, targetSoundValue, smoothSoundVelocity, kSmoothSeconds);
  uiControl->soundGauge->UpdateValue(AnimalSoundGauge::FillAt(currentSoundValue, items));
  if (switchCheckTime >= Time::Now()) return;
  switchCheckTime = Time::Now() + switchCheckInterval;
  Pick(SlotAt(currentSoundValue, items));
}

void AnimalSoundStageControl::Pick(int slot) {
  const AnimalSoundData* pick = slot >= 0 ? currentSoundData[slot] : nullptr;
  // Stops here while the pick is unchanged, so that the wall check, the punch and the note happen
  // once per change and not at every check.
  if (std::exchange(currentDataValue, pick) == pick) return;
  if (CurrentWall()) CurrentWall()->Check(pick);
  const auto& elements = uiControl->soundGauge->animalElements;
  for (int i = 0; i < Count(elements); ++i) elements[i]->SetPicked(i == slot);
  if (!pick) return player->SwitchDefault(*currentSoundData[0]);
  player->SwitchDisplay(*pick);
  if (player->finished) return;
  Particles::Burst(player->Owner(), "voice/notes", player->body->WorldPosition());
  Play(Sound::Pick, 1 + 0.125f * slot);
}

void AnimalSoundStageControl::WinGame() {
  if (!kit->Win()) return;
  // The camera button goes with its overlay.
  GameManager::Instance()->uiController->UIInGameNormal->Show(false, true);
  const int index = CurrentLevelIndex();
  // The next index lies past the table when this one is its last: with ten levels, winning index 9
  // stores a generated level for index 10. InitLevel then finds it in storage, so replaying that
  // level gives the same walls.
  if (index >= Count(levels) - 1) GenerateLevelData();
  Analytics::LogEndGameAnimalSounds(index, true);
  uiControl->EndVisual();
  Store::SetInt(levelIdentifier + "Level", index + 1);
}

}  // namespace Minigame::Kovra
