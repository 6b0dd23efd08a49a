/*
 * Keeps notifications as a JSON list in the store and hands each one out when its time comes. The
 * first registered channel loads that list, expires what is already due, and then has the list
 * checked at the start of frames outside a pause. Before that, Send returns nothing and Status
 * answers Unavailable. Changes to the list are saved at once, but the record of delivered
 * identifiers lives in memory and ends with the run.
 */
#include "platform/local/local_notifications.h"

#include "engine/app/app.h"
#include "engine/storage/store.h"
#include "platform/local/later.h"
#include "platform/local/system_ui.h"
#include "platform/local/unix_time.h"
#include "platform/platform.h"

namespace Platform {

namespace {
constexpr std::string_view kScheduleKey = "platform.notifications";
constexpr std::string_view kAskedKey = "platform.notificationsAsked";
}  // namespace

void LocalNotificationCentre::RequestPermission(std::function<void(bool granted)> done) {
  if (Store::GetInt(kAskedKey) != 0) {
    return Later([done] { done(Get().permissions->IsGranted(kNotificationPermission)); });
  }
  Get().permissions->Request(kNotificationPermission, [done](bool granted) {
    // Set only once an answer arrives, so a request that the player left unanswered is made again.
    Store::SetInt(kAskedKey, 1);
    done(granted);
  });
}

void LocalNotificationCentre::RegisterChannel(const NotificationChannel& channel) {
  // Read before the insert, after which the set is no longer empty.
  const bool waking = channels_.empty();
  channels_.insert(channel.id);
  if (!waking) return;
  scheduled_ =
      TryParseJson<std::vector<Entry>>(Store::GetString(kScheduleKey)).value_or(std::vector<Entry>());
  // Runs inside this call, so a handler for expired must be attached before the first channel is
  // registered.
  DeliverDue(false);
  App::FrameBegan().Add(*this, [this] {
    if (!App::IsPaused()) DeliverDue(true);
  });
}

std::optional<int> LocalNotificationCentre::Send(const Notification& notification,
                                                 const std::string& channel) {
  // A registered channel also rules out Unavailable, which would keep the loop below from ending.
  if (!channels_.contains(channel)) return std::nullopt;
  // An identifier is not used again in the same run: its first holder may still cancel it.
  do {
    // The count restarts at 0 in each run while loaded entries keep their numbers: with 1 and 2
    // still scheduled, the first Send gives 3.
    ++lastId_;
  } while (Status(lastId_) != NotificationStatus::NoRecord);
  Schedule(lastId_, notification, channel);
  return lastId_;
}

void LocalNotificationCentre::Update(int id, const Notification& notification, const std::string& channel) {
  if (Status(id) != NotificationStatus::Scheduled) return;
  // The old entry goes first, or two would share the identifier.
  Cancel(id);
  Schedule(id, notification, channel);
}

void LocalNotificationCentre::Schedule(int id, const Notification& notification, const std::string& channel) {
  const auto& [title, text, fireTime, badge, smallIcon, largeIcon, reschedule] = notification;
  scheduled_.push_back({id, channel, title, text, ToUnix(fireTime), badge, smallIcon, largeIcon, reschedule});
  Save();
}

void LocalNotificationCentre::Cancel(int id) {
  delivered_.erase(id);
  if (std::erase_if(scheduled_, [id](const Entry& entry) { return entry.id == id; })) Save();
}

void LocalNotificationCentre::ClearScheduled(const std::string& channel) {
  const auto clears = [&](const Entry& entry) { return entry.channel == channel && !entry.reschedule; };
  if (std::erase_if(scheduled_, clears)) Save();
}

NotificationStatus LocalNotificationCentre::Status(int id) const {
  if (channels_.empty()) return NotificationStatus::Unavailable;
  if (delivered_.contains(id)) return NotificationStatus::Delivered;
  const bool scheduled = std::ranges::find(scheduled_, id, &Entry::id) != scheduled_.end();
  return scheduled ? NotificationStatus::Scheduled : NotificationStatus::NoRecord;
}

void LocalNotificationCentre::DeliverDue(bool canShow) {
  // The time is taken once: at 100, an entry for 100 is due and one for 101 waits for a later
  // call.
  const auto isDue = [now = ToUnix(Clock::Now())](const Entry& entry) { return entry.fireTime <= now; };
  // One at a time, as a handler may change the schedule.
  while (std::ranges::any_of(scheduled_, isDue)) {
    // A copy, since Cancel erases the entry. Due entries go out in list order, not by time.
    const auto [id, channel, title, text, fireTime, badge, smallIcon, largeIcon, reschedule] =
        *std::ranges::find_if(scheduled_, isDue);
    const Notification notification{title, text, FromUnix(fireTime), badge, smallIcon, largeIcon, reschedule};
    // Removed and saved before the handlers run, so the loop can't pick it again.
    Cancel(id);
    if (canShow && Get().permissions->IsGranted(kNotificationPermission)) {
      delivered_.insert(id);
      ShowToast(title, text, largeIcon);
      delivered(id, notification);
    } else {
      expired(id, notification);
    }
  }
}

void LocalNotificationCentre::Save() const { Store::SetString(kScheduleKey, ToJson(scheduled_).Dump()); }

}  // namespace Platform
