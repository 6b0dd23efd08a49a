#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace Platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct Notification {
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point fireTime;
  std::optional<int> badge;
  std::string smallIcon;
  std::string largeIcon;
  bool reschedule = false;  // keep it scheduled when the game is launched again
};

enum class NotificationStatus { Unavailable, NoRecord, Scheduled, Delivered };

// Keeps scheduled notifications from run to run. Identifiers start at 1.
class NotificationCentre {
 public:
  virtual ~NotificationCentre() = default;

  virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;

  // Nothing when notifications are not allowed or the channel is not registered.
  virtual std::optional<int> Send(const Notification& notification, const std::string& channel) = 0;
  virtual void Update(int id, const Notification& notification, const std::string& channel) = 0;
  virtual void Cancel(int id) = 0;
  virtual NotificationStatus Status(int id) const = 0;

  std::function<void(int id, const Notification&)> delivered;  // fell due while the game ran
  std::function<void(int id, const Notification&)> expired;    // fell due while it did not
};

}  // namespace Platform
