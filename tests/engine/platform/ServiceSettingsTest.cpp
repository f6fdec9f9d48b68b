/*
 * Checks how service settings are read from a built-in JSON file with a player's file laid over
 * it, and how lookups by slash-separated path fall back. Load merges the two files into one static
 * set of values; Set replaces that set directly, which lets the lookup tests do without files. The
 * numeric lookup with bounds also pulls values into range.
 */
#include "engine/platform/ServiceSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace {
using namespace engine;
namespace fs = std::filesystem;

struct Files {
  fs::path root = fs::temp_directory_path() / ("mr-settings-" + std::to_string(::getpid()));
  fs::path builtIn = root / "built-in.json";
  // Not created here, so a test can see whether Load makes anything in it; tests that need a
  // player's file create the folder themselves.
  fs::path data = root / "data";
  Files() {
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(builtIn) << R"({"supportEmail": "a@example.com",
                                  "adStandIn": {"videosAvailable": true, "videoSeconds": 5}})";
  }
  ~Files() { fs::remove_all(root); }
};

TEST(ServiceSettings, ThePlayersFileOverridesTheBuiltInOneKeyByKey) {
  Files f;
  ServiceSettings::Load(f.builtIn.string(), f.data.string());
  // The fallback is the opposite of the expected value, so a failed lookup cannot pass. The check
  // after the second load does the same.
  EXPECT_TRUE(ServiceSettings::Bool("/adStandIn/videosAvailable", false));
  EXPECT_FALSE(fs::exists(f.data / "services.json")) << "nothing is written for the player";

  fs::create_directories(f.data);
  // Names one key of the nested object. The other, videoSeconds, must survive, so the merge has to
  // go into objects and not replace them whole.
  std::ofstream(f.data / "services.json") << R"({"adStandIn": {"videosAvailable": false}})";
  ServiceSettings::Load(f.builtIn.string(), f.data.string());
  EXPECT_FALSE(ServiceSettings::Bool("/adStandIn/videosAvailable", true));
  EXPECT_EQ(ServiceSettings::Number("/adStandIn/videoSeconds", 0), 5) << "kept from built-in";
  EXPECT_EQ(ServiceSettings::String("/supportEmail"), "a@example.com");
}

TEST(ServiceSettings, ABrokenPlayerFileIsReportedKeptAndTheBuiltInValuesUsed) {
  Files f;
  fs::create_directories(f.data);
  std::ofstream(f.data / "services.json") << "{ broken";
  LogCapture log;
  ServiceSettings::Load(f.builtIn.string(), f.data.string());
  EXPECT_EQ(ServiceSettings::String("/supportEmail"), "a@example.com");
  EXPECT_TRUE(log.Contains("is not a JSON object"));
  // Reads the file back to show that it stays in place with its bytes unchanged, so the player can
  // still repair it.
  std::ifstream in(f.data / "services.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{ broken");
}

TEST(ServiceSettings, MissingOrMistypedValuesGiveTheFallback) {
  ServiceSettings::Set({{"n", "text"}, {"s", 3}});
  EXPECT_EQ(ServiceSettings::Number("/n", 7), 7);
  EXPECT_EQ(ServiceSettings::String("/s", "fb"), "fb");
  EXPECT_EQ(ServiceSettings::String("/absent/deeper", "fb"), "fb");
  // A path without a leading slash is not a valid JSON pointer; it must give the fallback too, not
  // an exception.
  EXPECT_EQ(ServiceSettings::String("no-slash", "fb"), "fb");
  EXPECT_TRUE(ServiceSettings::Bool("/n", true));
}

TEST(ServiceSettings, BoundedNumbersAreBroughtIntoTheirRangeWithALogLine) {
  // Numbers outside 0.5 to 30 move to the nearer bound and are logged: 0 becomes 0.5 and 1e300
  // becomes 30. Text and null are not numbers, so they give the fallback of 10 without a line. The
  // bounds themselves are accepted.
  const struct {
    nlohmann::json stored;
    double expected;
    bool logged;
  } cases[] = {{5, 5, false},  {0.5, 0.5, false},   {30, 30, false},
               {0, 0.5, true}, {-3, 0.5, true},     {1e300, 30, true},
               {31, 30, true}, {"text", 10, false}, {nullptr, 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.dump());
    ServiceSettings::Set({{"t", c.stored}});
    // A new capture for each case keeps its count free of lines from the case before.
    LogCapture log;
    EXPECT_EQ(ServiceSettings::Number("/t", 10, 0.5, 30), c.expected);
    EXPECT_EQ(log.Count("is outside"), c.logged ? 1 : 0);
  }
  // The values are static, so they are emptied for the tests that follow.
  ServiceSettings::Set({});
}

}  // namespace
