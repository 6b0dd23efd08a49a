/*
 * Holds the chosen mode for the run, switches the shell's camera with the puzzle, and limits how
 * often buttons act. Stored keys are built from the mode at the time of the call, so the mode has
 * to be set before anything is loaded or saved.
 */
#include "minigames/puzzles/block_puzzle/game_controller.h"

#include "core/camera_components.h"
#include "core/game_manager.h"
#include "platform/platform.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

namespace BlockPuzzle {
namespace {

struct Chosen {
  GameMode mode = GameMode::CLASSIC;
};

void ShowShellCamera(bool shown) {
  const auto shell = Pelquin::GameManager::Instance();
  if (shell && shell->mainCamera) shell->mainCamera->SetActive(shown);
}

}  // namespace

// Returns a reference, so assigning to the result chooses the mode.
GameMode& GameController::gameMode() { return PerRun<Chosen>().mode; }

std::string GameController::ModeKey(std::string_view prefix) {
  return fmt::format("{}{}", prefix, ModeName(gameMode()));
}

void GameController::OnEnable() { ShowShellCamera(false); }
void GameController::OnDisable() { ShowShellCamera(true); }

void GameController::OnStart() {
  // The score stands where a challenge's caption would, and the puzzle plays the same in either mode.
  if (const auto shell = Pelquin::GameManager::Instance())
    shell->uiController->UIInGameChallenge->ShowTxtLevel(false);
}

bool InputManager::canInput(float delay, bool disableInput) {
  // A refused call starts no new delay, so repeated taps can't prolong the wait.
  if (!isTouchAvailable) return false;
  if (disableInput) {
    SetAvailable(false);
    After(delay, [this] { SetAvailable(true); });
  }
  return true;
}

void InputManager::SetAvailable(bool available) {
  // The flag and both groups change together, so that they agree on whether input is open.
  isTouchAvailable = eventSystem->blocksPointer = popupEventSystem->blocksPointer = available;
}

void GameInfo::OpenReview() const {
  if (!ReviewURL.empty() && Platform::Get().device->IsReachable()) Platform::Get().links->Open(ReviewURL);
}

}  // namespace BlockPuzzle
