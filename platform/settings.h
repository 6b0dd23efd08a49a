#pragma once

#include <filesystem>
#include <string>

#include "engine/base/json.h"
#include "platform/ads.h"

namespace Platform {

// How the local ad networks answer for one format.
struct AdFormatSettings {
  std::string unit;
  bool fill = true;          // false: every load fails
  bool failDisplay = false;  // true: a loaded ad fails when it is shown
  double revenue = 0;        // US dollars reported for each impression
  JSON_FIELDS(unit, fill, failDisplay, revenue)
};

struct AdSettings {
  std::string countryCode = "US";
  AdFormatSettings interstitial{.unit = "0000000000000001", .revenue = 0.004};
  AdFormatSettings rewarded{.unit = "0000000000000002", .revenue = 0.01};
  AdFormatSettings rewardedInterstitial{.unit = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE", .revenue = 0.006};
  AdFormatSettings appOpen{.unit = "0000000000000003", .revenue = 0.003};
  AdFormatSettings banner{.unit = "0000000000000004", .revenue = 0.0002};
  AdFormatSettings mrec{.unit = "0000000000000005", .revenue = 0.0006};
  // The second network's two units.
  AdFormatSettings collapsible{.unit = "0000000000000000/0000000001", .revenue = 0.0004};
  AdFormatSettings secondAppOpen{.unit = "0000000000000000/0000000002", .revenue = 0.003};
  JSON_FIELDS(countryCode, interstitial, rewarded, rewardedInterstitial, appOpen, banner, mrec, collapsible,
              secondAppOpen)

  const AdFormatSettings& For(AdFormat format) const;
};

// settings.json in the data folder; docs/SETTINGS.md describes each member.
struct Settings {
  bool reachable = true;
  bool consentRequired = true;
  std::string remoteConfig;        // a file or an address; empty: remote-config.json in the data folder
  std::string collectionEndpoint;  // empty: nothing is posted
  float webTimeoutSeconds = 10;
  std::string picturesFolder;  // empty: the user's own
  std::string packageId = "com.pelquin.minigames";
  std::string storeLink;  // empty: there is no store page to open
  std::string attributionDevKey;
  std::string attributionAppId;
  AdSettings ads;
  JSON_FIELDS(reachable, consentRequired, remoteConfig, collectionEndpoint, webTimeoutSeconds, picturesFolder,
              packageId, storeLink, attributionDevKey, attributionAppId, ads)
};

// What is missing keeps its default. What is malformed does too, with one line for the player.
Settings LoadSettings(const std::filesystem::path& file);

}  // namespace Platform
