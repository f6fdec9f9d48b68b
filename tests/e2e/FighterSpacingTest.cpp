// Enemy robots through the binary while the bot fights a robot battle: no two stand inside one
// another, also when a wave sends two of them to one spawn point.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {
using nlohmann::json;
using testing_support::RunBinary;
using testing_support::TempDir;

TEST(FighterSpacing, EnemyRobotsInABattleNeverStandCloserThanTheirBodies) {
  constexpr float kBodies = 2 * 0.84f;  // two enemy robot bodies side by side, m
  TempDir dir;
  std::string script = "pref ConsentValue int 2\npref playingForTheFirstTime int 1\n";
  for (int i = 0; i < 80; ++i) script += "wait 0.5\ndump\n";
  std::ofstream(dir / "s.txt") << script;
  // Seed 1's first wave puts two of its three robots on one spawn point.
  auto r = RunBinary({"--headless", "--autoplay", "--seed", "1", "--level", "17", "--data-dir",
                      (dir / "data").string(), "--script", (dir / "s.txt").string(), "--dump",
                      (dir / "d.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int pairs = 0;
  for (int n = 1;; ++n) {
    std::ifstream in(dir / ("d." + std::to_string(n) + ".json"));
    if (!in) break;
    const json d = json::parse(in);
    const json& closest = d["combat"]["closestFighters"];
    if (closest.is_null()) continue;
    ++pairs;
    EXPECT_GT(closest.get<float>(), kBodies) << "at " << d["time"];
  }
  EXPECT_GT(pairs, 10) << "the battle never had two robots standing";
}

}  // namespace
