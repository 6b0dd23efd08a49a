#include "tests/app/level_table.h"

#include <cstdlib>

#include "app/catalogue.h"
#include "core/game_manager.h"
#include "engine/audio/microphone.h"
#include "platform/platform.h"

namespace {

std::vector<Platform::AdFormatSettings*> FullScreenAdsAndBanner() {
  Platform::AdSettings& ads = Platform::Get().settings.ads;
  return {&ads.interstitial, &ads.rewarded, &ads.appOpen, &ads.banner};
}

// The lobby, or the level list, from which every game can be started: the level list may be opened over a
// level that it then replaces.
bool IsHome() {
  const Pelquin::GameManager& game = *Pelquin::GameManager::Instance();
  if (game.IsLevelLoading() || Player::IsShowing("LoadingCanvas/objParent")) return false;
  return Player::IsShowing("UIChooseLevel") || (!game.LevelScene() && Player::IsShowing("UiMainLobby"));
}

}  // namespace

std::vector<LEVEL_NAME> CataloguedLevels() {
  std::vector<LEVEL_NAME> levels;
  for (const Pelquin::LevelEntry& entry : Pelquin::Catalogue()) levels.push_back(entry.level);
  return levels;
}

// Taps, drags, double taps, shouts, keys, pauses, jumps of the clock and ads that fail, at random. Any
// fault on the way fails the test.
void Mash(GameDriver& player, Rng& rng, int moves) {
  const auto anywhere = [&] {
    const float x = rng.Value();
    return Screen::Size() * Vec2(x, rng.Range(0.08f, 0.88f));
  };
  for (int move = 0; move < moves; ++move) {
    const int kind = rng.Range(0, 26);
    if (kind < 8) {
      player.Tap(anywhere());
    } else if (kind < 12) {
      player.Down(anywhere());
      player.Glide(anywhere(), 0.2f);
      player.Up();
    } else if (kind < 15) {
      const std::vector<Button*> buttons = Scenes::FindAll<Button>();
      if (!buttons.empty()) player.Tap(*buttons[rng.Range(0, Count(buttons))]);
    } else if (kind < 17) {
      const Vec2 place = anywhere();
      player.Tap(place);
      player.Frames(rng.Range(2, 8));
      player.Tap(place);
    } else if (kind == 17) {
      Microphone::Simulate(rng.Value() * 0.2f);
    } else if (kind == 18) {
      player.Press(static_cast<Key>(rng.Range(0, static_cast<int>(Key::Down) + 1)));
    } else if (kind == 19) {
      // Forward by up to two days, or back by up to an hour, as a phone's clock can be set.
      Clock::Advance(rng.Chance(0.8f) ? rng.Range(1.0f, 2 * 86400.0f) : -rng.Range(1.0f, 3600.0f));
    } else if (kind == 20) {
      for (Platform::AdFormatSettings* format : FullScreenAdsAndBanner()) {
        format->fill = rng.Chance(0.5f);
        format->failDisplay = rng.Chance(0.3f);
      }
    } else {
      player.Minimise(true);
      player.Frames(rng.Range(0, 3));
      player.Minimise(false);
    }
    player.Frames(rng.Range(0, 20));
  }
}

// The way home that a player always has, whatever the mashing has opened: the ads work again, and what is
// in front is left or closed until the lobby shows.
void ExpectAWayHome(GameDriver& player) {
  if (Input::Held()) player.Up();
  for (Platform::AdFormatSettings* format : FullScreenAdsAndBanner()) {
    format->fill = true;
    format->failDisplay = false;
  }
  const auto answers = [](const Object& object) {
    const Button* button = object.Get<Button>();
    return Driver::IsWithinReach(object) && button && button->Answers(Driver::MiddleOf(object));
  };
  const auto goesHome = [&] {
    // A game may offer to quit the app; the player starts it again.
    if (App::IsQuitting()) {
      player.Relaunch();
      player.Boot();
    }
    for (const char* way : {"btnDeny", "btnConsentAccept", "btnHome", "BtnBackHome", "btnNoThanks",
                            "btnClaim", "btnConfirm", "btnQuit", "btnClose", "btnCloseTut", "btnBackModes",
                            "btnBack", "bBack", "btnReturn", "backBtn", "btnStar5"}) {
      if (Object* button = Player::Find(way, answers)) {
        player.Tap(*button);
        player.Wait(0.5f);
        break;
      }
    }
    return IsHome();
  };
  if (player.WaitUntil(goesHome, 30)) return;
  std::vector<std::string> reachable;
  for (Button* button : Scenes::FindAll<Button>()) {
    if (answers(button->Owner())) reachable.push_back(button->Owner().Path());
  }
  ADD_FAILURE() << "no way home from what the monkey left; in a level: "
                << (Pelquin::GameManager::Instance()->LevelScene() ? "yes" : "no")
                << "; buttons: " << testing::PrintToString(reachable);
}

// Free play, and the challenge where the challenge can open the level.
std::vector<TypeLevelPlay> ModesOf(LEVEL_NAME level) {
  const auto rows = Pelquin::Catalogue();
  const auto row = std::ranges::find(rows, level, &Pelquin::LevelEntry::level);
  if (row != rows.end() && row->inChallenge == Pelquin::InChallenge::NotDrawn) return {TypeLevelPlay::NORMAL};
  return {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE};
}

// Back to the level, whatever the mashing has opened.
void Reenter(Player& player, LEVEL_NAME level, TypeLevelPlay mode) {
  player.Relaunch();
  player.Boot();
  player.Level(level, mode);
}

// The monkey's length in each round; PELQUIN_MONKEY sets it, for a longer run under the sanitizers.
int MonkeyMoves(int fallback) {
  const char* moves = std::getenv("PELQUIN_MONKEY");
  return moves ? std::max(1, std::atoi(moves)) : fallback;
}
