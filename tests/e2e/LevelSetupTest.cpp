// Entering play of a level through the binary: the set-up timetable, the loading overlay and the
// hub's subscriptions, read from the dumps of a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {
using nlohmann::json;
using testing_support::RunBinary;
using testing_support::TempDir;

bool Has(const json& list, const std::string& path) {
  return std::find(list.begin(), list.end(), path) != list.end();
}

TEST(LevelBinary, SetUpFollowsItsTimetableInFightThenRescueLevelSeven) {
  TempDir dir;
  // Dumps just before and just after each step (play is entered a frame after the start).
  const double at[] = {1.9, 2.1, 6.9, 7.1, 8.9, 9.1, 10.9, 11.1};
  std::string script;
  double now = 0;
  for (double t : at) {
    script += "wait " + std::to_string(t - now) + "\ndump\n";
    now = t;
  }
  std::ofstream(dir / "s.txt") << script;
  auto run = RunBinary({"--headless", "--level", "7", "--data-dir", (dir / "data").string(),
                        "--script", (dir / "s.txt").string(), "--dump", (dir / "d.json").string()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto dump = [&](int n) {
    std::ifstream in(dir / ("d." + std::to_string(n) + ".json"));
    return json::parse(in);
  };
  const json d19 = dump(1), d21 = dump(2), d69 = dump(3), d71 = dump(4), d89 = dump(5),
             d91 = dump(6), d109 = dump(7), d111 = dump(8);

  EXPECT_EQ(d19["gameplay"]["subscriptions"], 51);
  EXPECT_EQ(d19["gameplay"]["currentLevelType"], 0);
  EXPECT_TRUE(d19["gameplay"]["pickingUpPosition"].is_null());
  EXPECT_EQ(d21["gameplay"]["currentLevelType"], 3);
  EXPECT_EQ(d21["gameplay"]["totalEnemiesToKill"], 5);
  EXPECT_FALSE(d21["gameplay"]["pickingUpPosition"].is_null());
  EXPECT_EQ(d21["gameplay"]["hud"]["enemyCounter"], "0/5");
  EXPECT_TRUE(d21["gameplay"]["hud"]["isDualLevel"]);

  EXPECT_TRUE(Has(d69["active"], "Canvas/GamePlayUI/RealLoading"));
  EXPECT_FALSE(Has(d71["active"], "Canvas/GamePlayUI/RealLoading"));

  EXPECT_FALSE(d89["gameplay"]["weaponsShown"]);
  EXPECT_FALSE(Has(d89["active"], "LevelHandler/Level7"));
  EXPECT_TRUE(d91["gameplay"]["weaponsShown"]);
  EXPECT_TRUE(Has(d91["active"], "LevelHandler/Level7"));

  // The robot stands (or, without ground, only falls) where it was built until it is placed.
  auto flatDistance = [](const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
  };
  EXPECT_LT(flatDistance(d109["gameplay"]["robotPosition"], d21["gameplay"]["robotPosition"]),
            1e-3);
  EXPECT_GT(flatDistance(d111["gameplay"]["robotPosition"], d21["gameplay"]["robotPosition"]), 1);
  // Until the objective dialog is closed the HUD stands still and shows no controls.
  EXPECT_TRUE(d111["gameplay"]["hud"]["isGamePaused"]);
  EXPECT_FALSE(Has(d111["active"], "Canvas/GamePlayUI/Joystick"));
  EXPECT_EQ(d111["fills"]["Canvas/GamePlayUI/Health/Fill"], 1.0);
  ASSERT_FALSE(d111["events"].empty());
  EXPECT_EQ(d111["events"][0]["name"], "level_started_7");
}

}  // namespace
