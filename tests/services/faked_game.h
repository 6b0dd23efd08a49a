#pragma once

#include <gmock/gmock.h>

#include "tests/platform/fakes.h"
#include "tools/playtest/game_driver.h"

// The whole game, not yet started, with the services that it reports to and takes ads from faked.
class FakedGame : public testing::Test {
 protected:
  FakedGame() { InstallFakes(); }

  void Relaunch() {
    game.Relaunch();
    InstallFakes();
  }

  // Starts the game and forgets what the start itself sent.
  void Boot() {
    game.Boot();
    Sent();
    AdCalls();
    attribution->calls.clear();
  }

  // What has arrived since the last call.
  Fake::Lines Sent() { return std::exchange(telemetry->sent, {}); }
  Fake::Lines AdCalls() { return std::exchange(ads->calls, {}); }

  GameDriver game;
  Fake::AdMediation* ads;
  Fake::AdNetwork* network;
  Fake::Attribution* attribution;
  Fake::Consent* consent;
  Fake::Device* device;
  Fake::NotificationCentre* centre;
  Fake::RemoteConfig* remote;
  Fake::Telemetry* telemetry;

 private:
  void InstallFakes() {
    Platform::Services& platform = Platform::Get();
    ads = &Fake::Install<Fake::AdMediation>(platform.ads);
    network = &Fake::Install<Fake::AdNetwork>(platform.adNetwork);
    attribution = &Fake::Install<Fake::Attribution>(platform.attribution);
    consent = &Fake::Install<Fake::Consent>(platform.consent);
    device = &Fake::Install<Fake::Device>(platform.device);
    centre = &Fake::Install<Fake::NotificationCentre>(platform.notifications);
    remote = &Fake::Install<Fake::RemoteConfig>(platform.remoteConfig);
    telemetry = &Fake::Install<Fake::Telemetry>(platform.telemetry);
  }
};
