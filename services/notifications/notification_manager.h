#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/json.h"

enum class TypeNoti { None, Spin, Open_App };
JSON_ENUM(TypeNoti, None, Spin, Open_App)

struct DataNoti {
  std::vector<std::string> ListTitles;
  std::vector<std::string> ListContents;
  JSON_FIELDS(ListTitles, ListContents)
};

// daily_reminder.json
struct DataNotification {
  std::map<std::string, DataNoti> DictDataNoti;  // by the name of a TypeNoti
  JSON_FIELDS(DictDataNoti)
};

// A simpler scheduler than NotificationConsole: one "come back" reminder, a day ahead. No scene of the game
// holds one, since the console's reminders cover the same day.
class NotificationManager : public Singleton<NotificationManager> {
 public:
  static constexpr const char* CHANNEL_LUCKY = "channel_lucky";
  static constexpr const char* CHANNEL_OPEN_APP = "channel_open_app";

  DataNotification data;

  void OnStart() override;

  void InitNotiChanel();
  void SendNotiOpenApp() { KeepReminder(identifierOpenApp, CHANNEL_OPEN_APP); }
  void SendNotiLuckyWheel() { KeepReminder(identifierSpin, CHANNEL_LUCKY); }

 private:
  void KeepReminder(int& identifier, const char* channel);

  int identifierSpin = 0;
  int identifierOpenApp = 0;
};
