/*
 * Checks what the analytics facade sends and what it logs, with a test service installed as the
 * active one. The tests call the facade's static functions, then read the list of sent events and
 * the captured log. Both the active service and that list belong to the process, so the fixture
 * renews them for each test. A switch makes the service throw, which shows that a failure ends in
 * the log and not in the caller.
 */
#include "game/services/CustomAnalytics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/analytics/AnalyticsService.h"

namespace {
using namespace engine;
using game::CustomAnalytics;

// Nothing is stored here: the list of sent events is kept by AnalyticsService itself. Throwing
// from Deliver keeps the event out of that list, as the last test checks.
class Recording : public AnalyticsService {
 public:
  bool fail = false;

 protected:
  void Deliver(const AnalyticsEvent&) override {
    if (fail) throw std::runtime_error("service offline (code 7)");
  }
};

class Analytics : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = std::make_shared<Recording>();
    // The fixture keeps its own pointer to the active service, so a test can set fail after
    // installation.
    AnalyticsService::SetActive(service_);
    AnalyticsService::ClearSent();
  }
  void TearDown() override { AnalyticsService::SetActive(nullptr); }
  std::shared_ptr<Recording> service_;
};

TEST_F(Analytics, EventsAndDebugLinesFollowTheirNamingIncludingTheDoubleUnderscores) {
  // Event and log line have separate columns because they differ: started and failed have one
  // underscore before the number in the event but two in the line.
  struct Case {
    void (*call)(std::string_view);
    const char* argument;
    const char* event;
    const char* line;
  } cases[] = {
      {CustomAnalytics::logLevelStarted, "3", "level_started_3", "Analytics: level_started__3"},
      {CustomAnalytics::logLevelFailed, "12", "level_failed_12", "Analytics: level_failed__12"},
      {CustomAnalytics::logLevelCompleted, "4", "level_completed_4",
       "Analytics: level_completed_4"},
      {CustomAnalytics::logDesignEvent, "Robot_War_Failed", "Robot_War_Failed",
       "Analytics: Robot_War_Failed"},
  };
  for (auto& c : cases) {
    LogCapture log;
    // Emptied for each row, so that exactly one event can be demanded of each call.
    AnalyticsService::ClearSent();
    c.call(c.argument);
    ASSERT_EQ(AnalyticsService::Sent().size(), 1u);
    EXPECT_EQ(AnalyticsService::Sent()[0].name, c.event);
    EXPECT_TRUE(AnalyticsService::Sent()[0].parameterName.empty());
    // The facade's log writes behind its fixed tag.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"AdsUtility: " + std::string(c.line)});
  }
}

TEST_F(Analytics, CurrencyAndItemEventsCarryOneNamedParameterAndWriteNoLine) {
  LogCapture log;
  CustomAnalytics::spent_virtual_currency("coins", 300);
  CustomAnalytics::earn_virtual_currency("gems", 5);
  CustomAnalytics::upgrade_item("robot2", "armour level 3");
  const auto& sent = AnalyticsService::Sent();
  // Asserted, since the lines below index the list.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].name, "spend_virtual_currency");
  EXPECT_EQ(sent[0].parameterName, "coins");
  // std::get throws when the variant holds another type, so this checks the parameter's type as
  // well as its value.
  EXPECT_EQ(std::get<int>(sent[0].parameter), 300);
  EXPECT_EQ(sent[1].name, "earn_virtual_currency");
  EXPECT_EQ(std::get<int>(sent[1].parameter), 5);
  EXPECT_EQ(sent[2].name, "item_updrade");
  EXPECT_EQ(sent[2].parameterName, "robot2");
  EXPECT_EQ(std::get<std::string>(sent[2].parameter), "armour level 3");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Analytics, AFailingServiceIsLoggedOncePerCallAndNothingEscapes) {
  service_->fail = true;
  LogCapture log;
  EXPECT_NO_THROW({
    CustomAnalytics::logLevelStarted("1");
    CustomAnalytics::logDesignEvent("Back_To_MainMenu");
    CustomAnalytics::earn_virtual_currency("coins", 50);
  });
  // Three calls, three lines: one failure neither silences the next call nor is reported twice.
  EXPECT_EQ(log.Count("Analytics: Error in Analytics: service offline (code 7)"), 3);
  EXPECT_FALSE(log.Contains("level_started__"));  // no debug line for an event that failed
  EXPECT_TRUE(AnalyticsService::Sent().empty());
}

}  // namespace
