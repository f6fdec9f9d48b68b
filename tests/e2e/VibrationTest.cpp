// Rumbles through the binary: headless runs have the null rumble device, which keeps every request
// in the dump's "rumble" list; the saved "vibration" switch silences them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunBinary;

namespace {
// Level 3 (a fight) played by the bot for 70 s: it fires the minigun and rockets, blows enemies up
// and is shot at.
json Fight(const std::string& vibration) {
  testing_support::TempDir temp;
  fs::path dir = temp.path();
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "services.json") << R"({"offline": true})";
  std::ofstream(dir / "s.txt") << "pref ConsentValue int 2\npref playingForTheFirstTime int 1\n" +
                                      vibration + "wait 70\n";
  auto r = RunBinary({"--headless", "--level", "3", "--autoplay", "--seed", "3", "--data-dir",
                      (dir / "data").string(), "--script", (dir / "s.txt").string(), "--dump",
                      (dir / "d.json").string()});
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return json::parse(std::ifstream(dir / "d.json"));
}
}  // namespace

TEST(VibrationBinary, FiringHitsAndBlastsRumbleUnlessVibrationIsSwitchedOff) {
  json on = Fight("");
  std::set<std::string> causes;
  for (const auto& r : on["rumble"]) {
    causes.insert(r["cause"].get<std::string>());
    EXPECT_GT(r["strength"].get<double>(), 0);
    EXPECT_LE(r["strength"].get<double>(), 1);
    EXPECT_GT(r["ms"].get<int>(), 0);
  }
  EXPECT_TRUE(causes.count("fire")) << on["rumble"];
  EXPECT_TRUE(causes.count("hit")) << on["rumble"];
  EXPECT_TRUE(causes.count("explosion")) << on["rumble"];

  json off = Fight("pref vibration int 0\n");
  EXPECT_EQ(off["rumble"], json::array());
  EXPECT_EQ(off["prefs"]["vibration"], 0);
}
