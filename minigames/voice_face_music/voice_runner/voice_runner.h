#pragma once

#include <string>
#include <vector>

#include "core/game_fsm.h"
#include "minigames/voice_face_music/voice_runner/level_data.h"
#include "minigames/voice_face_music/voice_runner/screens.h"
#include "minigames/voice_face_music/voice_runner/track.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/kit/microphone_input.h"

namespace Minigame::Kovra {

void BuildAnimalScene(Scene& scene);
void BuildCreatureScene(Scene& scene);

// The kit's clips, as voice.json lists them. They are short and soft, since the microphone hears them too.
enum class Sound { Crash, Bounce, Pick };

// The voice's loudness turns the runner into one of five items, and each wall breaks only for the item that
// it shows. There is no way to lose: a wall that has held for a while is opened for the player.
class AnimalSoundStageControl : public Component {
 public:
  static Ref<AnimalSoundStageControl> Instance() { return PerRun<Ref<AnimalSoundStageControl>>(); }

  // The gauge value that a loudness drives towards, and the slot that a gauge value picks (-1 for none).
  static float ValueFor(float loudness, int items);
  static int SlotAt(float value, int items);

  Ref<Pelquin::LevelKit> kit;
  Ref<MicrophoneInput> micInput;
  Ref<AnimalSoundUIControl> uiControl;
  Ref<AnimalSoundPlayer> player;
  const ThemeItems* soundData = nullptr;  // the scene's
  std::vector<ASGameMode> availableGameModes;
  std::string levelIdentifier = "AnimalSound";  // leads the stored keys
  std::vector<AnimalSoundLevel> levels;         // generated ones follow
  std::vector<Ref<AnimalSoundWall>> walls;
  Ref<Object> boxFinish;
  float switchCheckInterval = 0;               // seconds between picks
  std::vector<Ref<Object>> listGameObjIngame;  // hidden under the theme popup
  std::string listeningLine, noMicrophoneLine;

  GameState currentState = GameState::LOBBY;
  ASGameMode currentGameMode{};
  Items currentSoundData;     // the gauge
  int currentWallIndex = -1;  // the next to break; -1 before the run

  int CurrentLevelIndex() const;
  void StartGame();
  void Advance();
  void WinGame();
  // For this play only: nothing is stored.
  void SwitchGameMode(ASGameMode theme);
  void ActiveObjInGame(bool isActive);
  void OnThemeOpen() { ActiveObjInGame(false); }
  void OnThemeClose() { ActiveObjInGame(true); }
  static void Shuffle(auto& list) { Random::Shuffle(list); }
  void Play(Sound sound, float pitch = 1) { kit->soundAll->PlayFxSound(static_cast<int>(sound), pitch); }

  void OnCreate() override { PerRun<Ref<AnimalSoundStageControl>>() = this; }
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void InitLevel();
  void Dress(const LevelData& level);
  std::optional<LevelData> StoredLevelData() const;
  LevelData GenerateLevelData();
  void AskMicroPhonePermission();
  Routine PermissionCallbacksPermissionGranted();
  void PermissionCallbacksPermissionDenied() { uiControl->ShowWarning(true); }
  void EnterLevel();
  void UpdateInGame();
  void Pick(int slot);
  AnimalSoundWall* CurrentWall() const;

  float currentSoundValue = 0;
  float targetSoundValue = 0;
  float smoothSoundVelocity = 0;
  double switchCheckTime = 0;
  const AnimalSoundData* currentDataValue = nullptr;  // the pick
  double aidTime = 0;                                 // from then on the gauge is driven to
  int aidTarget = 0;                                  // this value
};

}  // namespace Minigame::Kovra
