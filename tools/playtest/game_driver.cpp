/*
 * Plays the shell as a user would, by finding objects, tapping them and running frames until a
 * condition holds. Boot brings the game past its splash, which Level needs, as it throws without a
 * game manager. Waits are built on Await with a condition that is tested again as the game runs.
 * AfterFrame closes ads in the middle of such waits, and closingAd_ keeps that from nesting.
 */
#include "tools/playtest/game_driver.h"

#include "app/launch.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/render/text.h"
#include "engine/storage/store.h"
#include "engine/ui/touchable.h"
#include "platform/platform.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/ui_controller.h"

using Pelquin::GameManager;

void GameDriver::Launch() {
  // A run on a throw-away folder leaves no photo among the user's pictures either.
  if (OwnsFolder()) Platform::Get().settings.picturesFolder = "Pictures";
  // Loaded scenes mean that the game is running, so a second call starts nothing. The folder is
  // set beforehand so that the start already finds it.
  if (Scenes::Loaded().empty()) Pelquin::Launch();
}

void GameDriver::Boot() {
  // A start after the first, as after a relaunch, counts towards no stats: the first has measured the
  // splash, which is no part of what a run measures after it.
  const bool counts = !std::exchange(booted_, true);
  CountFrames(counts);
  // Switches counting back on however Boot ends, also when the wait throws.
  const struct Counted {
    GameDriver& driver;
    ~Counted() { driver.CountFrames(true); }
  } counted{*this};
  Launch();
  // Ads have to be closed for the splash to pass, even for a caller that has switched this off.
  const bool closed = std::exchange(closesAds, true);
  // More than a test: each time it is asked, it also taps the consent or permission button that is
  // within reach.
  const auto splashIsGone = [&] {
    for (const char* yes : {"btnConsentAccept", "btnAllow"}) {
      if (Find(yes, IsWithinReach)) Click(yes);
    }
    return !IsShowing("Splash");
  };
  Await("the splash to go", splashIsGone, 30);
  closesAds = closed;
}

void GameDriver::Level(LEVEL_NAME level, TypeLevelPlay mode) {
  if (!GameManager::Instance()) throw std::runtime_error("the game has not booted");
  if (!Pelquin::GameBuild::Get().Find(level))
    throw std::runtime_error(fmt::format("{} is not built", NameOf(level)));
  GameManager& game = GameManager::Instance();
  if (mode == TypeLevelPlay::CHALLENGE) {
    // The mode and the level are set first, since the call that loads the challenge is given
    // neither.
    game.typeLevelPlay = mode;
    Store::SetInt("LevelNow", level);
    game.LoadLevelBeginChallenge();
  } else {
    const auto& list = Pelquin::PlayerDataManager::Instance()->DataLevel.ListLevelChoose;
    // The list is addressed by index, so the level standing third is loaded as 2.
    game.LoadLevelFromList(std::ranges::find(list, level) - list.begin());
  }
  game.uiController->OpenChooseLevel(false);
  AwaitLevel();
}

void GameDriver::AwaitLevel() {
  Await(
      "the curtain to open",
      [] { return !GameManager::Instance()->IsLevelLoading() && !IsShowing("LoadingCanvas/objParent"); }, 20);
  // An open curtain alone doesn't prove that a level is behind it.
  if (!GameManager::Instance()->LevelScene()) throw std::runtime_error("the level did not load");
}

void GameDriver::Home() {
  if (Input::Held()) Up();
  if (GameManager::Instance()->LevelScene()) GameManager::Instance()->LoadHome();
  Frames(2);
}

void GameDriver::ClickWhenReady(std::string_view path, float seconds) {
  // Twice in the same place, or it is still sliding in and would be gone from under the finger.
  std::optional<Vec2> lastPlace;
  // Out of reach clears the last place, so two sightings in a row are needed. With middles 100, 60
  // and 58 along one axis, the third passes, being 2 from the second. An object without a Button
  // skips the Answers test.
  const auto hasSettled = [&] {
    const Object* button = Find(path, IsWithinReach);
    const Button* tappable = button ? button->Get<Button>() : nullptr;
    if (tappable && !tappable->Answers(MiddleOf(*button))) button = nullptr;
    const std::optional<Vec2> place = button ? std::optional(MiddleOf(*button)) : std::nullopt;
    const std::optional<Vec2> before = std::exchange(lastPlace, place);
    return place && before && glm::distance(*place, *before) < 4;
  };
  Await(fmt::format("{} to be within reach", path), hasSettled, seconds);
  Click(path);
}

void GameDriver::AnswerPermission(bool allow) {
  // No prompt within half a second is no error: there is nothing to answer.
  if (!WaitUntil([] { return IsShowing("btnAllow"); }, 0.5f)) return;
  ClickWhenReady(allow ? "btnAllow" : "btnDeny");
  Await("the prompt to close", [] { return !App::IsPaused(); });
  Frames();
}

void GameDriver::CloseAd() {
  // The waits below run frames, and AfterFrame would otherwise call this again for the same ad.
  const bool wasClosing = std::exchange(closingAd_, true);
  if (Input::Held()) Up();
  Await("the ad to pay", [] { return !IsShowing("rewardPending"); });
  if (IsAdShowing()) ClickWhenReady("btnCloseAd");  // lifting the finger may have closed it
  Await("the ad to close", [] { return !IsAdShowing(); });
  Frames();
  closingAd_ = wasClosing;
}

bool GameDriver::IsAdShowing() { return Scenes::System().Find("btnCloseAd") != nullptr; }

std::string GameDriver::TextOf(std::string_view path) {
  if (const Label* label = Get(path).GetBelow<Label>()) return label->text;
  throw std::runtime_error(fmt::format("{} has no text", path));
}

bool GameDriver::IsDecided() {
  const auto* kit = Scenes::Find<Pelquin::LevelKit>();
  // Without a level kit, as outside a level, nothing counts as decided.
  return kit && kit->isDoneGame;
}

void GameDriver::AfterFrame() {
  if (closesAds && !closingAd_ && App::IsPaused() && IsAdShowing()) CloseAd();
}
