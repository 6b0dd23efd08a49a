/*
 * Connects the game to the platform's notification centre: it asks for permission, sets up the
 * channel, and sends or cancels notifications. Initialize runs as a routine that waits briefly for
 * the remote configuration and may end without asking. Once the permission prompt is answered, the
 * console marks itself as started and schedules the reminders. Until then NotificationHelper sends
 * nothing.
 */
#include "services/notifications/notification_console.h"

#include "core/helper.h"
#include "core/player_data_manager.h"
#include "engine/base/log.h"
#include "platform/platform.h"
#include "services/analytics/game_service.h"
#include "services/notifications/notification_helper.h"
#include "services/remote_config.h"

namespace Pelquin::Notifications {

namespace {

constexpr const char* kChannel = "notifications";
constexpr float kPatienceSeconds = 2;

Platform::NotificationCentre& Centre() { return *Platform::Get().notifications; }

}  // namespace

Ref<NotificationConsole> NotificationConsole::Instance() { return PerRun<Ref<NotificationConsole>>(); }

void NotificationConsole::OnCreate() {
  // A second console destroys its own object and leaves the registered one in place.
  if (Instance()) return Owner().Destroy();
  PerRun<Ref<NotificationConsole>>() = this;
}

void NotificationConsole::OnEnable() {
  Centre().delivered.Add(*this, [this](int id, const Platform::Notification&) {
    // Put off through After rather than logged inside the centre's callback. The id is captured by
    // value because the callback has returned by then.
    After(0, [id] { QueueEvent(fmt::format("Notification with ID \"{}\" shown in foreground.", id)); });
  });
  Centre().expired.Add(*this, [](int, const Platform::Notification& notification) {
    QueueEvent(
        fmt::format("Notification with title \"{}\" expired and was not displayed.", notification.title));
  });
}

// Undoes OnEnable, so that enabling the console again does not register the handlers twice.
void NotificationConsole::OnDisable() {
  Centre().delivered.Remove(*this);
  Centre().expired.Remove(*this);
}

Routine NotificationConsole::Initialize() {
  // The console starts ahead of the remote configuration, whose value would otherwise never count.
  const int playTimes = PlayerDataManager::Instance()->GetPlayTimes();
  // Waits at most 2 seconds, in unscaled time so that a changed game speed does not alter the
  // limit. The flag is also set when the fetch fails, so a failure ends the wait early.
  const double deadline = Time::UnscaledNow() + kPatienceSeconds;
  while (!GameService::Instance()->IsLoadRemoteConfigSucces && Time::UnscaledNow() < deadline)
    co_await NextFrame{};
  // With the default of 2, a play count of 1 ends here: no prompt appears and inited_ stays false.
  if (playTimes < BrisolRemoteConfig::GetIntConfig("notification_prompt_mini_game", 2)) co_return;

  Utilities::Helper::IsPausePermission() = true;
  // The answer itself is ignored, so a refusal also leads to the setup below.
  Centre().RequestPermission(WhileAlive(*this, [this](bool) { OnPermissionAnswered(); }));
}

void NotificationConsole::OnPermissionAnswered() {
  Utilities::Helper::IsPausePermission() = false;  // without a prompt there was no resume to clear it
  Centre().RegisterChannel({kChannel, "Notifications", "Game notifications"});
  // The player has come back: the last run's reminders are pushed forward from now, so that one who
  // never opens the level list gets them too.
  Centre().ClearScheduled(kChannel);
  // Must come before ScheduleReminders, whose sends return at once while IsInited is false. The
  // clearing above must also come first, or it would remove the new reminders.
  inited_ = true;
  NotificationHelper::ScheduleReminders();
}

std::optional<PendingNotification> NotificationConsole::SendNotification(const std::string& title,
                                                                         const std::string& body,
                                                                         Clock::Moment deliveryTime,
                                                                         std::optional<int> badgeNumber,
                                                                         bool reschedule) {
  const std::optional<int> id = Centre().Send({.title = title,
                                               .text = body,
                                               .fireTime = deliveryTime,
                                               .badge = badgeNumber,
                                               .reschedule = reschedule},
                                              kChannel);
  // Without an id there is nothing to cancel later, so the caller gets no pending item.
  if (!id) return std::nullopt;
  QueueEvent(fmt::format("Queued event with ID \"{}\" at {}", *id, Clock::Format(deliveryTime)));
  return PendingNotification{*id};
}

void NotificationConsole::CancelPendingNotificationItem(PendingNotification item) {
  Centre().Cancel(item.id);
  QueueEvent(fmt::format("Cancelled notification with ID \"{}\"", item.id));
}

// Despite its name, it queues nothing and just writes the text to the log.
void NotificationConsole::QueueEvent(const std::string& eventText) {
  Log::Info("Queueing event with text \"{}\"", eventText);
}

}  // namespace Pelquin::Notifications
