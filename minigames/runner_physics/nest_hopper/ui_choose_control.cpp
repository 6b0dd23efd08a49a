/*
 * Asks whether the runner is to be steered by voice or by touch, on a panel that also holds the
 * skin shop and a way home. Both answers end in Commit, which turns down a second one once the
 * level manager has a map. Voice takes a longer road: the microphone permission is looked up,
 * asked for if it is lacking, and a grant leads on to InitVoice a frame later. AddChooseControl
 * fills in the buttons and the warning but not levelManager, which has to be set before a choice
 * is made.
 */
#include "minigames/runner_physics/nest_hopper/ui_choose_control.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "platform/platform.h"
#include "services/ads/pelquin_ad_manager.h"
#include "services/analytics/analytics.h"
#include "shell_ui/kit/permission.h"
#include "shell_ui/style.h"

namespace Glimer::Minigame::HoriEndless {

using Pelquin::GameManager;

void UIChooseControl::OnCreate() {
  btnTap->clicked.Add(*this, &UIChooseControl::OnClickBtnTap);
  btnVoice->clicked.Add(*this, &UIChooseControl::OnClickBtnVoice);
  BtnBackHome->clicked.Add(*this, &UIChooseControl::OnClickBtnHome);
}

// False when a map is under way already, as for a second press while the popup closes.
bool UIChooseControl::Commit(bool isVoice) {
  if (levelManager->levelMap) return false;
  Show(false, true);
  // Written both ways, so a tap run after a voice run gets its sounds back.
  levelManager->soundController->isEnabled = !isVoice;
  levelManager->player->movement->ToggleControlMode(isVoice);
  levelManager->InitializeMap(isVoice ? SC_TypeLevel::VOICE : SC_TypeLevel::TAP);
  Analytics::LogEventByName(isVoice ? "player_choose_voice_screamChicken"
                                    : "player_choose_tap_screamChicken");
  GameManager::Instance()->MINIGAME_CURRENT_MODE =
      isVoice ? MINIGAME_CURRENT_MODE::VOICE : MINIGAME_CURRENT_MODE::TAP;
  return true;
}

void UIChooseControl::PlayModeTap() { Commit(false); }

void UIChooseControl::OnClickBtnVoice() {
  // Looked up at each press, so a permission granted earlier starts the run at once, without
  // asking.
  Platform::Get().permissions->IsGranted(Platform::kMicrophonePermission) ? InitVoice()
                                                                          : AskMicroPhonePermission();
}

void UIChooseControl::AskMicroPhonePermission() {
  Pelquin::AskPermission(*this, Platform::kMicrophonePermission, [this](bool granted) {
    granted ? PermissionCallbacksPermissionGranted() : PermissionCallbacksPermissionDenied();
  });
}

void UIChooseControl::PermissionCallbacksPermissionDenied() {
  // Stays up until InitVoice takes it away after a later grant.
  objWarning->SetActive(true);
  // A remembered choice of voice asks without the popup, and would leave nothing to press.
  if (!isShow && !levelManager->levelMap) Show(true, true);
}

// The popup may be hidden, and could not run the routine itself.
void UIChooseControl::PermissionCallbacksPermissionGranted() {
  levelManager->Start(DelayedCameraInitialization());
}

// Puts InitVoice off to the next frame, so that the map is not built inside the permission
// callback.
Routine UIChooseControl::DelayedCameraInitialization() {
  co_await NextFrame{};
  InitVoice();
}

void UIChooseControl::InitVoice() {
  objWarning->SetActive(false);
  // The microphone is started only for a choice that Commit accepted, so a second grant during a
  // run does not start it again.
  if (Commit(true)) levelManager->player->movement->microphoneInput->Init();
}

// Leaves without Commit, so no map is built and the current mode stays as it was.
void UIChooseControl::OnClickBtnHome() {
  Pelquin::SoundManager::Instance()->StopFxSound2();
  GameManager::Instance()->LoadHome();
  Pelquin::PelquinAdManager::ShowInterstitial("inter_choose_home", true);
}

UIChooseControl& AddChooseControl(Object& canvas, const D_MiniShop& dataShop,
                                  const D_SkinInfoScreamChicken& dataSkin) {
  Object& root = AddScreen(canvas, "UIChooseControl");
  auto& popup = root.With<UIChooseControl>();
  popup.isStillWhileClosing = true;
  AddStill(root, 0.45f).isOverPlay = true;
  popup.BtnBackHome = RoundButton(root.Add("BtnBackHome").Anchor(kTopLeft).At(114, -114), "ui/home");

  Object& panel = PopIn(root.Add("panel").At(0, 20));
  Panel(panel, {980, 1290});
  Ribbon(panel.Add("title").Anchor(kTop), "Nest Hopper", 820);
  popup.miniShop = AddMiniShop(panel.Add("miniShop").At(0, 190), dataShop, dataSkin);
  panel.Add("txtQuestion").At(0, -262).With<Label>("How do you want to play?", Plain(62));
  // The two buttons are 420 wide with centres 440 apart, which leaves a gap of 20 between them.
  popup.btnVoice = TextButton(panel.Add("btnVoice").At(-220, -440), "VOICE", Hue::Red, {420, 190}, "ui/mic");
  popup.btnTap = TextButton(panel.Add("btnTap").At(220, -440), "TAP", Hue::Green, {420, 190}, "ui/hand");
  popup.objWarning = panel.Add("objWarning").At(0, -572).Size(860, 56).Hidden();
  popup.objWarning->With<Label>("Voice needs the microphone. Allow it, or tap to play!", Plain(40, kRed));
  return popup;
}

}  // namespace Glimer::Minigame::HoriEndless
