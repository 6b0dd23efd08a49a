/*
 * Runs a level from the choice of control to its result. OnStart prepares the skins, shop and
 * theme and holds the chicken still, then opens the choice or follows the mode already set.
 * InitializeMap picks and builds a map for that control, and InitializeIngame places the chicken
 * and hands the manager to the other parts before movement resumes. Endgame accepts one result
 * until Revive clears isEndgame, and a win advances the stored level.
 */
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"

#include "core/camera_components.h"
#include "core/game_manager.h"
#include "minigames/runner_physics/nest_hopper/level_map.h"
#include "minigames/runner_physics/nest_hopper/mini_shop.h"
#include "minigames/runner_physics/nest_hopper/ui_choose_control.h"
#include "minigames/runner_physics/nest_hopper/ui_choose_skin.h"
#include "minigames/runner_physics/nest_hopper/ui_ingame.h"
#include "minigames/runner_physics/nest_hopper/ui_revive.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_game_lose.h"
#include "shell_ui/ui_in_game.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

using Pelquin::GameManager;

constexpr const char* kFirstEnterKey = "_SCREAM_CHICKEN_FIRST_TIME_ENTER_GAME";

// Each control stores its progress under its own key, so a win by touch leaves the voice level
// alone. Renaming a key would lose the saved progress.
const char* LevelKey(SC_TypeLevel typeLevel) {
  return typeLevel == SC_TypeLevel::TAP ? "_SCREAM_CHICKEN_DISPLAYLEVEL"
                                        : "_SCREAM_CHICKEN_VOICE_DISPLAYLEVEL";
}

}  // namespace

int PlatformLevelManager::GetLevel(SC_TypeLevel typeLevel) { return StoredCount(LevelKey(typeLevel)); }
void PlatformLevelManager::SetLevel(SC_TypeLevel typeLevel, int level) {
  Store::SetInt(LevelKey(typeLevel), level);
}

// True until SetFirstTimeEnter has stored its 1.
bool PlatformLevelManager::GetFirstTimeEnter() { return Store::GetInt(kFirstEnterKey) == 0; }
void PlatformLevelManager::SetFirstTimeEnter() { Store::SetInt(kFirstEnterKey, 1); }

void PlatformLevelManager::OnStart() {
  // The starter skins are granted before the shop initializes, so it already finds them unlocked.
  for (TypeSkin gift : {TypeSkin::ORIGINAL, TypeSkin::BR_TUNGTUNG}) {
    if (!ScreamChickenDataManager::GetSkinUnlocked(gift)) ScreamChickenDataManager::SetSkinUnlocked(gift);
  }
  // Stays off for as long as this scene lives; OnDestroy switches it back on.
  GameManager::Instance()->mainCamera->SetActive(false);
  UIChooseControl->miniShop->Initialize();
  themeController->DecideTheme();
  // There is no map to stand on yet. InitializeIngame lets go again.
  player->movement->FreezeMovement();

  switch (GameManager::Instance()->MINIGAME_CURRENT_MODE) {
    case MINIGAME_CURRENT_MODE::VOICE:
      return UIChooseControl->OnClickBtnVoice();
    case MINIGAME_CURRENT_MODE::TAP:
      return UIChooseControl->PlayModeTap();
    default:
      UIChooseControl->Show(true, true);
  }
}

void PlatformLevelManager::OnFrame() {
  // Checked each frame, so the warning follows a microphone being plugged in or pulled out.
  noMicroDetected->SetActive(!isEndgame && player->movement->controlledByVoice &&
                             Microphone::Devices().empty());
}

void PlatformLevelManager::OnDestroy() {
  const Ref<GameManager> game = GameManager::Instance();
  // Either may already be gone when the whole program is shutting down.
  if (game && game->mainCamera) game->mainCamera->SetActive(true);
}

void PlatformLevelManager::InitializeMap(SC_TypeLevel typeLevel) {
  currentTypeLevel = typeLevel;
  const int level = GetLevel(typeLevel);
  txtLevel->text = fmt::format("LEVEL {}", level + 1);
  // The challenge's overlay counts its own levels, and one number is enough.
  txtLevel->Owner().Parent()->SetActive(!kit->IsChallenge());

  const std::vector<MapPlan>& maps = Lookup(dataLevels->dictLevels, typeLevel);
  // With ten maps, levels 0 to 9 play in order; from level 10 on, a map is drawn at random each
  // time.
  const MapPlan& plan = level < Count(maps) ? maps[level] : Random::Pick(maps);
  Wire([&] { levelMap = BuildMap(Owner(), plan, themeController->Current()); });
  InitializeIngame();
}

