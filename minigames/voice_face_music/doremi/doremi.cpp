/*
 * Runs the ball game from the choice of mode to the win. A mode's Init method resets the ball and
 * track, picks or offers a theme, and builds the stored level. OnFrame then goes by gameState:
 * LOBBY waits for a tap or a voice, IN_GAME moves camera, track and ball, and END_GAME does
 * nothing, which is also how the tutorial holds the game still. isInChooseMode keeps the lobby
 * from starting behind a panel. Beyond the hand-made tracks, both modes share one stored random
 * layout.
 */
#include "minigames/voice_face_music/doremi/doremi.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/sound_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::DoReMi {
namespace {

constexpr const char* kTapLevelKey = "level_doremi";
constexpr const char* kVoiceLevelKey = "level_doremi_voice";
constexpr const char* kCountKey = "countObjDore";
constexpr const char* kSegmentKey = "ObjDo";
constexpr const char* kTutorialKey = "TutDoReMi";
constexpr int kModeVoice = 1, kModeTap = 2;

// The bound leaves room to count on.
int StoredLevel(const char* key) { return Store::GetIndex(key, std::numeric_limits<int>::max() - 1); }

// The shell's camera is off while this game is enabled and comes back when it is disabled.
void ShowShellCamera(bool isShown) {
  const Ref<GameManager> manager = GameManager::Instance();
  if (manager && manager->mainCamera) manager->mainCamera->SetActive(isShown);
}

}  // namespace

void ThemedMesh::Wear(const Sprite& sprite) {
  auto* mesh = Owner().Get<MeshView>();
  mesh->sprite = sprite;
  // With a length of 0 the mesh keeps the repeats it has.
  if (length > 0) mesh->repeats = Vec2(1, length / kTileLength);
}

void ThemedMesh::OnCreate() {
  // Lets a piece spawned after a theme change dress itself in the current theme.
  if (const Ref<SkinManager> skins = SkinManager::Instance()) Wear(skins->TextureOf(role));
}

const Sprite& SkinManager::TextureOf(ThemedMesh::Role role) const {
  switch (role) {
    case ThemedMesh::Role::Ball:
      return texBall.at(numNow);
    case ThemedMesh::Role::Road:
      return texRoad.at(numNow);
    case ThemedMesh::Role::Pillar:
      break;
  }
  return texPillar.at(numNow);
}

void SkinManager::ChangeMatAll(int numChange) {
  // Set before the meshes are dressed, because TextureOf reads numNow.
  numNow = std::clamp(numChange, 0, Count() - 1);
  if (const Ref<DoReMiManager> game = DoReMiManager::Ins()) game->numRd = numNow;
  for (ThemedMesh* mesh : Scenes::FindAll<ThemedMesh>()) mesh->Wear(TextureOf(mesh->role));
  // A theme without an icon of its own leaves the former picture on the ball, though the icon is
  // still turned.
  if (numNow < ::Count(SprBall)) IconBall->sprite = SprBall[numNow];
  IconBall->Owner().SetRotation({0, isRotate.at(numNow) ? 160.0f : -20.0f, 0});
}

void MapRandom::SetLvlNew() {
  // The upper end is exclusive, hence the + 1: this gives 5, 6 or 7.
  const int count = Random::Range(kFewest, kMost + 1);
  Store::SetInt(kCountKey, count);
  for (int i = 0; i < count; ++i) SaveObjDo(i, Random::Range(0, ::Count(objMap)));
}

int MapRandom::SegmentCount() {
  if (!Store::Has(kCountKey)) return kDefaultCount;
  const int count = Store::GetInt(kCountKey, kDefaultCount);
  // A stored 9, say, is replaced by a whole new layout, and its count is read back below. With no
  // count stored, the default is returned and nothing is written.
  if (count < kFewest || count > kMost) SetLvlNew();
  return Store::GetInt(kCountKey, kDefaultCount);
}

void MapRandom::SaveObjDo(int index, int value) { Store::SetInt(kSegmentKey + std::to_string(index), value); }

int MapRandom::GetValueObjDo(int index) const {
  return Store::GetIndex(kSegmentKey + std::to_string(index), ::Count(objMap));
}

void MapRandom::Init() {
  const int count = SegmentCount();
  for (int i = 0; i < count; ++i) {
    Object& copy = Spawn(MakeTemplate(BuildTrack, objMap.at(GetValueObjDo(i)), *shapes), Owner());
    // The first segment starts one length ahead, which leaves a clear run-up. Five segments take
    // places 1 to 5, and the finish stands at 6 lengths.
    copy.At(0, 0, kSegmentLength * (1 + i));
    listObjMap.emplace_back(copy);
  }
  pointEnd->At(0, 0, kSegmentLength * (1 + count));
}

