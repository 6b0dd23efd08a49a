#pragma once

#include <functional>
#include <string>

#include "engine/base/json.h"

// One paid impression.
struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;
  double Revenue = 0;    // US dollars
  std::string AdFormat;  // empty for the app-open ad
};

namespace AnalyticsRevenueAds {

// Reports to the attribution service, whether or not analytics is ready.
void SendEvent(const ImpressionData& data);
void SendEventRevenueAF(const ImpressionData& data);
void SendRevAOA(float rev);  // the second network's app-open ad

// Older reports, which the game no longer sends.

enum class AdFormat { interstitial, video_rewarded, banner };
JSON_ENUM(AdFormat, interstitial, video_rewarded, banner)

// Fetches the two identifiers that SendEventServer posts.
void Init();
void GetAnalyticsInstanceId(std::function<void(const std::string& id)> done);
// Adds revenue up, and sends the sum once it is large or old enough.
void SendEventThreshold(const ImpressionData& data, AdFormat type);
// Posts a form to the "collectionEndpoint" setting; nothing while that is empty.
void SendEventServer(const ImpressionData& data, AdFormat type);
inline void SendEventRealtime(const ImpressionData&) {}

}  // namespace AnalyticsRevenueAds
