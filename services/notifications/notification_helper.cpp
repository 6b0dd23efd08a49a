/*
 * Turns a message type into a scheduled notification: it reads the texts from notification.csv,
 * fills in the arguments and passes the result to the console. A per-run map remembers the pending
 * notification of each type, so that a new one can replace it. The file is read through a web
 * request, so the scheduling happens in a callback, after SendNotificationMessage may have
 * returned.
 */
#include "services/notifications/notification_helper.h"

#include <map>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/content/baked.h"
#include "platform/platform.h"
#include "services/notifications/notification_console.h"

namespace Pelquin::Notifications::NotificationHelper {

namespace {

using PushedMessageID = std::map<Message, PendingNotification>;

// Counts from zero and gives nothing when the text runs out first: index 1 of "a,b" is "b", and
// index 2 is nothing.
std::optional<std::string> Field(const std::string& text, char separator, int index) {
  std::istringstream stream(text);
  std::string field;
  while (index-- >= 0) {
    if (!std::getline(stream, field, separator)) return std::nullopt;
  }
  return field;
}

NotificationMessage TextsOf(Message message, const std::string& csv) {
  const std::string line = Field(csv, '\n', static_cast<int>(message)).value_or("");
  // The added comma lets an empty body count as a field: "Title," yields an empty body, while
  // "Title" alone is an error. Finding field 1 proves that the line has a comma, so field 0 can be
  // read without a check. Text after a second comma is dropped.
  if (const auto body = Field(line + ",", ',', 1)) return {*Field(line, ',', 0), *body};
  Log::Error("notification.csv has no title and body on line {}", static_cast<int>(message));
  return {};
}

std::string Filled(std::string text, const Arguments& arguments) {
  for (int i = 0; i < Count(arguments); ++i) {
    // The doubled braces are escapes, so for i = 0 this gives "{0}".
    const std::string mark = fmt::format("{{{}}}", i);
    // Moves past the inserted text, or an argument that contains its own mark would be replaced
    // forever. A mark with no matching argument stays in the text.
    for (size_t at = 0; (at = text.find(mark, at)) != text.npos; at += arguments[i].size()) {
      text.replace(at, mark.size(), arguments[i]);
    }
  }
  return text;
}

void CancelPushed(Message message) {
  // extract takes the entry out of the map as it finds it, so one notification is not cancelled
  // twice.
  if (const auto pushed = PerRun<PushedMessageID>().extract(message)) {
    NotificationConsole::Instance()->CancelPendingNotificationItem(pushed.mapped());
  }
}

}  // namespace

void SendNotificationMessage(Message message, Clock::Moment deliveryTime, const Arguments& argsTitle,
                             const Arguments& args, std::optional<int> badgeNumber, bool reschedule) {
  if (!NotificationConsole::IsInited()) return;
  // Done before the file is read, so the old notification is withdrawn even if the reading then
  // fails.
  CancelPushed(message);

  // Captures copies, because the caller's arguments may be gone when the file arrives.
  const auto schedule = [=](const Platform::WebResponse& file) {
    if (!file.Ok()) return Log::Error("{}", file.error);
    CancelPushed(message);  // again: another request may have finished while this one was reading

    const NotificationMessage texts = TextsOf(message, file.body);
    const std::string title = Filled(texts.Title, argsTitle);
    const std::string body = Filled(texts.Content, args);
    const std::optional<PendingNotification> pending =
        NotificationConsole::Instance()->SendNotification(title, body, deliveryTime, badgeNumber, reschedule);
    Log::Info("{} {}", title, body);
    if (pending) PerRun<PushedMessageID>()[message] = *pending;
  };
  // Tied to the console's life, since the callback uses the console without checking that it still
  // exists.
  Platform::Get().web->Get((Baked::Folder() / "notification.csv").string(),
                           WhileAlive(*NotificationConsole::Instance(), schedule));
}

void ScheduleReminders() {
  constexpr int kDay = 24 * 60 * 60;
  // Delays are in seconds and do not all follow the names: CAMPAIGN_15_MIN is sent after 40 * 60 =
  // 2400 seconds, which is 40 minutes.
  for (const auto& [message, seconds] : {std::pair{Message::CAMPAIGN_15_MIN, 40 * 60},
                                         {Message::DAILY_CHALLENGE, 3 * kDay},
                                         {Message::CAMPAIGN_1_DAY, kDay},
                                         {Message::CAMPAIGN_7_DAY, 7 * kDay}}) {
    SendNotificationMessage(message, Clock::Plus(Clock::Now(), seconds));
  }
}

}  // namespace Pelquin::Notifications::NotificationHelper