// Needs levelMap to be built, since the spawn point, the goal and the player's collision manager
// all come from it.
void PlatformLevelManager::InitializeIngame() {
  endgameGoal = levelMap->endgameGoal;
  player->Owner().SetWorldPosition(levelMap->playerSpawnPos->WorldPosition());
  player->skinChanger->ChangeSkin(ScreamChickenDataManager::GetEquipSkin());
  cameraFollow->ToggleEnable(true);
  soundController->Init(player);

  player->Initialize(*this);
  endgameGoal->Initialize(*this);
  dieCheckBox->Initialize(*this);
  waterSwimPlatform->Initialize(*this);
  // The water holds the chicken up only while the LIFE_BOAY buff is on, which toggles this through
  // PlayerController.
  waterSwimPlatform->Toggle(false);
  levelMap->Init(*this);
  UiIngame->Init(*this);

  if (themeController->IsSpecial()) player->skinChanger->ToggleSpecialTheme(themeController->specialTheme);
  player->movement->ResumeMovement();
  CheckPopupChooseSkin();
}

void PlatformLevelManager::CheckPopupChooseSkin() {
  // The very first run skips the skin popup and gives control at once. Later runs open the popup
  // and don't give control here.
  if (!GetFirstTimeEnter()) return UiChooseSkin->Show(true, true);
  SetFirstTimeEnter();
  player->movement->ToggleControllable(true);
}

void PlatformLevelManager::Endgame(LevelResult result) {
  // Once a result is in, a later one is dropped: touching a trap after a win can't turn it into a
  // loss.
  if (std::exchange(isEndgame, true)) return;
  UiIngame->Show(false, false);
  cameraFollow->ToggleEnable(false);
  // Ends the run without a winner or loser: the HUD and camera stop, but no popup follows.
  if (result == LevelResult::NotDecided) return;

  player->movement->ToggleControllable(false);
  if (result == LevelResult::Lose) {
    Log::Error("LOSE");
    uiRevive->Show(true, true);
    return;
  }
  Log::Error("WIN");
  kit->Celebrate();
  GameManager::Instance()->uiController->UIInGameNormal->Show(false, true);
  // Both routines start now: the chicken freezes after half a second and the win screen comes at
  // two, which leaves a second and a half to see the leap.
  Start(DelayFreeze(0.5f));
  Start(DelayShowUiEndgame(LevelResult::Win, 2));
}

Routine PlatformLevelManager::DelayFreeze(float seconds) {
  co_await Pelquin::Yielders::Get(seconds);
  player->movement->FreezeMovement();
  // It may have been caught in mid-air, so it finishes the leap by hand.
  player->movement->animator->SetBool("isWin", true);
  // The body is frozen first, so that physics doesn't pull against the animated leap.
  Animate(player).JumpInWorld(endgameGoal->nest->WorldPosition(), 1.2f, 1, 0.45f);
}

Routine PlatformLevelManager::DelayShowUiEndgame(LevelResult result, float seconds) {
  co_await Pelquin::Yielders::Get(seconds);
  ShowUiEndgame(result);
}

void PlatformLevelManager::ShowUiEndgame(LevelResult result) {
  txtLevel->Owner().Parent()->SetActive(false);
  if (result == LevelResult::Lose) kit->uILoseNormal->Show(true, false);
  if (result != LevelResult::Win) return;
  // Saved before the win screen opens. The stored number is also the next map's index: winning
  // level 0 stores 1, shown as LEVEL 2.
  SetLevel(currentTypeLevel, GetLevel(currentTypeLevel) + 1);
  kit->ShowWin(0);
}

// Undoes a loss. With isEndgame cleared, the next death or win counts again.
void PlatformLevelManager::Revive() {
  isEndgame = false;
  cameraFollow->ToggleEnable(true);
  player->Revive();
  dieCheckBox->Recover();
  UiIngame->Show(true, true);
}

}  // namespace Glimer::Minigame::HoriEndless
