// The root controller, the stored progress and hints, and the windows around the board.

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/sound_manager.h"
#include "engine/app/app.h"
#include "minigames/puzzles/one_line/frame.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/camera_shake.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

namespace OnelineGame {
namespace {

constexpr std::string_view kTimeLogin = "TimeLoginOneLine";

// Builds a store key such as "HintsBeginner" or "levelMedium". Changing a prefix or a pack's name
// orphans what players have stored, since a missing key reads as its default.
std::string KeyOf(std::string_view what, PackType pack) { return fmt::format("{}{}", what, NameOf(pack)); }

void ButtonSound() {
  if (const auto sound = Pelquin::SoundManager::Instance()) sound->PlaySoundButton();
}

void PlayLevelStart() {
  if (const Ref<AudioManager> audio = AudioManager::instance()) audio->PlaySound(AudioClipType::LevelStart);
}

// Acts only while the shell plays a NORMAL level; in other play types the overlay is left as it
// is, neither shown nor hidden.
void ShowNormalOverlay(bool show) {
  const Ref<Pelquin::UI::UiController> ui = Pelquin::UI::UiController::Instance();
  if (ui && ui->UIInGameNormal && Pelquin::GameManager::Instance() &&
      Pelquin::GameManager::Instance()->typeLevelPlay == TypeLevelPlay::NORMAL)
    ui->UIInGameNormal->Show(show, true);
}

}  // namespace

// ---- The root controller and what it stores ----

Ref<GameDefine> GameDefine::instance() { return PerRun<Ref<GameDefine>>(); }

// A pack with nothing stored starts at 3 hints. The limits apply on reading, while SetAmountHint
// stores the number as given: a stored -2 reads as 0, and 1000 reads as 999.
int GameDefine::GetAmountHint(PackType mode) {
  return std::clamp(Store::GetInt(KeyOf("Hints", mode), kFirstHints), 0, kMostHints);
}

void GameDefine::SetAmountHint(PackType mode, int amount) { Store::SetInt(KeyOf("Hints", mode), amount); }

// The count is raised to at least 1 because std::clamp needs an upper bound no lower than the
// lower one. In a pack of 10, a stored 11 comes back as 10.
int GameDefine::GetDisplaylevel(PackType mode) {
  const int last = std::max(1, GameManager::LevelsCount(mode));
  return std::clamp(Store::GetInt(KeyOf("level", mode), 1), 1, last);
}

void GameDefine::SaveCurrentLevel(PackType mode, int level) {
  const int stored = Store::GetInt(KeyOf("level", mode), 1);
  Store::SetInt(KeyOf("level", mode), std::max(stored, level));
}

std::string GameDefine::GetTimeLoginOneLine() { return Store::GetString(kTimeLogin); }
void GameDefine::SetTimeLoginOneLine(const std::string& time) { Store::SetString(kTimeLogin, time); }

void GameDefine::OpenSelectMode() {
  GameManager& game = GameManager::Get();
  game.gameState = GameState::SELECT_PACK;
  GameManager::LoadGameData(game.currentGameName);
  WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

void GameDefine::OnCreate() {
  LevelManager::OnCreate();
  PerRun<Ref<GameDefine>>() = *this;
  App::SetTargetFrameRate(60);
}

void GameDefine::OnStart() {
  LevelManager::OnStart();
  GameManager& game = GameManager::Get();
  // LoadDataSave takes its key from currentGameName, so the name is set to each game in turn to
  // bring in its record. Afterwards it goes back to the first game, or the last in the list would
  // stay current.
  for (const GameTypeModule& type : game.gameTypeConfig.listGames) {
    game.currentGameName = type.gameName;
    GameManager::LoadDataSave();
  }
  if (!game.gameTypeConfig.listGames.empty())
    game.currentGameName = game.gameTypeConfig.listGames.front().gameName;
  game.gameState = GameState::SELECT_GAME;
  WindowManager::OpenWindow(WindowName::GW_GAME_SELECT);

  // The shake sits on the shell's camera itself, so it is switched off rather than its object.
  if (const Ref<Pelquin::GameManager> shell = Pelquin::GameManager::Instance(); shell && shell->cameraShake) {
    shell->cameraShake->SetEnabled(false);
    hidShake_ = true;
  }
  // The time is rewritten in the branch that grants the hints; otherwise later starts would still
  // be compared with the old time and pay again. A pack never touched goes from 3 to 4.
  if (Pelquin::Utilities::Helper::CheckNewDay(GetTimeLoginOneLine())) {
    for (const PackType pack : {PackType::Beginner, PackType::Medium, PackType::Master, PackType::Expert})
      SetAmountHint(pack, GetAmountHint(pack) + 1);
    SetTimeLoginOneLine(Clock::Format(Clock::Now()));
  }
}

// Gives the shared shell camera its shake back. hidShake_ is set only once OnStart has switched
// the shake off, so a controller destroyed earlier leaves the camera alone.
void GameDefine::OnDestroy() {
  if (const Ref<Pelquin::GameManager> shell = Pelquin::GameManager::Instance();
      hidShake_ && shell && shell->cameraShake)
    shell->cameraShake->SetEnabled(true);
  App::SetTargetFrameRate(60);
}

// ---- Game select: one game type, so it moves on by itself ----

Ref<GW_GAME_SELECT> GW_GAME_SELECT::instance() { return PerRun<Ref<GW_GAME_SELECT>>(); }

// An id outside the list becomes null, which makes the button inert. The button keeps a pointer
// into listGames, so that vector must not grow or be replaced while it is held.
void GameSelectButton::SetId(int id) {
  const auto& games = GameManager::Get().gameTypeConfig.listGames;
  SetGameType(id >= 0 && id < Count(games) ? &games[id] : nullptr);
}

// Null leaves the old picture and texts but makes OnClick do nothing. Progress adds up the packs:
// 10 levels passed in packs of 10 and 30 show as "10/40" with the bar at 0.25.
void GameSelectButton::SetGameType(const GameTypeModule* type) {
  gameType_ = type;
  if (!type) return;
  if (iGameLogo) iGameLogo->sprite = type->gameLogo;
  if (tGameName) tGameName->text = type->gameNameShow;
  const DataSaveModule& record = GameManager::Get().dataSaveDict[type->gameName];
  totalLevel = 0;
  for (const LevelPackModule& pack : type->levelPacks) totalLevel += pack.LevelsCount;
  if (iProgress) iProgress->fill = totalLevel ? static_cast<float>(record.Total()) / totalLevel : 0;
  if (tLevelPassed) tLevelPassed->text = fmt::format("{}/{}", record.Total(), totalLevel);
}

void GameSelectButton::OnEnable() { SetId(0); }

// A missing window does not block the click. The game's name must be set before the pack window
// opens, because that window looks up its packs by currentGameName when it is enabled.
void GameSelectButton::OnClick() {
  const Ref<GW_GAME_SELECT> window = GW_GAME_SELECT::instance();
  if (!gameType_ || (window && !window->canClickButtonGameType)) return;
  GameManager& game = GameManager::Get();
  game.currentGameType = gameType_;
  game.currentGameName = gameType_->gameName;
  game.gameState = GameState::SELECT_PACK;
  GameManager::LoadGameData(game.currentGameName);
  WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

void GW_GAME_SELECT::OnStart() {
  PerRun<Ref<GW_GAME_SELECT>>() = *this;
  maxID = Count(GameManager::Get().gameTypeConfig.listGames);
  // The buttons are shifted by one, with the last game in front: with three games, buttons 0 to 3
  // take ids 2, 0, 1 and 2, and further ones get null. A single game lands on button 0, so the
  // click below selects it; with no games the id is -1 and the click does nothing.
  for (int i = 0; i < Count(listGameSelectButtons); ++i)
    listGameSelectButtons[i]->SetId(i >= 1 ? i - 1 : maxID - 1);
  if (!listGameSelectButtons.empty()) listGameSelectButtons.front()->OnClick();
}

void GW_GAME_SELECT::GoToLevelPacksSelect() {
  GameManager& game = GameManager::Get();
  GameManager::LoadGameData(game.currentGameName);
  game.gameState = GameState::SELECT_PACK;
  WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

// ---- Packs ----

void LevelPackItem::SetLevelPack(const LevelPackModule* pack) {
  levelPack_ = pack;
  if (!pack) return;
  tPackName->text = std::string(NameOf(pack->packType));
  const int passed = Count(GameManager::CurrentRecord().Of(pack->packType));
  const float share = pack->LevelsCount ? static_cast<float>(passed) / pack->LevelsCount : 0;
  iProgress->fill = share;
  // In the default rounding mode nearbyint takes halves to the even number: 1 of 8 is 12.5 and
  // shows as 12%, 3 of 8 is 37.5 and shows as 38%.
  tPercentCompleted->text = fmt::format("{}%", static_cast<int>(std::nearbyint(share * 100)));
}

// Goes straight to play, past the level window. currentPackType must be set before GetDisplaylevel
// reads it, and currentLevel before the play window opens, since InitInfo puts it in the title.
void LevelPackItem::GotoSelectLevel() {
  if (!levelPack_) return;
  GameManager& game = GameManager::Get();
  game.currentPackType = levelPack_->packType;
  game.currentPackName = tPackName->text;
  game.currentPackModule = levelPack_;
  Analytics::LogEventByName(fmt::format("play_mode_1line_{}", NameOf(levelPack_->packType)));
  game.currentLevel = GameDefine::GetDisplaylevel(game.currentPackType);
  PlayLevelStart();
  WindowManager::OpenWindow(WindowName::GW_GAME_PLAY);
}

void GW_LEVEL_PACK_SELECT::OnEnable() {
  // The shell's way home shows with the packs, however the player came back to them.
  ShowNormalOverlay(true);
  const GameTypeModule* type = GameManager::GetGameConfigByName(GameManager::Get().currentGameName);
  for (int i = 0; i < Count(listLevelPackItem); ++i) {
    listLevelPackItem[i]->id = i;
    // Items match packs by position. An item without a pack, or one whose game is not found, gets
    // null and ignores GotoSelectLevel.
    listLevelPackItem[i]->SetLevelPack(type && i < Count(type->levelPacks) ? &type->levelPacks[i] : nullptr);
  }
  if (const Ref<WindowManager> manager = WindowManager::instance(); manager && manager->objBackgroundBegin)
    manager->objBackgroundBegin->SetActive(true);
}

void GW_LEVEL_PACK_SELECT::OnDisable() {
  if (const Ref<WindowManager> manager = WindowManager::instance(); manager && manager->objBackgroundBegin)
    manager->objBackgroundBegin->SetActive(false);
}

void GW_LEVEL_PACK_SELECT::BackToGameSelect() {
  GameManager::Get().gameState = GameState::SELECT_GAME;
  WindowManager::OpenWindow(WindowName::GW_GAME_SELECT);
}

// ---- Levels ----

Ref<GW_LEVEL_SELECT> GW_LEVEL_SELECT::instance() { return PerRun<Ref<GW_LEVEL_SELECT>>(); }

void SelectLevelButton::setLevel(int level) {
  level_ = level;
  tLevel->text = std::to_string(level);
}

// The flag is stored before the window is looked up, so a button set too early keeps it and
// OnEnable applies the colours later.
void SelectLevelButton::setPassed(bool passed) {
  passed_ = passed;
  const Ref<GW_LEVEL_SELECT> window = GW_LEVEL_SELECT::instance();
  if (!window) return;
  const Color surface = passed ? window->passedColor : window->normalColor;
  iSurface->color = surface;
  iDark->color = GetDarkColor(surface);
}

void SelectLevelButton::OnEnable() {
  if (GW_LEVEL_SELECT::instance()) setPassed(passed_);
}

void SelectLevelButton::OnClick() {
  PlayLevelStart();
  GameManager::Get().currentLevel = level_;
  if (const Ref<GW_LEVEL_SELECT> window = GW_LEVEL_SELECT::instance()) window->HideAllLevelTween();
  WindowManager::OpenWindow(WindowName::GW_GAME_PLAY);
}

// The instance is registered first because setPassed takes its colours from it. The button at
// index i stands for level i + 1, and its show animation waits 0.01 longer than the one before it.
void GW_LEVEL_SELECT::OnEnable() {
  PerRun<Ref<GW_LEVEL_SELECT>>() = *this;
  GameManager& game = GameManager::Get();
  const int count = game.currentPackModule ? game.currentPackModule->LevelsCount : 0;
  for (int i = 0; i < count; ++i) {
    auto& button = *gridView->AddContent().Get<SelectLevelButton>();
    button.setLevel(i + 1);
    button.aniShow->Get().Delay((i + 1) * 0.01f);
    listLevelButton.emplace_back(button);
  }
  tTitle->text = game.currentPackName;
  for (const Ref<SelectLevelButton>& button : listLevelButton) button->aniShow->Get().Restart();
  listLevelPassed = GameManager::GetListLevelPassed();
  for (const Ref<SelectLevelButton>& button : listLevelButton) button->setPassed(false);
  for (const int level : listLevelPassed) {
    // The record may hold a number outside the pack's present count, which would index past the
    // buttons.
    if (level >= 1 && level <= Count(listLevelButton)) listLevelButton[level - 1]->setPassed(true);
  }
}

// The list must be emptied along with the grid: OnEnable appends to it, so leftover entries would
// break the match between index and level.
void GW_LEVEL_SELECT::OnDisable() {
  gridView->ClearAllContent();
  listLevelButton.clear();
}

void GW_LEVEL_SELECT::HideAllLevelTween() {
  for (const Ref<SelectLevelButton>& button : listLevelButton) button->aniHide->Get().Restart();
}

void GW_LEVEL_SELECT::GotoSelectLevelPack() {
  GameManager::Get().gameState = GameState::SELECT_PACK;
  WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
}

// ---- Play ----

Ref<GW_GAME_PLAY> GW_GAME_PLAY::instance() { return PerRun<Ref<GW_GAME_PLAY>>(); }

void GW_GAME_PLAY::OnEnable() {
  PerRun<Ref<GW_GAME_PLAY>>() = *this;
  InitInfo();
  OneLineGameplay->SetActive(true);
}

void GW_GAME_PLAY::OnDisable() {
  if (OneLineGameplay) OneLineGameplay->SetActive(false);
  if (popupWin) popupWin->SetActive(false);
}

void GW_GAME_PLAY::InitInfo() {
  ShowNormalOverlay(false);
  const GameManager& game = GameManager::Get();
  tGamePackAndLevel->text = fmt::format("LEVEL {}", game.currentLevel);
  SetupHints();
}

// Rereads the stock of the current pack, so it has to run after either changes. From 1 hint
// upwards the count shows; at 0 the video icon takes its place.
void GW_GAME_PLAY::SetupHints() {
  amountHints = GameDefine::GetAmountHint(GameManager::Get().currentPackType);
  objAmountHint->SetActive(amountHints >= 1);
  iconVideoHint->SetActive(amountHints < 1);
  txtAmountHint->text = std::to_string(amountHints);
}

// With a stock of 3, the board gives its hint, then 2 is stored and shown. A rewarded hint is used
// at once through OnRewardHints and never enters the stock, which stays at 0.
void GW_GAME_PLAY::ShowHintPoupup() {
  GameManager& game = GameManager::Get();
  const Ref<OneLineGameplayControl> board = OneLineGameplayControl::instance();
  // A hint is for a board in play, never one that is being won.
  if (game.gameState != GameState::PLAYING || !board) return;
  if (amountHints < 1) {
    // The reward may come after the player has moved on: it pays only on the board that asked for it.
    const int serial = board->boardSerial;
    Pelquin::PelquinAdManager::ShowAdsReward(
        *this,
        [this, serial] {
          const Ref<OneLineGameplayControl> now = OneLineGameplayControl::instance();
          if (now && now->boardSerial == serial && now->Owner().IsActive() &&
              GameManager::Get().gameState == GameState::PLAYING)
            OnRewardHints();
        },
        "video_hint_oneline", true);
  } else {
    Hint();
    --amountHints;
    GameDefine::SetAmountHint(game.currentPackType, amountHints);
  }
  SetupHints();
}

// Charges nothing itself; ShowHintPoupup takes the hint off the stock.
void GW_GAME_PLAY::Hint() {
  ButtonSound();
  if (const Ref<OneLineGameplayControl> board = OneLineGameplayControl::instance()) board->Hint();
}

void GW_GAME_PLAY::OnRewardHints() { Hint(); }

// On a won board this does nothing, so no sound or ad follows either. An editor board is rebuilt
// at its present size instead of starting a level.
void GW_GAME_PLAY::Restart() {
  const Ref<OneLineGameplayControl> board = OneLineGameplayControl::instance();
  if (!board || GameManager::Get().gameState == GameState::WIN) return;
  if (board->isLevelEditor) {
    board->CreateLevelEditorBoard(board->boardW, board->boardH);
  } else {
    board->StartNewGame();
  }
  ButtonSound();
  Pelquin::PelquinAdManager::ShowInterstitialInGameFruit("inter_restart_oneline");
}

void GW_GAME_PLAY::SelectPack() {
  ButtonSound();
  GameManager::Get().gameState = GameState::SELECT_PACK;
  WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
  Pelquin::PelquinAdManager::ShowInterstitialInGame("inter_select_pack_oneline");
}

void GW_GAME_PLAY::Menu() {
  GameManager::Get().gameState = GameState::SELECT_GAME;
  WindowManager::OpenWindow(WindowName::GW_GAME_SELECT);
}

void GW_GAME_PLAY::BackToLevelSelect() {
  if (GameManager::Get().gameState == GameState::WIN) return;
  GameManager::Get().gameState = GameState::SELECT_LEVEL;
  WindowManager::OpenWindow(WindowName::GW_LEVEL_SELECT);
}

void GW_GAME_PLAY::ActiveBtnExit(bool isActive) {
  for (const Ref<Button>& button : {bBack, bReplay, bMenu, bHint}) {
    if (button) button->interactable = isActive;
  }
}

// ---- The win ----

void PopupWin::setShowBoard(bool show) {
  // True shows the popup itself. False only makes its group transparent: the popup object stays
  // active, with bShowBoard switched on in place of the menu button.
  isShowBoard_ = show;
  if (bShowBoard) bShowBoard->SetActive(!show);
  if (canvasGroup) canvasGroup->alpha = show ? 1 : 0;
  if (bMenu) bMenu->SetActive(show);
}

// The win is recorded as the popup appears. The list is a reference into dataSaveDict, so SaveData
// writes what is added here. Progress is counted by list size, so level 5 won twice must be listed
// once.
void PopupWin::OnEnable() {
  setShowBoard(true);
  GameManager& game = GameManager::Get();
  std::vector<int>& passed = GameManager::CurrentRecord().Of(game.currentPackType);
  // A level replayed past the pack's end has no number of its own to record.
  const bool inPack = game.currentLevel <= GameManager::LevelsCount(game.currentPackType);
  if (inPack && std::ranges::find(passed, game.currentLevel) == passed.end())
    passed.push_back(game.currentLevel);
  GameManager::SaveData();
}

void PopupWin::OnDisable() {}

void PopupHint::Cancel() {
  Owner().SetActive(false);
  GameManager::Get().gameState = GameState::PLAYING;
}

void PopupRewardVideo::Cancel() {
  Owner().SetActive(false);
  GameManager::Get().gameState = GameState::PLAYING;
}

void PopupRewardVideo::GetMoreHints() {
  GameManager::Get().gameState = GameState::PLAYING;
  Owner().SetActive(false);
}

// The number goes up before the new game starts, so that currentLevel already names the next
// level. Nothing limits it here: after level 10 of 10 it becomes 11, which OnEnable does not
// record.
void PopupWin::Next() {
  ++GameManager::Get().currentLevel;
  if (const Ref<OneLineGameplayControl> board = OneLineGameplayControl::instance()) board->StartNewGame();
  Owner().SetActive(false);
}

}  // namespace OnelineGame
