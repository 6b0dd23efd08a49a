#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/time.h"

namespace Pelquin::Notifications {

// A message's value is its line in notification.csv: a title, a comma and a body, with no quoting.
enum class Message {
  REPLAY,
  DAILY_REWARD,
  COMBO_DASH,
  CAMPAIGN_2,
  DAILY_CHALLENGE,
  CAMPAIGN_1_DAY,
  CAMPAIGN_15_MIN,
  CAMPAIGN_7_DAY,
};

struct NotificationMessage {
  std::string Title;
  std::string Content;

  std::string ToString() const { return "Message Title: " + Title + " Content:" + Content; }
};

namespace NotificationHelper {

using Arguments = std::vector<std::string>;  // for {0}, {1} and so on

// Takes the place of this run's earlier notification of that type. Does nothing until the console has
// started.
void SendNotificationMessage(Message message, Clock::Moment deliveryTime, const Arguments& argsTitle = {},
                             const Arguments& args = {}, std::optional<int> badgeNumber = {},
                             bool reschedule = false);

// The four reminders that bring a player back, each counted from now. Each replaces the one pending from
// the last call.
void ScheduleReminders();

}  // namespace NotificationHelper

}  // namespace Pelquin::Notifications
