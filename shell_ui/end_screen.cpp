#include "shell_ui/end_screen.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/ui/canvas.h"
#include "services/ads/ad_manager.h"
#include "services/ads/pelquin_ad_manager.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_canvas.h"

Object& EndScreen::Add(Object& canvas, std::string name) {
  Object& screen = AddScreen(canvas, std::move(name));
  screen.With<Canvas>(CanvasOrder::kEndScreen);
  return screen;
}

Object& EndScreen::AddBody(Object& screen) { return screen.Add("body").At(0, kRectangleAdHeight / 2); }

bool EndScreen::IsTooLate() {
  const auto game = Pelquin::GameManager::Instance();
  return game && game->IsLevelLoading();
}

void EndScreen::Announce(bool withWinSound) {
  if (const auto sounds = Pelquin::SoundManager::Instance()) {
    sounds->StopSound(GameSound::BGM);
    sounds->PlayFxSound(withWinSound ? LevelResult::Win : LevelResult::Lose);
  }
  Pelquin::PelquinAdManager::LoadBannerCollab(false);
}

void EndScreen::ShowRectangleAd(bool isShow) {
  if (const auto ads = Pelquin::AdManager::Instance()) ads->ShowMREC(isShow);
}
