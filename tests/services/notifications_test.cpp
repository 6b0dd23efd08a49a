/*
 * Checks which reminders wait in the faked notification centre after launches and requests, and
 * when they fire. The remote values and the stored open count are set before the boot, because
 * they decide whether the player is asked for permission at all. Requests finish over later
 * frames, so the tests run frames before they read the centre. Relaunch installs new fakes but
 * keeps the store, which carries a player from one run to the next.
 */
#include "engine/engine.h"
#include "services/notifications/notification_console.h"
#include "services/notifications/notification_helper.h"
#include "services/notifications/notification_manager.h"
#include "tests/services/faked_game.h"

namespace Pelquin::Notifications {
namespace {

using NotificationHelper::SendNotificationMessage;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Reminders : public FakedGame {
 protected:
  // With the reminders that the launch itself scheduled put aside.
  void BootAsReturningPlayer() {
    // Set before the boot, as a player in the first run is not asked and gets no reminders.
    Store::SetInt("Number_Open_Game", 2);
    Boot();
    // Lets the launch finish its own scheduling; cleared too early, those reminders would turn up
    // later in the test's results.
    game.Frames(2);
    centre->scheduled.clear();
  }

  void BootIntoLobby() {
    // This value brings the boot to the lobby. It has to be in place before the start fetches.
    remote->fetched = {{"config_main_stream_game", "false"}};
    Boot();
  }

  Fake::Lines Scheduled() {
    game.Frames(2);
    Fake::Lines lines;
    for (const auto& [id, notification] : centre->scheduled)
      lines.push_back(notification.title + "|" + notification.text);
    return lines;
  }
};

TEST_F(Reminders, NothingIsAskedOrScheduledUntilThePlayCountReachesTheRemoteValue) {
  Boot();
  SendNotificationMessage(Message::CAMPAIGN_1_DAY, Clock::Now());
  EXPECT_THAT(Scheduled(), IsEmpty());
  EXPECT_EQ(centre->permissionRequests, 0);

  Relaunch();
  // With the value at 3, a player stored with 2 opens is not asked yet. The next relaunch brings a
  // fake without this value, and the same player is asked.
  remote->fetched = {{"notification_prompt_mini_game", "3"}};
  BootAsReturningPlayer();
  EXPECT_FALSE(NotificationConsole::IsInited());

  Relaunch();
  BootAsReturningPlayer();
  EXPECT_EQ(centre->permissionRequests, 1);
  EXPECT_THAT(centre->channels, ElementsAre("notifications"));
}

TEST_F(Reminders, EachLaunchPushesTheRemindersForwardForAChallengePlayerToo) {
  BootIntoLobby();
  game.ClickWhenReady("UiMainLobby/btnHide");
  EXPECT_THAT(Scheduled(), IsEmpty());  // nothing is asked in the first run

  for (int launch = 0; launch < 2; ++launch) {
    Relaunch();
    // Stands for a reminder left pending by the last run, under an id of its own; the launch must
    // remove it.
    centre->scheduled[++centre->lastId] = {.title = "from the last run"};
    Clock::Advance(3600);
    const Clock::Moment launched = Clock::Now();
    BootIntoLobby();
    const Fake::Lines reminders = Scheduled();
    EXPECT_EQ(Count(reminders), 4);
    EXPECT_THAT(reminders, Not(Contains(testing::HasSubstr("from the last run"))));
    for (const auto& [id, reminder] : centre->scheduled) {
      // The difference is the fire time minus the launch time, so each reminder is at least 40
      // minutes ahead. One set for 40 minutes after a launch an hour earlier would be 20 minutes
      // in the past.
      EXPECT_GE(Clock::SecondsSince(launched) - Clock::SecondsSince(reminder.fireTime), 40 * 60);
    }
  }
}

TEST_F(Reminders, OverlappingRequestsLeaveOnlyTheLastPending) {
  BootAsReturningPlayer();
  const Clock::Moment last = Clock::Plus(Clock::Now(), 60);
  SendNotificationMessage(Message::CAMPAIGN_7_DAY, Clock::Now());
  // No frame runs between the two requests, so the second arrives while the first is unfinished.
  SendNotificationMessage(Message::CAMPAIGN_7_DAY, last);
  EXPECT_THAT(Scheduled(), ElementsAre("It has been a week!|The whole gang is waiting for you."));
  EXPECT_EQ(centre->scheduled.begin()->second.fireTime, last);
}

TEST_F(Reminders, TextsComeFromTheMessagesLine) {
  BootAsReturningPlayer();
  auto& web = Fake::Install<Fake::Web>(Platform::Get().web);
  // A line holds a title and a text, and later fields are dropped. Title and text have separate
  // arguments, so "{1} and {0}" with a and b gives "b and a". Three lines serve four messages, and
  // what has no usable line comes out empty.
  web.response.body = "Hi {0},{1} and {0}\nTitle,Body,dropped\nno comma";
  SendNotificationMessage(Message::REPLAY, Clock::Now(), {"you"}, {"a", "b"});
  for (const Message message : {Message::DAILY_REWARD, Message::COMBO_DASH, Message::CAMPAIGN_2}) {
    SendNotificationMessage(message, Clock::Now());
  }
  EXPECT_THAT(Scheduled(), ElementsAre("Hi you|b and a", "Title|Body", "|", "|"));

  // The failed download schedules nothing new, yet the earlier REPLAY reminder is gone.
  web.response.error = "missing";
  SendNotificationMessage(Message::REPLAY, Clock::Now());
  EXPECT_THAT(Scheduled(), ElementsAre("Title|Body", "|", "|"));
}

TEST_F(Reminders, TheDailyReminderIsKeptOneDayAhead) {
  auto& manager = Scenes::Persistent().Add("daily").With<NotificationManager>();
  manager.data = LoadData<DataNotification>("daily_reminder");
  game.Frames();
  EXPECT_THAT(centre->channels, ElementsAre("channel_lucky", "channel_open_app"));

  Clock::Advance(3600);
  manager.SendNotiOpenApp();
  ASSERT_EQ(Count(centre->scheduled), 1);
  const Platform::Notification& reminder = centre->scheduled.begin()->second;
  // A future time gives negative seconds. The reminder is a full day from now, where one set
  // before the hour passed would be 23 hours away.
  EXPECT_EQ(Clock::SecondsSince(reminder.fireTime), -24 * 3600);
  EXPECT_THAT(manager.data.DictDataNoti["Spin"].ListTitles, testing::Contains(reminder.title));
}

}  // namespace
}  // namespace Pelquin::Notifications
