#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"

// The services that put a question to the player.
namespace Platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
JSON_ENUM(ConsentStatus, Unknown, NotRequired, Required, Obtained)

// Collects and keeps the player's choice about personalised ads.
class Consent {
 public:
  using Done = std::function<void(const std::optional<std::string>& error)>;
  struct Request {
    bool underAgeOfConsent = false;
  };

  virtual ~Consent() = default;

  virtual ConsentStatus Status() const = 0;
  virtual void Update(Request request, Done done) = 0;
  // Completes without a form unless the status is Required.
  virtual void ShowFormIfRequired(Done done) = 0;
  virtual bool CanRequestAds() const = 0;
};

inline constexpr std::string_view kCameraPermission = "android.permission.CAMERA";
inline constexpr std::string_view kMicrophonePermission = "android.permission.RECORD_AUDIO";
inline constexpr std::string_view kNotificationPermission = "android.permission.POST_NOTIFICATIONS";

class Permissions {
 public:
  virtual ~Permissions() = default;

  virtual bool IsGranted(std::string_view permission) const = 0;
  // Pauses the game for the prompt and answers after it has resumed. A refused permission can be asked again.
  virtual void Request(std::string_view permission, std::function<void(bool granted)> done) = 0;
};

enum class ReviewError { NoError, RequestFailed, LaunchFailed };
JSON_ENUM(ReviewError, NoError, RequestFailed, LaunchFailed)

// The store's in-app review. The store decides whether its dialog appears, and never tells the outcome.
class StoreReview {
 public:
  using Ticket = int;  // good for one launch

  virtual ~StoreReview() = default;

  virtual void Request(std::function<void(ReviewError, Ticket)> done) = 0;
  virtual void Launch(Ticket ticket, std::function<void(ReviewError)> done) = 0;
};

}  // namespace Platform
