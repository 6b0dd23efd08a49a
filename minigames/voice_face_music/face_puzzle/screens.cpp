/*
 * Drives the puzzle's screens: the buttons and displays around play, the mode popup and the face
 * choice. The manager calls the display methods, and the buttons call back into the manager. The
 * buttons outside the popup change the mode by writing isPlaying and then loading the level again,
 * so that FacePuzzleManager::OnStart meets the new value; the popup enters the mode in place.
 */
#include "minigames/voice_face_music/face_puzzle/screens.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/overlays.h"
#include "shell_ui/ui_controller.h"

using namespace Pelquin;

namespace Minigame::Kovra {
namespace {

constexpr const char* kFreeKey = "FacePuzzleFree";

void PlayButtonSound() {
  if (const Ref<SoundManager> sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void StopSecondSource() {
  if (const Ref<SoundManager> sound = SoundManager::Instance()) sound->StopFxSound2();
}

void HideNormalOverlay() {
  if (const Ref<GameManager> manager = GameManager::Instance())
    manager->uiController->UIInGameNormal->Show(false, true);
}

}  // namespace

void FacePuzzleUIControl::OnStart() {
  backBtn->clicked.Add(*this, &FacePuzzleUIControl::SelectMode);
  playBtn->clicked.Add(*this, &FacePuzzleUIControl::Play);
  classicBtn->clicked.Add(*this, &FacePuzzleUIControl::PlayClassic);
  for (TweenPlayer& heart : heartDisplay) heart.SetActive(false);
}

void FacePuzzleUIControl::SelectMode() {
  // With 0 stored before the reload, OnStart finds no mode and shows the popup.
  GameManager::Instance()->isPlaying = 0;
  StopSecondSource();
  PlayButtonSound();
  GameManager::Instance()->LoadLevelReplay();
  PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

// With no camera to be had, the player need not leave to play.
void FacePuzzleUIControl::PlayClassic() {
  // After the reload OnStart goes straight into classic mode, with limits and speeds that selfie
  // mode hasn't multiplied.
  GameManager::Instance()->isPlaying = FacePuzzleManager::kClassic;
  PlayButtonSound();
  GameManager::Instance()->LoadLevelReplay();
}

void FacePuzzleUIControl::Play() {
  FacePuzzleManager::Instance()->Play();
  PlayButtonSound();
}

void FacePuzzleUIControl::SetLevel(int level) {
  levelDisplay->text = level < 0 ? "SELFIE" : fmt::format("LEVEL {}", level);
}

void FacePuzzleUIControl::SetDifficulty(Difficulty difficulty) {
  const DifficultyDisplayData& shown = difficultyDisplayData.at(static_cast<int>(difficulty));
  difficultyDisplay->text = shown.text;
  difficultyDisplay->Owner().Parent()->Get<Image>()->Tint(shown.color);
}

void FacePuzzleUIControl::UpdateHeart(int count) {
  // A life of 1 restarts heart 1, and 0 restarts both. The max keeps a negative count from
  // becoming an index.
  for (int i = std::max(count, 0); i < Count(heartDisplay); ++i) heartDisplay[i]->Get().Restart();
}

void FacePuzzleUIControl::ShowLobby() {
  backBtn->SetActive(true);
  levelDisplay->Owner().Parent()->SetActive(true);
  difficultyDisplay->Owner().Parent()->SetActive(true);
  playBtn->Owner().Parent()->SetActive(true);
}

void FacePuzzleUIControl::HideUI() {
  backBtn->SetActive(false);
  levelDisplay->Owner().Parent()->SetActive(false);
  difficultyDisplay->Owner().Parent()->SetActive(false);
  for (TweenPlayer& heart : heartDisplay) heart.SetActive(false);
}

void FacePuzzleUIControl::ShowUIIngame() {
  for (TweenPlayer& heart : heartDisplay) heart.SetActive(true);
  playBtn->SetActive(false);
  tutorialPanel->SetActive(false);
}

void FacePuzzleUIControl::ShowWarning(bool isShown, const std::string& line) {
  camWarning->SetActive(isShown);
  // An empty line keeps the text from before, so Play can hide the panel without giving a message.
  if (!line.empty()) txtCamWarning->text = line;
}

void FacePuzzleModeSelect::OnStart() {
  easyBtn->clicked.Add(*this, &FacePuzzleModeSelect::EnterClassic);
  normalBtn->clicked.Add(*this, &FacePuzzleModeSelect::EnterSelfie);
}

void FacePuzzleModeSelect::EnterClassic() {
  if (!isShow) return;
  HideNormalOverlay();
  PlayButtonSound();
  FacePuzzleManager::Instance()->InitClassicMode();
  Show(false, true);
  Analytics::LogEventByName("f_puzzle_choose_classic");
}

void FacePuzzleModeSelect::EnterSelfie() {
  // The guard matters here because a second InitSelfieMode would multiply the limits by
  // realMultiplier again.
  if (!isShow) return;
  HideNormalOverlay();
  PlayButtonSound();
  FacePuzzleManager& manager = *FacePuzzleManager::Instance();
  // Has to come first, since InitSelfieMode reads the difficulty back from the store.
  manager.SetDifficulty(Difficulty::EASY, false);  // a selfie run chosen here starts afresh
  manager.InitSelfieMode();
  Show(false, true);
  Analytics::LogEventByName("f_puzzle_choose_selfie");
}

void FacePuzzleModeSelect::Return() {
  GameManager::Instance()->isPlaying = 0;
  StopSecondSource();
  GameManager::Instance()->LoadHome();
  PlayButtonSound();
  PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

void FaceSelectUI::Open(int excluded, int levelCount) {
  if (levelCount <= kEntries) return;
  // The current level is left out, so neither offer is the one already loaded.
  offered = DrawTwo(levelCount, {excluded});
  // Both offers are free until the first choice stores the key in SelectFace.
  const bool isFree = !Store::Has(kFreeKey);
  SetOffers({offered[0], portraits.at(offered[0]), isFree}, {offered[1], portraits.at(offered[1]), isFree});
  Show(true, true);
}

void FaceSelectUI::SelectFace(int level) {
  if (!Store::Has(kFreeKey)) Store::SetInt(kFreeKey, 1);
  FacePuzzleManager& manager = *FacePuzzleManager::Instance();
  // The new face is spawned first and SetFace settles which one survives: the old one goes, or
  // this one if play has begun. Only the face changes, not the difficulty or the level number.
  manager.SetFace(Spawn(manager.levels.at(level).faceAsset, manager.faceHolder));
  PlayButtonSound();
}

}  // namespace Minigame::Kovra
