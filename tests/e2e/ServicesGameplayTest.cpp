// Through the binary: the consent panel over the main menu of the real "GamePlay" scene.
// These checks skip (and say so) while the services canvas is not yet part of that scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game to its end inside the constructor and deletes the folder in the destructor, so
// dumps can be read only while the object lives.
struct BinaryRun {
  fs::path dir;
  explicit BinaryRun(const std::string& script) {
    // The process id keeps test processes running side by side apart, the counter the runs within
    // one process.
    dir = fs::temp_directory_path() /
          ("mr-e2e-gameplay-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "services.json") << R"({"offline": true})";
    std::ofstream(dir / "script.txt") << script;
    // The quotes keep paths with spaces whole. The game's error output goes into the run's folder
    // and is deleted with it.
    const std::string command =
        std::string("'") + MR_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
        "' --script '" + (dir / "script.txt").string() + "' --dump '" + (dir / "d.json").string() +
        "' 2>'" + (dir / "log.txt").string() + "'";
    exitCode = std::system(command.c_str());
  }
  ~BinaryRun() { fs::remove_all(dir); }
  // Dumps are numbered from 1 in the order of the script's dump commands.
  json Dump(int n) const {
    std::ifstream in(dir / ("d." + std::to_string(n) + ".json"));
    return json::parse(in, nullptr, false);
  }
  // Matches any part of a path, so a panel's name also finds everything below it.
  static bool AnyActive(const json& dump, const std::string& fragment) {
    for (auto& path : dump["active"])
      if (path.get<std::string>().find(fragment) != std::string::npos) return true;
    return false;
  }

  int exitCode = -1;
  static inline int counter = 0;
};

TEST(ServicesGameplay, AFreshDataFolderShowsTheConsentPanelOverTheMainMenu) {
  BinaryRun run("wait 3\ndump\n");
  // Zero only when the shell ran and the game exited with 0.
  ASSERT_EQ(run.exitCode, 0);
  const json d = run.Dump(1);
  ASSERT_FALSE(d.is_discarded());
  ASSERT_EQ(d["scene"], "GamePlay");
  ASSERT_TRUE(BinaryRun::AnyActive(d, "ConsentPanel")) << "the services canvas is in GamePlay";
  EXPECT_TRUE(BinaryRun::AnyActive(d, "MainMenu"));
  EXPECT_TRUE(BinaryRun::AnyActive(d, "ConsentPanel/Box/AcceptButton"));
  EXPECT_EQ(d["services"]["adsInitialized"], false);
}

TEST(ServicesGameplay, ClickingAcceptHidesThePanelAndInitialisesTheAdService) {
  BinaryRun run("wait 3\nclick *ConsentPanel*Accept*\nwait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0);
  const json d = run.Dump(1);
  // As a fragment also matches children, this means that neither the panel nor anything in it is
  // active.
  EXPECT_FALSE(BinaryRun::AnyActive(d, "ConsentPanel"));
  EXPECT_EQ(d["prefs"]["ConsentValue"], 2);
  EXPECT_EQ(d["services"]["adsInitialized"], true);
  EXPECT_EQ(d["services"]["adConsent"], true);
}

}  // namespace
