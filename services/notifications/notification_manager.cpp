/*
 * Registers the notification channels at start, before anything is sent, and keeps a reminder 24
 * hours ahead. KeepReminder asks the centre what became of the last reminder and acts on the
 * answer, so the identifier ties one call to the next.
 */
#include "services/notifications/notification_manager.h"

#include "engine/base/random.h"
#include "platform/platform.h"

void NotificationManager::OnStart() {
  InitNotiChanel();
  SendNotiOpenApp();
}

void NotificationManager::InitNotiChanel() {
  Platform::NotificationCentre& centre = *Platform::Get().notifications;
  centre.RegisterChannel({CHANNEL_LUCKY, "Spin Channel", "Spin notifications"});
  centre.RegisterChannel({CHANNEL_OPEN_APP, "Open App Channel", "Open App notifications"});
}

void NotificationManager::KeepReminder(int& identifier, const char* channel) {
  // Throws std::out_of_range if the data has no Spin entry.
  const DataNoti& texts = data.DictDataNoti.at(std::string(NameOf(TypeNoti::Spin)));  // for both channels
  const Platform::Notification reminder{.title = Random::Pick(texts.ListTitles),
                                        .text = Random::Pick(texts.ListContents),
                                        .fireTime = Clock::Now() + std::chrono::hours(24),
                                        .smallIcon = "icon_small",
                                        .largeIcon = "icon_large"};

  Platform::NotificationCentre& centre = *Platform::Get().notifications;
  switch (centre.Status(identifier)) {
    case Platform::NotificationStatus::Scheduled:
      // Changes the waiting reminder in place, with newly picked texts and a time 24 hours from
      // this call, so no second one piles up.
      return centre.Update(identifier, reminder, channel);
    case Platform::NotificationStatus::Delivered:
      return centre.Cancel(identifier);
    case Platform::NotificationStatus::NoRecord:
      // Written back through the reference so that the next call can find this reminder; 0 when
      // the centre gives no id.
      identifier = centre.Send(reminder, channel).value_or(0);
      return;
    case Platform::NotificationStatus::Unavailable:
      return;
  }
}
