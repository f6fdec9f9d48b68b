/*
 * Checks that scheduled reminders are kept in a JSON file and come back when the folder is opened
 * again. The store is static, so each test opens it on a temporary folder and the folder's
 * destructor detaches it. Failures, from a bad file to a refused call, are expected as results or
 * log lines.
 */
#include "engine/platform/LocalNotifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

struct TempDir {
  // The process id keeps test processes that run side by side out of each other's folders.
  fs::path path = fs::temp_directory_path() / ("mr-notify-" + std::to_string(::getpid()));
  TempDir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    // Leaves the folder before deleting it, so that the static store does not stay attached to a
    // path that is gone.
    LocalNotifications::Open("");
    fs::remove_all(path);
  }
};

NotificationRecord Reminder(int id, int64_t delay) {
  NotificationRecord r;
  r.id = id;
  r.delaySeconds = delay;
  r.title = "Mech Rescue";
  r.message = "Come back";
  r.vibrationPatternMs = {500, 500, 500};
  r.callbackData = "notification created at now";
  return r;
}

TEST(LocalNotifications, ScheduleReplacesBySameIdAndSurvivesAReopen) {
  TempDir dir;
  LocalNotifications::Open(dir.path.string());
  ASSERT_TRUE(LocalNotifications::Schedule(Reminder(1234, 3600)).ok());
  ASSERT_TRUE(LocalNotifications::Schedule(Reminder(1234, 7200)).ok());
  ASSERT_TRUE(LocalNotifications::Schedule(Reminder(7, 60)).ok());
  EXPECT_TRUE(LocalNotifications::Cancel(7).ok());
  EXPECT_TRUE(LocalNotifications::Cancel(99).ok()) << "cancelling nothing is no failure";

  // Opening the folder again makes the store read its file. Of the three reminders only 1234 is
  // left, with the second delay, since 7 was cancelled.
  LocalNotifications::Open(dir.path.string());
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u);
  const ScheduledNotification& n = LocalNotifications::Pending()[0];
  EXPECT_EQ(n.record.delaySeconds, 7200);
  EXPECT_EQ(n.record.vibrationPatternMs, (std::vector<int>{500, 500, 500}));
  EXPECT_EQ(n.record.callbackData, "notification created at now");
  // A leftover temporary file would mean that a save had not been completed.
  EXPECT_FALSE(fs::exists(dir.path / "notifications.json.tmp"));
}

TEST(LocalNotifications, AnUnreadableFileIsMovedAsideAndReported) {
  TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before Open
  // reads it.
  std::ofstream(dir.path / "notifications.json") << "{ not json";
  LogCapture log;
  LocalNotifications::Open(dir.path.string());
  EXPECT_TRUE(LocalNotifications::Pending().empty());
  EXPECT_TRUE(fs::exists(dir.path / "notifications.json.unreadable"));
  EXPECT_EQ(log.Count("Notifications: "), 1);
  // With the bad file moved out of the way, new reminders can be saved under the usual name.
  EXPECT_TRUE(LocalNotifications::Schedule(Reminder(1, 10)).ok());
}

TEST(LocalNotifications, FailuresAreReportedAsResultsNotThrown) {
  TempDir dir;
  LocalNotifications::Open((dir.path / "missing" / "deeper").string());
  EXPECT_FALSE(LocalNotifications::Schedule(Reminder(1, 10)).ok()) << "folder cannot be written";
  LocalNotifications::Open("");
  // The delay is the reason for this refusal, as the same call with 5 succeeds below.
  EXPECT_FALSE(LocalNotifications::Schedule(Reminder(1, -5)).ok());
  LocalNotifications::SetFailure("service down");
  EXPECT_EQ(LocalNotifications::Cancel(1).error, "service down");
  EXPECT_EQ(LocalNotifications::Schedule(Reminder(1, 5)).error, "service down");
  // An empty text ends the simulated failure, which would otherwise carry over into later tests.
  LocalNotifications::SetFailure("");
  EXPECT_TRUE(LocalNotifications::Schedule(Reminder(1, 5)).ok());
}

}  // namespace
