#pragma once

#include <memory>
#include <vector>

#include "core/level_name.h"
#include "core/profile.h"
#include "engine/scene/scene.h"

class CameraShake;
class DeviceCamera;
class IDataLevel;
class ILevelInfo;

namespace Pelquin {

class CameraController;
class GameFSM;
class LevelManager;
namespace UI {
class UiController;
}

// Knows which mini-game is being played and how, and loads each as a scene on top of the master scene.
//
// A load is a handshake: the curtain closes, the old scene gives way to the new one, the new scene's
// LevelManager registers at its start, and the curtain opens. A later request replaces one under way.
class GameManager : public Component {
 public:
  static Ref<GameManager> Instance();

  GameManager();
  ~GameManager() override;

  Ref<UI::UiController> uiController;
  Ref<CameraController> mainCamera;
  Ref<DeviceCamera> deviceCamera;
  Ref<CameraShake> cameraShake;

  // What is being played.
  TypeLevelPlay typeLevelPlay = TypeLevelPlay::NORMAL;
  int levelNow = 0;               // a LEVEL_NAME; changes behind the curtain, and when a step is won
  LEVEL_NAME CurrentLevelName{};  // of the latest load request
  int LevelDisplay = 1;           // the challenge step, from 1
  int levelEnterChoose = 0;       // normal mode: the position in the level list
  int NumberChooseLevel = 0;      // and the LEVEL_NAME there
  Ref<LevelManager> currentLevelManager;

  // What the games carry across a reload, for the length of the run.
  int numChooseVertical = 0;  // the item choosers' picks
  int numChooseHorizontal = 0;
  ::MINIGAME_CURRENT_MODE MINIGAME_CURRENT_MODE = ::MINIGAME_CURRENT_MODE::NONE;
  int isPlaying = 0;  // the mode chosen earlier, 0 for none; not the stored key of that name
  int TurnOnCam = 0;  // 1 while the camera view is on

  bool isVibration = true;
  bool IsFirstOpenNormalGame = true;  // until a game is picked from the list
  double TimePlay = 0;
  bool isStartCount = false;

  Pelquin::Profile Profile;
  Event<> GamePaused;
  Event<> GameResumed;

  bool IsChallenge() const { return typeLevelPlay == TypeLevelPlay::CHALLENGE; }
  bool IsLevelLoading() const { return isLevelLoading_; }        // from a request until the level registers
  Ref<Scene> LevelScene() const { return previousLoadedScene; }  // empty at home
  bool IsLevelShown() const;  // a level is up, and the curtain has cleared the screen
  // Calls `call` at once if a level is shown, and otherwise once the one being loaded is; a prompt that
  // waits for this is not hidden by the curtain. Dropped with `owner`, or when the player leaves first.
  void WhenLevelShown(Entity& owner, std::function<void()> call);

  // Loading.
  void LoadAddressbleLevel(int indexLevel);
  void LoadAddressbleLevelChallenge(int indexLevel);
  void LoadLevelFromList(int position);  // starts the game at that position of the list in normal mode
  void LoadLevelBeginChallenge();
  void LoadLevelReplay() { LoadAddressbleLevel(levelNow); }
  void LoadLevelRandom();  // the step that SetDataLevelNew has chosen
  void LoadLevel();        // the level that the progress record has reached
  void RegisterLevelManager(LevelManager& levelManager);
  void LoadHome();
  void OpenUIMain();
  void BackLobbyLevel();  // only unloads the level

  // The challenge.
  void SetDataLevelNew();     // moves on a step, and stores it
  int GetValueLevel() const;  // this step's scripted variant; -1 leaves the choice to the game

  // The state machine's way through a level. Games on the kit start and end themselves instead.
  void StartLevel();
  void DelayedEndgame(LevelResult result, float delay);
  void EndLevel(LevelResult result);
  void Revive();
  GameFSM& GameStateController() const { return *stateMachine_; }
  const ILevelInfo& DataLevel() const;
  int CurrentLevel() const;

  void Pause();
  void Resume();
  void SetupStartCountTime();

  void OnCreate() override;
  void OnStart() override;
  void OnStep() override;
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void BeginLoad(int level);
  void SwapScene(int level);
  void EndLoad();
  void AbandonLoad();
  int DrawUnplayedLevel();
  int BuiltLevelFrom(int level) const;

  std::unique_ptr<GameFSM> stateMachine_;
  IDataLevel* dataLevel = nullptr;  // the player data's
  Ref<Scene> previousLoadedScene;
  std::unique_ptr<Entity> load_;  // owns the scene load under way; dropping it calls that off
  Task registrationTimeout_;
  bool isLevelLoading_ = false;
  Event<> levelShown_;  // once, for the level being loaded or played
};

}  // namespace Pelquin
