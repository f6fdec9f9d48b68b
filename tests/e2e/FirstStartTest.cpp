// The binary's first start: from the start scene to the main menu, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

// Runs the program through the shell on an empty data folder and checks which scene, objects and
// events it ends on. A test takes a folder from FreshDir, passes it to RunBinary, which gathers
// exit status, log and final dump into one value, and then looks up names in the dump's lists with
// Has.
struct BinaryRun {
  int code;
  std::string log;
  nlohmann::json dump;
};

BinaryRun RunBinary(const std::string& args, const fs::path& dir) {
  const fs::path dump = dir / "d.json", log = dir / "log.txt";
  // The paths are quoted, but args stays bare so that the shell splits it into separate options.
  const std::string command = std::string("'") + MR_BINARY + "' --headless " + args +
                              " --data-dir '" + (dir / "data").string() + "' --dump '" +
                              dump.string() + "' 2> '" + log.string() + "'";
  // The result of std::system is a wait status rather than the plain exit code, so compare it only
  // with 0. The call returns after the program has ended, so the log and dump below are complete.
  BinaryRun run{std::system(command.c_str()), {}, {}};
  std::ifstream logIn(log);
  std::stringstream text;
  text << logIn.rdbuf();
  run.log = text.str();
  std::ifstream dumpIn(dump);
  // Without a dump file the field stays null.
  if (dumpIn) run.dump = nlohmann::json::parse(dumpIn);
  return run;
}

fs::path FreshDir(const char* name) {
  // The process id keeps test processes running side by side out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("mr-e2e-spine-" + std::to_string(::getpid())) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

bool Has(const nlohmann::json& list, const std::string& value) {
  // A null list has no elements, so a missing field gives false.
  for (auto& v : list)
    if (v == value) return true;
  return false;
}

TEST(SpineBinary, FirstStartLandsOnTheMainMenu) {
  fs::path dir = FreshDir("first");
  BinaryRun run = RunBinary("--seconds 3", dir);
  ASSERT_EQ(run.code, 0) << run.log;
  EXPECT_EQ(run.dump["scene"], "GamePlay");
  EXPECT_TRUE(Has(run.dump["active"], "Canvas/MainMenu"));
  EXPECT_FALSE(Has(run.dump["active"], "RobotHero"));
  EXPECT_NE(run.log.find("Loading...GamePlay"), std::string::npos) << run.log;
  // Checked with ASSERT because the next line indexes the first event.
  ASSERT_EQ(run.dump["events"].size(), 1u);
  EXPECT_EQ(run.dump["events"][0]["name"], "Back_To_MainMenu");
  EXPECT_TRUE(Has(run.dump["playing"], "mm"));  // main-menu music
  EXPECT_EQ(run.dump["run"]["TotalLevels"], 16);
  EXPECT_EQ(run.dump["run"]["PlayLevel"], false);
  // The event log holds one JSON object per line, so its first line parses on its own and must
  // match the dump's event.
  std::ifstream events(dir / "data" / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(events, line));
  EXPECT_EQ(nlohmann::json::parse(line)["name"], "Back_To_MainMenu");
}

TEST(SpineBinary, LevelOptionStartsStraightIntoPlay) {
  fs::path dir = FreshDir("level");
  BinaryRun run = RunBinary("--seconds 1 --level 3 --robot 2", dir);
  ASSERT_EQ(run.code, 0) << run.log;
  for (const char* group : {"Environment", "LevelHandler", "MainCamera", "NPC Manager",
                            "GamePlayManager", "RobotHero", "Canvas/GamePlayUI"})
    EXPECT_TRUE(Has(run.dump["active"], group)) << group;
  EXPECT_FALSE(Has(run.dump["active"], "Canvas/MainMenu"));
  EXPECT_EQ(run.dump["run"]["currentLevel"], 3);
  EXPECT_EQ(run.dump["run"]["currentRobot"], 2);
  ASSERT_EQ(run.dump["events"].size(), 1u);  // the level handler's level-started event
  EXPECT_EQ(run.dump["events"][0]["name"], "level_started_3");
}


}  // namespace
