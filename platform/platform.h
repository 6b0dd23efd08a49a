#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/while_alive.h"
#include "platform/ads.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/gallery.h"
#include "platform/notifications.h"
#include "platform/prompts.h"
#include "platform/remote_config.h"
#include "platform/reporting.h"
#include "platform/settings.h"
#include "platform/web.h"

// What lies outside the game. Every callback comes on the main thread and may come long after the call, so
// wrap one that touches a scene object in WhileAlive.
namespace Platform {

// A mini-game that the local ad networks can advertise.
struct Promotion {
  std::string name;
  std::string icon;  // a sprite's address
};

// Starts with the local implementations; a test replaces any of them before the game starts.
struct Services {
  Services();
  ~Services();

  Settings settings;
  std::vector<Promotion> promotions;

  std::unique_ptr<Device> device;
  std::unique_ptr<Web> web;
  std::unique_ptr<CrashLog> crashLog;
  std::unique_ptr<Telemetry> telemetry;
  std::unique_ptr<Attribution> attribution;
  std::unique_ptr<RemoteConfig> remoteConfig;
  std::unique_ptr<Consent> consent;
  std::unique_ptr<Permissions> permissions;
  std::unique_ptr<StoreReview> storeReview;
  std::unique_ptr<AdMediation> ads;
  std::unique_ptr<AdNetwork> adNetwork;
  std::unique_ptr<NotificationCentre> notifications;
  std::unique_ptr<Gallery> gallery;
  std::unique_ptr<MediaStore> mediaStore;
  std::unique_ptr<Cameras> cameras;
  std::unique_ptr<Haptics> haptics;
  std::unique_ptr<Links> links;
};

// The services of this run.
Services& Get();

}  // namespace Platform
