/*
 * Fills each service interface with its local implementation and hands the whole set out through
 * Get. Services reach one another through that same call, so one that is replaced in the set is
 * replaced for them too.
 */
#include "platform/platform.h"

#include "engine/app/app.h"
#include "engine/base/per_run.h"
#include "platform/local/curl_web.h"
#include "platform/local/local_ads.h"
#include "platform/local/local_cameras.h"
#include "platform/local/local_device.h"
#include "platform/local/local_gallery.h"
#include "platform/local/local_notifications.h"
#include "platform/local/local_prompts.h"
#include "platform/local/local_remote_config.h"
#include "platform/local/local_reporting.h"

namespace Platform {

// Members are built in the order of their declaration, so the settings are read before any service
// exists. The set is still incomplete while these constructors run, so a service should leave
// calls to Get for its methods.
Services::Services()
    : settings(LoadSettings(App::DataFolder() / "settings.json")),
      device(std::make_unique<LocalDevice>()),
      web(std::make_unique<CurlWeb>()),
      crashLog(std::make_unique<LocalCrashLog>()),
      telemetry(std::make_unique<LocalTelemetry>()),
      attribution(std::make_unique<LocalAttribution>()),
      remoteConfig(std::make_unique<LocalRemoteConfig>()),
      consent(std::make_unique<LocalConsent>()),
      permissions(std::make_unique<LocalPermissions>()),
      storeReview(std::make_unique<LocalStoreReview>()),
      ads(std::make_unique<LocalAdMediation>()),
      adNetwork(std::make_unique<LocalAdNetwork>()),
      notifications(std::make_unique<LocalNotificationCentre>()),
      gallery(std::make_unique<LocalGallery>()),
      mediaStore(std::make_unique<LocalMediaStore>()),
      cameras(std::make_unique<V4lCameras>()),
      haptics(std::make_unique<RumbleHaptics>()),
      links(std::make_unique<DesktopLinks>()) {}

Services::~Services() = default;

Services& Get() { return PerRun<Services>(); }

}  // namespace Platform