void MapRandom::DeleteAll() {
  // Removed at once, because BuildMap may spawn the next segments straight after.
  for (Object& copy : listObjMap) copy.DestroyNow();
  listObjMap.clear();
}

void DoReMiManager::OnCreate() {
  // Comes first, since the Init calls below reach ChangeMatAll, which finds the manager through
  // Ins() to record the theme.
  PerRun<Ref<DoReMiManager>>() = this;
  btnOpenTut->clicked.Add(*this, [this] {
    OpenTut();
    SoundManager::Instance()->PlaySoundButton();
  });
  btnCloseTut->clicked.Add(*this, &DoReMiManager::CloseTut);
  uIChooseModeDoReMi->OnClose.Add(*this, [this] {
    if (std::exchange(isTutDue_, false)) ShowTut();
  });
  btnBackChoose->clicked.Add(*this, &DoReMiManager::BackChoose);
  kit->Begin();
  // A stored mode is resumed without asking; 0 means none is chosen, and the panel opens. Values
  // other than 0 and voice fall to tap mode.
  switch (Store::GetInt(Utilities::Helper::kIsPlayingKey)) {
    case 0:
      isInChooseMode = true;
      uIChooseModeDoReMi->Show(true, true);
      break;
    case kModeVoice:
      InitVoice();
      break;
    default:
      InitTapTap();
      break;
  }
}

void DoReMiManager::OnEnable() { ShowShellCamera(false); }
void DoReMiManager::OnDisable() { ShowShellCamera(true); }

void DoReMiManager::ResetMap() {
  textWarning->SetActive(false);
  isInGame = false;
  gameState = GameState::LOBBY;
  squereMove->Owner().At(0, 0, 0);
  squereMove->mapMove->Owner().At(0, 0, 0);
  squereMove->numVoiceGet = SquereMovement::kStartHeight;
  squereMove->numSoSanh = 1;
  squereMove->numVoiceMove = SquereMovement::kStartHeight;
  objTutTap->SetActive(false);
  txtLevelNum->SetActive(true);
}

void DoReMiManager::InitVoice() {
  // Has to come before the warning below asks whether the microphone is recording.
  squereMove->microInput->Init();
  ResetMap();
  objPowerVoice->SetActive(true);
  objPowerTap->SetActive(false);
  isModeVoice = true;
  squereMove->isLevelTut = false;
  textWarning->SetActive(!HearsAMicrophone());
  Init(GetLevelNormalVoice(), "SING TO PLAY");
  btnOpenTut->SetActive(false);
  Store::SetInt(Utilities::Helper::kIsPlayingKey, kModeVoice);
}

void DoReMiManager::InitTapTap() {
  // Must precede OpenTut: it sets LOBBY, which would undo the END_GAME that holds the game behind
  // the tutorial.
  ResetMap();
  objPowerVoice->SetActive(false);
  objPowerTap->SetActive(true);
  isModeVoice = false;
  squereMove->isLevelTut = false;
  if (Store::GetInt(kTutorialKey) == 0) {
    OpenTut();
    squereMove->isLevelTut = true;
  }
  Init(GetLevelNormal(), "TAP TO PLAY");
  btnOpenTut->SetActive(true);
  Store::SetInt(Utilities::Helper::kIsPlayingKey, kModeTap);
}

void DoReMiManager::Init(int lvl, const char* prompt) {
  // The level picks a theme on the first call alone, so changing mode later keeps the theme in
  // use.
  if (!std::exchange(isFisrtOpen, true)) ChangeMapFollowLevel(lvl);
  txtLevelNum->text = fmt::format("LEVEL {}", lvl + 1);
  txtToPlay->text = prompt;
  // Levels count from 0, so the theme panel comes from the third level on, and its offers are free
  // on that one. The lobby waits until the panel closes.
  if (lvl > 1) {
    objTapToPlay->SetActive(false);
    uIChooseSkinDoReMi->Show(true, true);
    uIChooseSkinDoReMi->Init(numRd, lvl == 2);
    isInChooseMode = true;
  } else {
    objTapToPlay->SetActive(gameState != GameState::END_GAME);  // the tutorial brings it back as it closes
    isInChooseMode = false;
  }
  BuildMap(lvl);
}

void DoReMiManager::BuildMap(int lvl) {
  if (objMapNow) objMapNow->DestroyNow();
  mapRandom->DeleteAll();
  const bool isHandMade = lvl < Count(objMap);
  mapRandom->Owner().SetActive(!isHandMade);
  if (isHandMade) {
    objMapNow = Spawn(MakeTemplate(BuildTrack, objMap[lvl], *shapes), squereMove->mapMove->Owner());
    // The finish is shared: here it stands at the end of the hand-made track, while Init of the
    // random map places it after the last segment.
    mapRandom->pointEnd->At(0, 0, objMap[lvl].length);
  } else {
    mapRandom->Init();
  }
}

