#pragma once

#include <set>
#include <vector>

#include "engine/base/json.h"
#include "platform/notifications.h"

namespace Platform {

// A schedule in the store. Nothing runs while the game is closed, so what fell due then has expired; what
// falls due in play slides in at the top of the screen.
class LocalNotificationCentre : public NotificationCentre, public Entity {
 public:
  // Asks once, and from then on gives the same answer.
  void RequestPermission(std::function<void(bool granted)> done) override;
  // The first channel of a run wakes the centre.
  void RegisterChannel(const NotificationChannel& channel) override;

  std::optional<int> Send(const Notification& notification, const std::string& channel) override;
  void Update(int id, const Notification& notification, const std::string& channel) override;
  void Cancel(int id) override;
  void ClearScheduled(const std::string& channel) override;
  NotificationStatus Status(int id) const override;

 private:
  struct Entry {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    int64_t fireTime = 0;  // Unix seconds
    std::optional<int> badge;
    std::string smallIcon;
    std::string largeIcon;
    bool reschedule = false;
    JSON_FIELDS(id, channel, title, text, fireTime, badge, smallIcon, largeIcon, reschedule)
  };

  void Schedule(int id, const Notification& notification, const std::string& channel);
  void DeliverDue(bool canShow);
  void Save() const;

  std::set<std::string> channels_;
  std::vector<Entry> scheduled_;
  std::set<int> delivered_;
  int lastId_ = 0;
};

}  // namespace Platform
