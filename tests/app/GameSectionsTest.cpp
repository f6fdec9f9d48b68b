/*
 * Checks that the dumped events section lists the sent analytics events in order, each with its
 * parameter, if it has one, keyed by the parameter's name.
 */
#include "app/dump/GameSections.h"

#include <gtest/gtest.h>

#include "engine/platform/analytics/LocalAnalyticsService.h"

namespace {
using engine::AnalyticsService;
using engine::LocalAnalyticsService;
using nlohmann::json;

TEST(GameSections, EventsListEachSentEventWithItsParameterUnderItsName) {
  // The sent events are static state, so one logged by an earlier test would break the exact
  // comparison below.
  AnalyticsService::ClearSent();
  LocalAnalyticsService service("");  // keeps the events in memory only
  service.LogEvent("Back_To_MainMenu");
  service.LogEvent("earn_virtual_currency", "coins", 50);
  service.LogEvent("item_updrade", "robot1", "bought");
  EXPECT_EQ(app::EventsSection(), json::parse(R"([{"name": "Back_To_MainMenu"},
                            {"name": "earn_virtual_currency", "parameter": {"coins": 50}},
                            {"name": "item_updrade", "parameter": {"robot1": "bought"}}])"));
  AnalyticsService::ClearSent();
  EXPECT_EQ(app::EventsSection(), json::array());
}

}  // namespace