void DoReMiManager::ChangeMapFollowLevel(int lvl) {
  int theme = 0;
  if (lvl == 2) numRd = 0;
  if (lvl >= 3) theme = numRd = Random::Range(0, skinManager->Count());
  skinManager->ChangeMatAll(theme);
}

void DoReMiManager::OnFrame() {
  if (gameState == GameState::IN_GAME) return UpdateInGame();
  if (gameState == GameState::LOBBY && !isInChooseMode) StartCheck();
}

void DoReMiManager::StartCheck() {
  // The tap that starts the round does not also lift the ball, because UpdateInGame first runs on
  // the next frame.
  const bool isStarted = isModeVoice ? squereMove->Loudness() > 0.3f : Ui::PressedOutside();
  if (!isStarted || kit->isDoneGame) return;
  objTapToPlay->SetActive(false);
  isInGame = true;
  gameState = GameState::IN_GAME;
  SoundManager::Instance()->PlaySoundButton();
  txtLevelNum->SetActive(false);
  doRotateBall.Restart();
  kit->soundAll->PlayFxSound(static_cast<int>(Sound::Start));
}

void DoReMiManager::UpdateInGame() {
  squereMove->cameraFollow->UpdateInGame();
  squereMove->mapMove->UpdateInGame();
  if (!isModeVoice) return squereMove->UpdateInGameTapTap();
  textWarning->SetActive(!HearsAMicrophone());
  if (HearsAMicrophone()) squereMove->UpdateInGameVoice();
}

void DoReMiManager::WinGame() {
  // When the kit turns the win down, neither the level nor the tutorial's mark is stored.
  if (!kit->Win()) return;
  GameManager::Instance()->uiController->UIInGameNormal->Show(false, true);
  btnBackChoose->SetActive(false);
  if (isModeVoice) {
    // Read before it is raised, so the log gets the level just won.
    const int lvl = GetLevelNormalVoice();
    Analytics::LogEndGameDoRe(lvl, false);
    SetLevelNormalVoice(lvl + 1);
  } else {
    Store::SetInt(kTutorialKey, 1);
    const int lvl = GetLevelNormal();
    Analytics::LogEndGameDoRe(lvl, true);
    SetLevelNormal(lvl + 1);
    btnOpenTut->SetActive(false);
  }
  objPowerBar->SetActive(false);
  doRotateBall.Pause();
}

int DoReMiManager::GetLevelNormal() { return StoredLevel(kTapLevelKey); }
int DoReMiManager::GetLevelNormalVoice() { return StoredLevel(kVoiceLevelKey); }

void DoReMiManager::SetLevelNormal(int lvl) {
  // Takes the level about to be played. With ten hand-made tracks, winning index 9 passes 10 and
  // draws a layout, which then stays the same until the next win in either mode.
  if (lvl >= Count(objMap)) mapRandom->SetLvlNew();
  Store::SetInt(kTapLevelKey, lvl);
}

void DoReMiManager::SetLevelNormalVoice(int lvl) {
  if (lvl >= Count(objMap)) mapRandom->SetLvlNew();
  Store::SetInt(kVoiceLevelKey, lvl);
}

void DoReMiManager::OpenTut() {
  objTapToPlay->SetActive(false);  // before the still under the tutorial is taken
  gameState = GameState::END_GAME;
  squereMove->StopSoundLoop();
  // Opened behind the choice as it closes, it would dim the screen a second time.
  if (uIChooseModeDoReMi->Owner().IsActive()) {
    // OnClose picks this up and shows the tutorial once the panel has gone.
    isTutDue_ = true;
  } else {
    ShowTut();
  }
}

void DoReMiManager::ShowTut() {
  objTut->SetActive(true);
  tutDoreMi->Init();
}

void DoReMiManager::CloseTut() {
  objTut->SetActive(false);
  // isInGame is untouched by the tutorial, so it tells whether to go on with a round or to wait
  // for its start.
  gameState = isInGame ? GameState::IN_GAME : GameState::LOBBY;
  if (!isInGame) objTapToPlay->SetActive(true);
  SoundManager::Instance()->PlaySoundButton();
}

void DoReMiManager::BackChoose() {
  if (kit->isDoneGame) return;
  isInChooseMode = true;
  uIChooseModeDoReMi->Show(true, true);
  // Stops the round under the panel; the ball and the track go back to their start when a mode is
  // chosen and ResetMap runs.
  gameState = GameState::LOBBY;
  squereMove->StopSoundLoop();
  SoundManager::Instance()->PlaySoundButton();
}

}  // namespace Pelquin::DoReMi
