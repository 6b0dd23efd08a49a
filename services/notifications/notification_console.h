#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "platform/notifications.h"

namespace Pelquin::Notifications {

struct PendingNotification {
  int id = 0;
};

// The game's line to the notification centre. It stays off, and asks nothing, in the player's first run.
class NotificationConsole : public Component {
 public:
  static Ref<NotificationConsole> Instance();
  static bool IsInited() { return Instance() && Instance()->inited_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override { Start(Initialize()); }
  void OnDisable() override;

  // Nothing when the centre cannot take it.
  std::optional<PendingNotification> SendNotification(const std::string& title, const std::string& body,
                                                      Clock::Moment deliveryTime,
                                                      std::optional<int> badgeNumber = {},
                                                      bool reschedule = false);
  void CancelPendingNotificationItem(PendingNotification item);
  static void QueueEvent(const std::string& eventText);

 private:
  Routine Initialize();
  void OnPermissionAnswered();

  bool inited_ = false;
};

}  // namespace Pelquin::Notifications
