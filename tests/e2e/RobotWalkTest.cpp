// The robot in the real game, driven through the binary's script: the held joystick axis walks
// it, and the dump's "robot" section reports it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Played {
  nlohmann::json atStart, atEnd;
};

Played Play(const fs::path& dir, const std::string& name, const std::string& input) {
  const fs::path script = dir / (name + ".txt");
  std::ofstream(script) << "wait 1\ndump\n" << input << "wait 3\ndump\n";
  auto r = testing_support::RunBinary({"--headless", "--level", "0", "--data-dir",
                                       (dir / name).string(), "--script", script.string(), "--dump",
                                       (dir / (name + ".json")).string()});
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  auto read = [&](const char* file) {
    std::ifstream in(dir / file);
    return nlohmann::json::parse(in, nullptr, false);
  };
  return {read((name + ".1.json").c_str()), read((name + ".2.json").c_str())};
}

double Horizontal(const nlohmann::json& a, const nlohmann::json& b) {
  const double dx = b[0].get<double>() - a[0].get<double>();
  const double dz = b[2].get<double>() - a[2].get<double>();
  return std::sqrt(dx * dx + dz * dz);
}

TEST(RobotBinary, HoldingTheJoystickWalksTheRobotAndTheDumpReportsIt) {
  testing_support::TempDir temp;
  const Played idle = Play(temp.path(), "idle", "");
  const Played walk = Play(temp.path(), "walk", "axis Vertical 1\n");
  for (const Played* r : {&idle, &walk}) {
    const nlohmann::json& robot = r->atEnd["robot"];
    ASSERT_TRUE(robot.is_object()) << r->atEnd.dump();
    EXPECT_EQ(robot["motionState"], "Base");
    EXPECT_EQ(robot["health"], 1.0);
    ASSERT_EQ(robot["position"].size(), 3u);
  }
  ASSERT_TRUE(idle.atStart["robot"]["grounded"].get<bool>()) << "the city is under the robot";
  EXPECT_LT(Horizontal(idle.atStart["robot"]["position"], idle.atEnd["robot"]["position"]), 0.05);
  EXPECT_GT(Horizontal(walk.atStart["robot"]["position"], walk.atEnd["robot"]["position"]), 5);
  EXPECT_TRUE(walk.atEnd["robot"]["grounded"].get<bool>());
}

}  // namespace
