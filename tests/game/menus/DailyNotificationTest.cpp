/*
 * Checks what a start of the game leaves pending by running a lone DailyNotification in a
 * short-lived TestWorld, then reading the static LocalNotifications service and the captured log.
 * A pending record outlives the world that scheduled it, which lets one test compare two starts.
 * The simulated failure and the product name are static too, so the fixture sets them before each
 * test and clears them after it.
 */
#include "game/menus/DailyNotification.h"

#include <gtest/gtest.h>

#include "engine/platform/ServiceSettings.h"
#include "tests/support/TestWorld.h"

namespace {
using namespace engine;
using game::DailyNotification;
using testing_support::TestWorld;

struct Reminder : ::testing::Test {
  void SetUp() override {
    LocalNotifications::Open("");
    LocalNotifications::SetFailure("");
    ServiceSettings::Set({{"productName", "Mech Rescue"}});
  }
  void TearDown() override {
    LocalNotifications::SetFailure("");
    ServiceSettings::Set(nlohmann::json::object());
  }
  // A start of the game: the reminder's object starts.
  static std::unique_ptr<TestWorld> StartGame(int hours = 24) {
    auto w = std::make_unique<TestWorld>([hours](Scene&) {
      // The fields are assigned after AddComponent, so the component has to read them when it
      // starts, not when it is added.
      auto* n = GameObject::Create("DailyReward")->AddComponent<DailyNotification>();
      n->Hours = hours;
      n->MessageText = "Come back!";
    });
    w->Frames(2);
    return w;
  }
};

TEST_F(Reminder, EachStartReplacesTheReminderWithTheRecordOfItsParameters) {
  LogCapture log;
  // The returned world is a discarded temporary, destroyed at the end of the statement, so the
  // first run is over before the second begins.
  StartGame(24);
  StartGame(24);
  ASSERT_EQ(LocalNotifications::Pending().size(), 1u) << "the second start replaced the first";
  const NotificationRecord& r = LocalNotifications::Pending()[0].record;
  EXPECT_EQ(r.id, 1234);
  EXPECT_EQ(r.delaySeconds, 24 * 3600);
  EXPECT_EQ(r.title, "Mech Rescue");
  EXPECT_EQ(r.message, "Come back!");
  EXPECT_EQ(r.tickerText, "Come back!");
  EXPECT_TRUE(r.sound);
  EXPECT_TRUE(r.vibrate);
  EXPECT_EQ(r.vibrationPatternMs, (std::vector<int>{500, 500, 500, 500, 500, 500}));
  EXPECT_TRUE(r.light);
  EXPECT_EQ(r.lightOnMs, 1000);
  EXPECT_EQ(r.lightOffMs, 1000);
  EXPECT_EQ(r.lightColor, (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_EQ(r.smallIconColor, (std::array<float, 4>{0, 0.5f, 0, 1}));
  EXPECT_EQ(r.largeIcon, "app_icon");
  EXPECT_FALSE(r.exactTiming);
  EXPECT_EQ(r.importance, "max");
  // The search may match only at position 0, so this checks the prefix and leaves the rest of the
  // text open.
  EXPECT_EQ(r.callbackData.rfind("notification created at ", 0), 0u);
  EXPECT_EQ(log.Count("Notification: Daily Notification Canceled."), 2);
  EXPECT_EQ(log.Count("Notification: Scheduled Success."), 2);
}

TEST_F(Reminder, AFailingServiceIsLoggedAndTheGameGoesOn) {
  LocalNotifications::SetFailure("service unavailable");
  LogCapture log;
  // Held in a variable so that the world is still alive for the frames run after the failure.
  auto world = StartGame();
  EXPECT_TRUE(log.Contains("Notification: Exception in Scheduling...service unavailable"));
  EXPECT_TRUE(log.Contains("Notification: Exception in Creating...service unavailable"));
  world->Frames(10);
  EXPECT_NE(GameObject::Find("DailyReward"), nullptr);
  EXPECT_TRUE(LocalNotifications::Pending().empty());
}

}  // namespace
