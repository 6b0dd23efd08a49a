#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/event.h"
#include "engine/time/time.h"

namespace Platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
};

struct Notification {
  std::string title;
  std::string text;
  Clock::Moment fireTime;
  std::optional<int> badge;
  std::string smallIcon;
  std::string largeIcon;
  bool reschedule = false;  // survives ClearScheduled
};

enum class NotificationStatus { Unavailable, NoRecord, Scheduled, Delivered };

// Keeps scheduled notifications from run to run. Identifiers start at 1.
class NotificationCentre {
 public:
  virtual ~NotificationCentre() = default;

  virtual void RequestPermission(std::function<void(bool granted)> done) = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;

  // Nothing when the channel is not registered.
  virtual std::optional<int> Send(const Notification& notification, const std::string& channel) = 0;
  virtual void Update(int id, const Notification& notification, const std::string& channel) = 0;
  virtual void Cancel(int id) = 0;
  virtual void ClearScheduled(const std::string& channel) = 0;
  virtual NotificationStatus Status(int id) const = 0;

  Event<int, const Notification&> delivered;  // fell due while the game ran
  Event<int, const Notification&> expired;    // fell due and could not be shown
};

}  // namespace Platform
