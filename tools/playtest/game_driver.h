#pragma once

#include "core/level_name.h"
#include "tools/harness/driver.h"

// A Driver that knows its way round the shell.
class GameDriver : public Driver {
 public:
  using Driver::Driver;

  // Deals with a full-screen ad as soon as it appears: watches a rewarded one to its end, and closes it.
  bool closesAds = true;

  // Starts the game if need be, and runs until the splash is gone, through the consent form and the
  // app-open ad. Call it again after Relaunch: then its frames count towards no stats.
  void Boot();
  // Only starts it.
  void Launch();

  // Loads a level through the game manager and runs until the curtain is open.
  void Level(LEVEL_NAME level, TypeLevelPlay mode);
  void AwaitLevel();
  void Home();

  // Waits until the named button is there, a tap would reach it and it would answer, and taps it.
  void ClickWhenReady(std::string_view path, float seconds = 10);
  // Answers the permission prompt, if one is up or comes within a moment.
  void AnswerPermission(bool allow);
  static bool IsAdShowing();  // a full-screen one
  void CloseAd();             // a rewarded one only once it has paid

  // The level's kit has its result: an ending or a time-out has decided it, before any end screen is up.
  static bool IsDecided();
  static bool IsShowing(std::string_view path) { return Find(path) != nullptr; }
  static std::string TextOf(std::string_view path);

 protected:
  void AfterFrame() override;
  bool IsLevelDecided() const override { return IsDecided(); }

 private:
  bool closingAd_ = false;
  bool booted_ = false;
};
