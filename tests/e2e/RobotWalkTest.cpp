// The robot in the real game, driven through the binary's script: the held joystick axis walks
// it, and the dump's "robot" section reports it. Placed at a level's start facing its target, the
// first push forward walks it there: the follow camera turned with it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/ScriptDumps.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The dumps from before and after the input of one run.
struct Played {
  nlohmann::json atStart, atEnd;
};

// `input` runs between the two dumps and must be empty or end with a newline, as the next command
// follows it directly. Each name gets its own data folder, so one run's saved state cannot reach
// the next.
Played Play(const fs::path& dir, const std::string& name, const std::string& input) {
  const fs::path script = dir / (name + ".txt");
  std::ofstream(script) << "wait 1\ndump\n" << input << "wait 3\ndump\n";
  auto r = testing_support::RunBinary({"--headless", "--level", "0", "--data-dir",
                                       (dir / name).string(), "--script", script.string(), "--dump",
                                       (dir / (name + ".json")).string()});
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  // A missing or broken dump gives a discarded value here instead of an exception.
  auto read = [&](const char* file) {
    std::ifstream in(dir / file);
    return nlohmann::json::parse(in, nullptr, false);
  };
  return {read((name + ".1.json").c_str()), read((name + ".2.json").c_str())};
}

// Leaves out the height, so settling on the ground does not count as walking: from [0, 2, 0] to
// [3, 1, 4] is 5.
double Horizontal(const nlohmann::json& a, const nlohmann::json& b) {
  const double dx = b[0].get<double>() - a[0].get<double>();
  const double dz = b[2].get<double>() - a[2].get<double>();
  return std::sqrt(dx * dx + dz * dz);
}

TEST(RobotBinary, HoldingTheJoystickWalksTheRobotAndTheDumpReportsIt) {
  testing_support::TempDir temp;
  // The idle run is the control: with the same waits and no input the robot must stay within 5 cm,
  // so the distance in the other run comes from the joystick.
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
  // The axis is set once and not released, so it is held through the three seconds before the
  // second dump.
  EXPECT_GT(Horizontal(walk.atStart["robot"]["position"], walk.atEnd["robot"]["position"]), 5);
  EXPECT_TRUE(walk.atEnd["robot"]["grounded"].get<bool>());
}

TEST(RobotBinary, TheFirstPushForwardAfterTheStartPlacementWalksTowardsThePickUp) {
  for (int level : {1, 2, 14}) {
    SCOPED_TRACE(level);
    testing_support::TempDir temp;
    // The first dump is taken after the dialogue is closed and before the push, so it holds both
    // the start position and the target.
    const auto d = testing_support::RunForDumps(
        temp.path(),
        "pref ConsentValue int 2\npref playingForTheFirstTime int 1\nwait 40\n"
        "click *ObjectiveDialogue/Box/OK\nwait 0.5\ndump\naxis Vertical 1\nwait 2\ndump\n",
        {"--level", std::to_string(level)});
    ASSERT_EQ(d.size(), 2u);
    const nlohmann::json &from = d[0]["robot"]["position"], &to = d[1]["robot"]["position"],
                         &target = d[0]["gameplay"]["pickingUpPosition"];
    ASSERT_TRUE(target.is_array()) << d[0]["gameplay"];
    const double walked = Horizontal(from, to), away = Horizontal(from, target);
    // Also keeps the division below away from a walk of zero length.
    ASSERT_GT(walked, 3);
    // Cosine of the angle between the walk and the way to the pick-up.
    const double along = ((to[0].get<double>() - from[0].get<double>()) *
                              (target[0].get<double>() - from[0].get<double>()) +
                          (to[2].get<double>() - from[2].get<double>()) *
                              (target[2].get<double>() - from[2].get<double>())) /
                         (walked * away);
    // Allows about 11 degrees off the straight line. A walk of (0, 4) towards a target at (1, 10)
    // gives 40 / (4 × 10.05) = 0.995 and passes.
    EXPECT_GT(along, 0.98);
  }
}

}  // namespace
