#include "engine/platform/analytics/LocalAnalyticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/StateDump.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

fs::path FreshDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("mr-analytics-" + std::to_string(::getpid())) / name;
  fs::remove_all(dir);
  return dir;
}

std::vector<nlohmann::json> Lines(const fs::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(LocalAnalyticsService, AppendsOneJsonLinePerEventWithItsParameter) {
  fs::path dir = FreshDir("append");
  LocalAnalyticsService service(dir.string());
  AnalyticsService::ClearSent();
  service.LogEvent("Back_To_MainMenu");
  service.LogEvent("earn_virtual_currency", "coins", 50);
  service.LogEvent("item_updrade", "robot1", "bought");
  auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "Back_To_MainMenu");
  EXPECT_TRUE(lines[0]["parameter"].is_null());
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_EQ(lines[1]["parameter"]["coins"], 50);
  EXPECT_EQ(lines[2]["parameter"]["robot1"], "bought");

  AnalyticsService::RegisterDumpSection();
  auto events = StateDump::Collect()["events"];
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1],
            (nlohmann::json{{"name", "earn_virtual_currency"}, {"parameter", {{"coins", 50}}}}));
}

TEST(LocalAnalyticsService, AnUnwritableFileIsReportedOnceAndEventsStillCount) {
  fs::path dir = FreshDir("blocked");
  fs::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
  LocalAnalyticsService service(dir.string());
  AnalyticsService::ClearSent();
  LogCapture log;
  service.LogEvent("a");
  service.LogEvent("b");
  EXPECT_EQ(log.Count("cannot be written"), 1);
  EXPECT_EQ(AnalyticsService::Sent().size(), 2u);
}

}  // namespace
