#pragma once

#include <gmock/gmock.h>

#include "app/launch.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/player_data_manager.h"
#include "engine/engine.h"
#include "shell_ui/ui_controller.h"
#include "shell_ui/ui_game_lose.h"
#include "shell_ui/ui_game_win.h"
#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

// The shell over seven empty levels, with the local ad networks and everything else outside it faked.
class ShellTest : public testing::Test {
 protected:
  // An empty level with the kit's end screens.
  static void BuildToyLevel(Scene& scene) {
    scene.Add("LobbyManager").With<Pelquin::LobbyManager>();
    Object& hud = scene.Add("hud").With<Canvas>(10).Owner();
    AddGameWin(hud);
    AddGameLose(hud);
    AddLoseNormal(hud);
  }

  ShellTest() {
    for (const LEVEL_NAME level : {LVL_CUT_NGANG_1, LVL_KNEANING, LVL_TOOTH, LVL_EGG, LVL_FRUIT_MAKER,
                                   LVL_ANIMALSOUND, LVL_BRAINROT_MERGE_1}) {
      levels.push_back({level, fmt::format("Game {}", int{level}),
                        fmt::format("mascot/hat_{}", levels.size()), BuildToyLevel});
    }
  }

  // `prepare` runs once the fakes are in, before the game starts. `drawsEveryFrame` as for the Player.
  void Boot(const std::function<void()>& prepare = {}, bool drawsEveryFrame = false) {
    player.emplace([&] { Launch(prepare); }, Player::DefaultHeight(), drawsEveryFrame);
  }

  void BootIntoLobby() {
    remoteValues["config_main_stream_game"] = "false";
    Boot();
  }

  void Relaunch() {
    player->Relaunch();
    Launch({});
    player->Boot();
  }

  void RelaunchAfterKill() {
    player->RelaunchAfterKill();
    Launch({});
    player->Boot();
  }

  static Pelquin::GameManager& Game() { return Pelquin::GameManager::Instance(); }
  static Pelquin::UI::UiController& Screens() { return Game().uiController; }
  static Pelquin::PlayerDataManager& Data() { return Pelquin::PlayerDataManager::Instance(); }
  static bool Shows(std::string_view path) { return GameDriver::IsShowing(path); }
  static std::string Text(std::string_view path) { return GameDriver::TextOf(path); }
  static bool IsUsable(std::string_view path) { return Driver::Get(path).Get<Button>()->interactable; }

  // A component of the level, shown or not.
  template <class T>
  static T& InLevel() {
    return *Game().LevelScene()->GetBelow<T>(Object::Among::All);
  }

  // Taps the button, sits through any ad that comes of it, and lets the screen settle.
  void Click(std::string_view path) {
    player->ClickWhenReady(path);
    player->Wait(0.7f);
  }

  // What has come since the last call.
  Fake::Lines Events() { return std::exchange(telemetry->sent, {}); }
  Fake::Lines Heard() { return std::exchange(heard_, {}); }

  static void RunOutOfAds() {
    Platform::AdSettings& ads = Platform::Get().settings.ads;
    ads.rewarded.fill = ads.interstitial.fill = false;
  }

  std::vector<Pelquin::LevelEntry> levels;
  Platform::RemoteConfig::Values remoteValues;
  Fake::Telemetry* telemetry = nullptr;
  Fake::Device* device = nullptr;

 private:
  void Launch(const std::function<void()>& prepare) {
    Platform::Services& platform = Platform::Get();
    telemetry = &Fake::Install<Fake::Telemetry>(platform.telemetry);
    device = &Fake::Install<Fake::Device>(platform.device);
    Fake::Install<Fake::RemoteConfig>(platform.remoteConfig).fetched = remoteValues;
    Audio::ClipStarted().Add(Scenes::System(),
                             [this](const Clip& clip) { heard_.push_back(clip.Address()); });
    if (prepare) prepare();
    Pelquin::Launch(levels);
  }

  Fake::Lines heard_;

 protected:
  std::optional<Player> player;  // last, so that the game ends before what it reports to
};
