/*
 * Runs the file-backed analytics service against temp folders and reads back what it leaves
 * behind: the JSON lines in analytics.jsonl, the rotated file beside it, and the list from
 * AnalyticsService::Sent(). That list is static, so the tests that count it call ClearSent()
 * before they log.
 */
#include "engine/platform/analytics/LocalAnalyticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

// The process id keeps runs at the same time apart. Leftovers are deleted but the folder is not
// made again, so the service has to create it.
fs::path FreshDir(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("mr-analytics-" + std::to_string(::getpid())) / name;
  fs::remove_all(dir);
  return dir;
}

// A line that is not complete JSON makes parse throw and fails the test; a missing file gives an
// empty vector.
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

  const auto& sent = AnalyticsService::Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].name, "earn_virtual_currency");
  EXPECT_EQ(sent[1].parameterName, "coins");
  EXPECT_EQ(std::get<int>(sent[1].parameter), 50);
}

TEST(LocalAnalyticsService, TheFileIsRotatedAtItsCapSoAtMostTwoGenerationsAreKept) {
  fs::path dir = FreshDir("rotate");
  constexpr uintmax_t kCap = 1000;
  LocalAnalyticsService service(dir.string(), kCap);
  // The names alone come to 3290 bytes, over three times the cap, so the file rotates more than
  // once and an older generation has to give way.
  for (int i = 0; i < 200; ++i) service.LogEvent("level_started_" + std::to_string(i));
  const uintmax_t current = fs::file_size(dir / "analytics.jsonl");
  const uintmax_t older = fs::file_size(dir / "analytics.1.jsonl");
  // Rotation waits until the file has reached the cap, so a file may overshoot by its last line;
  // 100 bytes leaves room for one.
  EXPECT_LT(current, kCap + 100);
  EXPECT_GE(older, kCap);
  EXPECT_LT(older, kCap + 100);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["name"], "level_started_199") << "the newest event is kept";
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
