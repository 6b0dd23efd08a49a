/*
 * Runs the puzzle from loading to the saved result. OnStart reads the stored progress, spawns the
 * level's face and enters the mode kept in isPlaying, or shows the mode popup, whose buttons enter
 * one. Play then locks the face and lets in its first part, and FaceControl reports the end
 * through EndGame. A win stores the next level and difficulty, which the next OnStart picks up.
 */
#include "minigames/voice_face_music/face_puzzle/face_puzzle.h"

#include "core/camera_components.h"
#include "core/game_manager.h"
#include "engine/base/log.h"
#include "minigames/voice_face_music/face_puzzle/cam_input.h"
#include "minigames/voice_face_music/face_puzzle/screens.h"
#include "services/analytics/analytics.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

using namespace Pelquin;

namespace Minigame::Kovra {
namespace {

constexpr const char* kTutorialKey = "FPuzzleTut";
constexpr const char* kLevelKey = "FacePuzzleLevel";
constexpr const char* kDisplayKey = "FacePuzzleDisplay";
constexpr const char* kClassicDifficultyKey = "FPuzzleDiff";
constexpr const char* kSelfieDifficultyKey = "FSelfieDiff";
constexpr const char* kFinishedKey = "FinishedFacePuzzle";
constexpr int kMostDisplayLevel = 1'000'000;  // leaves room to count on

void ShowShellCamera(bool isShown) {
  const Ref<GameManager> manager = GameManager::Instance();
  if (manager && manager->mainCamera) manager->mainCamera->SetActive(isShown);
}

void HideNormalOverlay() {
  if (const Ref<GameManager> manager = GameManager::Instance())
    manager->uiController->UIInGameNormal->Show(false, true);
}

Difficulty StoredDifficulty(std::string_view key) {
  return static_cast<Difficulty>(Store::GetIndex(key, kDifficulties));
}

}  // namespace

int ChosenMode() {
  const int mode = GameManager::Instance()->isPlaying;
  return mode == FacePuzzleManager::kClassic || mode == FacePuzzleManager::kSelfie ? mode : 0;
}

void FacePuzzleManager::OnEnable() { ShowShellCamera(false); }
void FacePuzzleManager::OnDisable() { ShowShellCamera(true); }

void FacePuzzleManager::OnStart() {
  kit->Begin();
  // Set before a mode is entered, because FaceControl::Init records the tutorial's heights only
  // when this is true.
  inTutorial = !Store::Has(kTutorialKey);
  currentLevelIndex = Store::GetIndex(kLevelKey, Count(levels));
  currentFace = Spawn(levels.at(currentLevelIndex).faceAsset, faceHolder);
  const int shown = Store::GetInt(kDisplayKey, 1);
  // A stored value outside 1 to 1,000,000, such as 0, falls back to level 1.
  displayLevel = shown >= 1 && shown <= kMostDisplayLevel ? shown : 1;
  const int mode = ChosenMode();
  Log::Info("Saved mode: {}", mode);
  if (mode != 0) {
    // The shell shows the overlay as the level registers, which may come after this.
    HideNormalOverlay();
    After(0, HideNormalOverlay);
  }
  if (mode == kSelfie) {
    InitSelfieMode();
  } else if (mode == kClassic) {
    InitClassicMode();
  } else {
    UIControl->modeSelect->Show(true, true);
    GameManager::Instance()->uiController->UIInGameNormal->Show(true, true);
  }
}

void FacePuzzleManager::InitClassicMode() {
  // Comes before currentFace->Init, which places the parts by difficulty.
  SetDifficulty(StoredDifficulty(kClassicDifficultyKey), true);
  isSelfieMode = false;
  GameManager::Instance()->isPlaying = kClassic;
  UIControl->SetLevel(displayLevel);
  UIControl->ShowLobby();
  currentFace->Init();
  if (displayLevel > 1) UIControl->faceSelectUI->Open(currentLevelIndex, Count(levels));
}

void FacePuzzleManager::InitSelfieMode() {
  SetDifficulty(StoredDifficulty(kSelfieDifficultyKey), false);
  isSelfieMode = true;
  GameManager::Instance()->isPlaying = kSelfie;
  faceHolder->SetActive(false);
  realFace->SetActive(true);
  camInput->SetActive(true);
  camInput->Init();
  currentFace = realFace;
  UIControl->SetLevel(-1);
  UIControl->ShowLobby();
  kit->txtInstruction->text = selfieLine;
  // These multiply what is there, so they must run once per load and after SetDifficulty, which
  // sets the speeds from their base. At NORMAL a base drop speed of 4 becomes 4.8, and with a
  // realMultiplier of 1.5 it ends at 7.2. Scale speed is a ratio and stays as it is.
  horizontalLimit *= realMultiplier;
  verticalHeight *= realMultiplier;
  dropSpeed *= realMultiplier;
  strafeSpeed *= realMultiplier;
}

// Sets just the speeds whose stages the difficulty reaches: EASY only drops, NORMAL also strafes
// and HARD also scales. It saves the choice too, each mode under its own key.
void FacePuzzleManager::SetDifficulty(Difficulty target, bool isClassic) {
  difficulty = target;
  UIControl->SetDifficulty(target);
  switch (target) {
    case Difficulty::EASY:
      dropSpeed = baseDropSpeed;
      break;
    case Difficulty::NORMAL:
      dropSpeed = baseDropSpeed * 1.2f;
      strafeSpeed = baseStrafeSpeed;
      break;
    case Difficulty::HARD:
      dropSpeed = baseDropSpeed * 1.35f;
      strafeSpeed = baseStrafeSpeed * 1.1f;
      scaleSpeed = baseScaleSpeed;
      break;
  }
  Store::SetInt(isClassic ? kClassicDifficultyKey : kSelfieDifficultyKey, static_cast<int>(target));
}

void FacePuzzleManager::Play() {
  if (isInPlay_ || kit->isDoneGame) return;
  if (isSelfieMode) {
    if (!camInput->IsReady()) return camInput->Init();  // the player presses Play again
    UIControl->ShowWarning(false);
    Start(camInput->Capture());
    // ActivateNextElement below takes from the list that Init fills; a classic face had its Init
    // in InitClassicMode or SetFace.
    currentFace->Init();
    kit->txtInstruction->text = playLine;
  }
  isInPlay_ = true;
  currentFace->ActivateNextElement();
  UIControl->ShowUIIngame();
}

void FacePuzzleManager::EndGame(bool isWin) {
  const int lvl = isSelfieMode ? 0 : displayLevel;
  Analytics::LogEndGameGeneral(lvl, isWin, "f_puzzle");
  if (!isWin) {
    kit->Lose(0.75f);
    return;
  }
  if (!kit->Decide()) return;
  // The tutorial counts as done only after a win, so it comes again after a loss.
  if (inTutorial) Store::SetInt(kTutorialKey, 1);
  AdvanceLevel();
  kit->Celebrate();
  kit->ShowWin(1.5f);
}

void FacePuzzleManager::AdvanceLevel() {
  if (isSelfieMode) {
    Store::SetInt(kSelfieDifficultyKey, std::min(static_cast<int>(difficulty) + 1, kDifficulties - 1));
    return;
  }
  ++displayLevel;
  // The flag is stored before the test below, so the last level's win takes the random branch and
  // the index doesn't step past the end. With ten levels, a win at index 9 sets it, while the
  // first win at index 8 just moves on to 9.
  if (currentLevelIndex + 1 >= Count(levels)) Store::SetInt(kFinishedKey, 1);
  Difficulty next{};
  if (Store::Has(kFinishedKey)) {
    currentLevelIndex = NextFace();
    next = static_cast<Difficulty>(Random::Range(0, kDifficulties));
  } else {
    ++currentLevelIndex;
    next = levels[currentLevelIndex].difficulty;
  }
  Store::SetInt(kClassicDifficultyKey, static_cast<int>(next));
  Store::SetInt(kLevelKey, currentLevelIndex);
  // Capped at the most OnStart accepts; one more would read back as level 1.
  Store::SetInt(kDisplayKey, std::min(displayLevel, kMostDisplayLevel));
}

// Another face than this one, when there is another.
int FacePuzzleManager::NextFace() const {
  if (Count(levels) < 2) return 0;
  // Draws from one fewer than there are and steps over the current index: with five levels at
  // index 2, draws of 0 to 3 give 0, 1, 3 and 4.
  const int other = Random::Range(0, Count(levels) - 1);
  return other < currentLevelIndex ? other : other + 1;
}

void FacePuzzleManager::SetFace(FaceControl& target) {
  if (isInPlay_) return target.Owner().DestroyNow();  // play has begun with the level's own face
  currentFace->Owner().DestroyNow();
  currentFace = target;
  target.Owner().SetParent(faceHolder, Object::Keep::Local);
  target.Owner().At(0, 0, 0);
  // The Init in InitClassicMode went to the face just destroyed, so the new one needs its own.
  // currentLevelIndex stays, so a win still moves on from the stored level.
  target.Init();
}

void FacePuzzleManager::ShowEffect(Vec3 position) { placeEffect->PlayAt(position); }

}  // namespace Minigame::Kovra
