/*
 * Builds the master scene: the managers first, then the camera, the screens and the services.
 * GameManager is the hub, since the camera, the device camera and the screen controller are each
 * stored in its fields as they are made. The screens hang under one controller object, spread over
 * canvases whose order constants set them apart, and the controller holds references to most of
 * them.
 */
#include "app/scenes.h"
#include "core/camera_components.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/ui/canvas.h"
#include "services/scenes.h"
#include "shell_ui/camera_shake.h"
#include "shell_ui/device_camera.h"
#include "shell_ui/level_list.h"
#include "shell_ui/loading_canvas.h"
#include "shell_ui/main_lobby.h"
#include "shell_ui/no_internet.h"
#include "shell_ui/overlays.h"
#include "shell_ui/rewards/chest_popup.h"
#include "shell_ui/rewards/lucky_wheel.h"
#include "shell_ui/rewards/milestone_popup.h"
#include "shell_ui/rewards/reward_popup.h"
#include "shell_ui/rewards/ui_lose.h"
#include "shell_ui/rewards/ui_win.h"
#include "shell_ui/settings_popup.h"
#include "shell_ui/shop/shop_character.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_in_game.h"

namespace Pelquin {
namespace {

// Writes into `game`, which must therefore exist already. The camera, its controller and the shake
// component share one object, so hiding that object takes all three with it.
void AddCamera(Scene& scene, GameManager& game) {
  Object& object = scene.Add("MainCamera").At(0, 0, -10);
  auto& camera = object.With<Camera>();
  // The same constant that levels use to restore the size, so the shell looks alike before and
  // after a level.
  camera.size = CameraController::kShellSize;
  camera.background = kViolet;
  game.mainCamera = object.With<CameraController>();
  game.mainCamera->camera = camera;
  game.cameraShake = object.With<CameraShake>();
}

UI::UiController& AddScreens(Scene& scene) {
  Object& root = scene.Add("UiController");
  auto& ui = root.With<UI::UiController>();
  // Makes a child of the controller's object with a canvas of the given order. With() returns the
  // component, so Owner() is needed to get back to the object that the screens are added to.
  const auto canvas = [&](std::string name, int order) -> Object& {
    return root.Add(std::move(name)).With<Canvas>(order).Owner();
  };

  Object& overlays = canvas("overlays", CanvasOrder::kOverlay);
  ui.UIInGameChallenge = AddChallengeOverlay(overlays);
  ui.UIInGameNormal = AddNormalOverlay(overlays);
  ui.UIEmoji = AddSuccessOverlay(canvas("praise", CanvasOrder::kPraise));

  Object& mainScreens = canvas("mainScreens", CanvasOrder::kMainScreen);
  ui.UiMainLobby = UI::AddMainLobby(mainScreens);
  ui.UIChooseLevel = AddLevelList(mainScreens);
  ui.UiWin = UI::AddUiWin(mainScreens);
  ui.UiLose = UI::AddUiLose(mainScreens);

  Object& popups = canvas("popups", CanvasOrder::kPopup);
  ui.uISetting = UI::AddSettings(popups);
  ui.ShopCharacter = UI::Shop::AddShop(popups);
  ui.LuckyWheel = UI::AddLuckyWheel(popups);
  ui.PopupChestKey = UI::AddChestPopup(popups);
  ui.PopupRewardEndGame = UI::AddRewardPopup(popups);
  // No field of `ui` refers to this popup, nor to the no-internet notice below; both are simply
  // added to their canvases.
  UI::AddMilestonePopup(popups);

  ui.Loading = AddLoadingCanvas(canvas("curtain", CanvasOrder::kCurtain));
  UI::AddNoInternet(canvas("notices", CanvasOrder::kDialog));
  return ui;
}

}  // namespace

void BuildMaster(Scene& scene) {
  // First, since the others read it as they are created.
  scene.Add("PlayerDataManager").With<PlayerDataManager>();
  // Made before the camera and the screens, because the calls below fill in its fields.
  auto& game = scene.Add("GameManager").With<GameManager>();
  AddSoundManager(scene);
  AddCamera(scene, game);
  game.deviceCamera = AddDeviceCamera(scene);
  game.uiController = AddScreens(scene);
  AddMasterServices(scene);
}

}  // namespace Pelquin
