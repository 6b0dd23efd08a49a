/*
 * Defines the plain values that describe an ad event or a custom event on its way to a back-end.
 * An event carries its extra values as a list of named variants, and a back-end asks each one for
 * its type before it reads it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/json.h"

// What the analytics library hands to its back-ends.
namespace Brisol::Analytics::Runtime {

// Back-ends report some of these enumerators by name, so renaming one also changes the reported
// text.
enum class AdsActionType { Unknown, ButtonClicked, Completed, ShowStart, RewardReceived, AdImpression };
JSON_ENUM(AdsActionType, Unknown, ButtonClicked, Completed, ShowStart, RewardReceived, AdImpression)

enum class AdsType { Unknown, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };
JSON_ENUM(AdsType, Unknown, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen)

enum class AdsStatus { Unknown, NoNetwork, NoAds, Loading, LoadFailed, LoadSucceeded };
JSON_ENUM(AdsStatus, Unknown, NoNetwork, NoAds, Loading, LoadFailed, LoadSucceeded)

// In the order of ExtraParam::value's alternatives.
enum class ExtraParamType { Unknown, String, Number, Double };

struct ExtraParam {
  std::string ParamName;
  std::variant<std::monostate, std::string, int64_t, double> value;

  // Casts the variant's index, so the two orders must stay in step: an int64_t sits at index 2,
  // which is Number, and an unset value at index 0, which is Unknown.
  ExtraParamType ParamType() const { return static_cast<ExtraParamType>(value.index()); }
  // Each is empty or 0 for a parameter of another type.
  std::string StringValue() const { return ValueOr<std::string>(); }
  int64_t LongValue() const { return ValueOr<int64_t>(); }
  double DoubleValue() const { return ValueOr<double>(); }

 private:
  template <class T>
  T ValueOr() const {
    // Does not convert between types: with an int64_t of 5, LongValue gives 5 but DoubleValue
    // gives 0.
    return std::holds_alternative<T>(value) ? std::get<T>(value) : T{};
  }
};

using ExtraParams = std::vector<ExtraParam>;

struct CustomParam {
  std::string EventName;
  ExtraParams Body;
};

struct AdsParam {
  AdsActionType ActionType = AdsActionType::Unknown;
  // The member hides the enum of the same name, hence the Runtime:: prefix.
  Runtime::AdsType AdsType = Runtime::AdsType::Unknown;
  std::string AdsSDK;
  std::string Platform;
  double ValueInUSD = 0;
  std::string Placement;
  double Duration = 0;
  AdsStatus Status = AdsStatus::Unknown;
};

}  // namespace Brisol::Analytics::Runtime
