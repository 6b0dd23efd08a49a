/*
 * Takes the player from one mini-game to the next and back home. A request goes through BeginLoad,
 * then SwapScene drops the old level and loads the new one, and RegisterLevelManager completes the
 * load; a failure or a timeout ends in AbandonLoad, which goes home. isLevelLoading_ spans the
 * whole load, while load_ is filled only from SwapScene on, so the two together tell a request
 * still waiting for its swap from a scene under way. In the challenge, SetDataLevelNew picks the
 * next level and LoadLevelRandom loads it.
 */
#include "core/game_manager.h"

#include "core/game_build.h"
#include "core/game_fsm.h"
#include "core/helper.h"
#include "core/level_manager.h"
#include "core/level_progress.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/storage/store.h"
#include "engine/tween/tween.h"
#include "platform/platform.h"
#include "shell_ui/device_camera.h"
#include "shell_ui/loading_canvas.h"
#include "shell_ui/main_lobby.h"
#include "shell_ui/overlays.h"
#include "shell_ui/popup_dialog.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_in_game.h"

namespace Pelquin {
namespace {

// A level registers in its first frame; this allows for a few long ones.
constexpr float kRegistrationSeconds = 1;

PlayerDataManager& Player() { return PlayerDataManager::Instance(); }

}  // namespace

Ref<GameManager> GameManager::Instance() { return PerRun<Ref<GameManager>>(); }

GameManager::GameManager() : stateMachine_(std::make_unique<GameFSM>(*this)) {}
// Defaulted here and not in the header, where GameFSM is incomplete and the unique_ptr could not
// delete it.
GameManager::~GameManager() = default;

void GameManager::OnCreate() {
  PerRun<Ref<GameManager>>() = this;
  App::SetTargetFrameRate(60);
  Tweens::Reserve(200 + 125);  // tweens and sequences
  Tweens::SetDefaultEase(Ease::OutQuad);
  Log::SetEnabled(false);
  dataLevel = &Player().GetDataLevel(
      {.startIndexes = {GameBuild::kFirstLevelIndex}, .sceneCount = GameBuild::Get().SceneCount()});
  Store::SetInt(Utilities::Helper::kIsPlayingKey, 0);
}

void GameManager::OnStart() {
  isVibration = Player().GetVibrationSetting();
  Platform::Get().haptics->Initialize();
  uiController->Loading->cleared.Add(*this, [this] {
    // The list is emptied before its calls run, so each runs once, and one that asks for a new
    // load or a new wait does not disturb the list being run.
    if (IsLevelShown()) std::exchange(levelShown_, {})();
  });
}

void GameManager::OnStep() {
  if (!isLevelLoading_) stateMachine_->FixedUpdate();
}

void GameManager::OnFrame() {
  if (!isLevelLoading_) stateMachine_->Update();
}

void GameManager::OnLateFrame() {
  if (!isLevelLoading_) stateMachine_->LateUpdate();
}

// Loading

void GameManager::LoadAddressbleLevel(int indexLevel) {
  BeginLoad(indexLevel);
  uiController->OpenLoading(true, indexLevel, [this, indexLevel] { SwapScene(indexLevel); });
}

void GameManager::LoadAddressbleLevelChallenge(int indexLevel) {
  BeginLoad(indexLevel);
  uiController->OpenLoadingChallenge(true, indexLevel, [this, indexLevel] { SwapScene(indexLevel); });
}

void GameManager::LoadLevelFromList(int position) {
  levelEnterChoose = position;
  NumberChooseLevel = Player().DataLevel.GetLevelName(position);
  numChooseVertical = numChooseHorizontal = 0;
  typeLevelPlay = TypeLevelPlay::NORMAL;
  LoadAddressbleLevel(NumberChooseLevel);
}

void GameManager::LoadLevelBeginChallenge() {
  LevelDisplay = Player().GetDisplayLevel();
  // The stored level may not be in this build, so the next built one stands in for it.
  levelNow = BuiltLevelFrom(Player().GetDataLevel());
  LoadAddressbleLevelChallenge(levelNow);
}

void GameManager::LoadLevelRandom() {
  SoundManager::Instance()->StopFxSound2();
  LoadAddressbleLevel(levelNow);
}

void GameManager::LoadLevel() {
  const GameBuild& build = GameBuild::Get();
  const int index = dataLevel->GetBuildIndex();
  // The splash and the master scene are no levels. With three levels SceneCount() is 5, so 2 to 4
  // pass, and index 2 becomes levels[0].
  if (index <= GameBuild::kMasterIndex || index >= build.SceneCount()) {
    Log::Error("No valid scene is found! \nFailed build index: {}", index);
    return stateMachine_->ChangeState(GameState::LOBBY);
  }
  const LEVEL_NAME level = build.levels[index - GameBuild::kFirstLevelIndex].level;
  BeginLoad(level);
  SwapScene(level);
  uiController->OpenLoading(true, level);
}

void GameManager::BeginLoad(int level) {
  uiController->UIEmoji->HidePraise();
  Log::Error("indexlevel {}", level);
  // Calls that waited for the earlier level must not run for this one.
  levelShown_.Clear();
  // Calls off a load under way and its timeout. It also lowers the flag, so it has to come before
  // the next line.
  EndLoad();
  isLevelLoading_ = true;
  CurrentLevelName = LEVEL_NAME(level);
}

void GameManager::SwapScene(int level) {
  if (!isLevelLoading_) return;  // the player went home meanwhile
  const LevelEntry* entry = GameBuild::Get().Find(level);
  if (!entry) return AbandonLoad();
  if (previousLoadedScene) {
    previousLoadedScene->DestroyNow();
    Log::Info("remove scene successfully");
  }
  levelNow = level;
  load_ = std::make_unique<Entity>();
  Scenes::LoadLater(
      *load_, std::string(NameOf(entry->level)), entry->build, Scenes::Mode::OnTop, [this](Scene* scene) {
        previousLoadedScene = scene;
        // Registering in time stops this timer. It runs in unscaled time, so a paused game cannot
        // hold it up. A null scene also goes through it, with no delay, because AbandonLoad drops
        // load_, the owner of the load that is reporting here.
        registrationTimeout_ = AfterUnscaled(scene ? kRegistrationSeconds : 0, [this] { AbandonLoad(); });
      });
}

void GameManager::RegisterLevelManager(LevelManager& levelManager) {
  currentLevelManager = levelManager;
  stateMachine_->ChangeState(GameState::LOBBY);
  // A level that starts after the next one was asked for must not lift that one's curtain.
  if (isLevelLoading_ && !load_) return;
  uiController->OpenLoading(false, levelNow);
  EndLoad();
}

bool GameManager::IsLevelShown() const {
  return !isLevelLoading_ && previousLoadedScene && !uiController->Loading->IsOpen();
}

void GameManager::WhenLevelShown(Entity& owner, std::function<void()> call) {
  if (IsLevelShown()) return call();
  levelShown_.Add(owner, std::move(call));
}

void GameManager::EndLoad() {
  isLevelLoading_ = false;
  load_.reset();
  registrationTimeout_.Stop();
}

void GameManager::AbandonLoad() {
  LoadHome();
  UI::PopupDialogCanvas::Instance()->Show("This game could not be loaded.");
}

void GameManager::LoadHome() {
  levelShown_.Clear();
  // Only a load under way has a curtain to lift. Ending it also keeps a SwapScene that is still to
  // come from loading anything.
  if (isLevelLoading_) {
    EndLoad();
    uiController->OpenLoading(false);
  }
  deviceCamera->TurnOff();
  uiController->UIInGameChallenge->TurnOnOffUI(true);
  uiController->UIInGameNormal->TurnOnOffUI(true);
  uiController->UIEmoji->HidePraise();
  BackLobbyLevel();
  // Both, since a failed load may have come from a level of the other mode.
  uiController->UIInGameChallenge->Show(false, true);
  uiController->UIInGameNormal->Show(false, true);
  if (IsChallenge()) {
    OpenUIMain();
  } else {
    uiController->OpenChooseLevel(true);
  }
  SoundManager::Instance()->PlayFxSound(GameSound::Lobby);
}

void GameManager::OpenUIMain() {
  if (Utilities::Helper::IsConfigTestMainStream()) return uiController->OpenChooseLevel(true);
  uiController->UiMainLobby->Show(true, true);
}

// Not at once: the caller is often a button of that very scene.
void GameManager::BackLobbyLevel() {
  // Emptied first, so LevelScene() and IsLevelShown() report no level from here on, even while the
  // scene still waits to be destroyed.
  if (const Ref<Scene> level = std::exchange(previousLoadedScene, {})) level->Destroy();
}

// The challenge

void GameManager::SetDataLevelNew() {
  Player().SetDisplayLevel(++LevelDisplay);
  const std::vector<LEVEL_NAME>& script = Player().DataLevel.ListLevelCore;
  // Steps count from 1: with a script of 10 levels, step 10 plays script[9] and step 11 is the
  // first to be drawn.
  levelNow = LevelDisplay <= Count(script) ? BuiltLevelFrom(script[LevelDisplay - 1]) : DrawUnplayedLevel();
  Player().SetDataLevel(levelNow);
}

int GameManager::GetValueLevel() const {
  const std::vector<int>& variants = Player().DataLevel.indexLevel;
  return LevelDisplay <= Count(variants) ? variants.at(LevelDisplay - 1) : -1;
}

// Draws like a deck of cards: a level marked 1 stays out until the drawable ones are used up, then
// their marks go back to 0 and a new round starts. The last level of one round can be the first of
// the next.
int GameManager::DrawUnplayedLevel() {
  std::vector<int> built, listNumLevels;
  for (int level = 0; level < kLevelCount; ++level) {
    const LevelEntry* entry = GameBuild::Get().Find(level);
    if (!entry || entry->inChallenge == InChallenge::NotDrawn) continue;
    built.push_back(level);
    if (Player().GetLevelList(level) == 0) listNumLevels.push_back(level);
  }
  if (built.empty()) return BuiltLevelFrom(0);  // a build of nothing but such levels
  if (listNumLevels.empty()) {
    for (const int level : built) Player().SetLevelList(level, 0);
    listNumLevels = built;
  }
  const int drawn = Random::Pick(listNumLevels);
  Player().SetLevelList(drawn, 1);
  return drawn;
}

// `level`; in a build of a few levels, as tests make, the next after it that is built.
int GameManager::BuiltLevelFrom(int level) const {
  for (int step = 0; step < kLevelCount; ++step) {
    // The search wraps around: of 40 levels with only 3 built, a start at 38 tries 38, 39, 0, 1, 2
    // and stops at 3. With nothing built the level comes back unchanged, and SwapScene then
    // abandons the load.
    if (const LevelEntry* entry = GameBuild::Get().Find((level + step) % kLevelCount)) return entry->level;
  }
  return level;
}

// The state machine's way through a level

void GameManager::StartLevel() { stateMachine_->ChangeState(GameState::IN_GAME); }

void GameManager::DelayedEndgame(LevelResult result, float delay) {
  After(delay, [this, result] { EndLevel(result); });
}

void GameManager::EndLevel(LevelResult result) {
  // Comes before the progress moves on, so that EndgameAction shows and logs the level just
  // played, not the next one.
  stateMachine_->ChangeState(GameState::END_GAME);
  if (result == LevelResult::Win) dataLevel->IncreaseLevel();
}

void GameManager::Revive() {
  // With the result undecided again, LevelManager::EndGame accepts a new one. The state machine is
  // not touched.
  if (currentLevelManager) currentLevelManager->ResetLevelState();
}

const ILevelInfo& GameManager::DataLevel() const { return *dataLevel; }
int GameManager::CurrentLevel() const { return dataLevel->GetCurrentLevel(); }

void GameManager::Pause() {
  Time::SetScale(0);
  GamePaused();
}

void GameManager::Resume() {
  Time::SetScale(1);
  GameResumed();
}

void GameManager::SetupStartCountTime() {
  TimePlay = 0;
  isStartCount = true;
}

}  // namespace Pelquin
